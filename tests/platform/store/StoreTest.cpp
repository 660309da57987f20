/*
 * Drives eng::Store on real files: what is written and read back, what is refused at opening, and
 * what a failed write does. Files are made by the store itself, by a plain SQLite connection or
 * byte by byte, then given to Store::Open, after which the tests check the error text, the refusal
 * and the bytes on disk. Some tests fork a child that dies without closing, for states a clean
 * close does not leave. An open store keeps others out, so a test resets it before it reopens the
 * path or inspects it with SQLite. Parts that need a mount are skipped where the process may not
 * mount.
 */
#include "platform/store/RowSum.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Floats are compared by their bits, since == takes -0.0 and 0.0 as equal and a NaN as unequal to
// itself. memcpy is the defined way to read them.
uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Builds values that no literal can write, such as a NaN with chosen payload bits.
float FromBits(uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// Runs SQL on a file with a plain connection, as another program would; row_sum() is known to it,
// so it can write rows the store takes as its own.
void RawExec(const fs::path& p, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    // Must come before the SQL runs, as a script may call row_sum(). An UPDATE that does not set
    // the checksum still leaves a row that no longer matches.
    ASSERT_TRUE(eng::rowsum::Register(db));
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Gives "ok" for a sound file, else the first problem found or SQLite's own error, so a failed
// comparison prints the cause.
std::string IntegrityCheck(const fs::path& p) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before the finalize below.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    // Nothing was read, so the connection's error stands in for the result. It has to be fetched
    // before the close.
    if (result.empty()) result = sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

// A tmpfs at `dir` with mount options such as "size=64k"; false where this process may not mount.
bool MountTmpfs(const fs::path& dir, const char* options) {
    // The caller unmounts when done, before TearDown removes the folder the mount sits in.
    fs::create_directories(dir);
    return mount("tmpfs", dir.c_str(), "tmpfs", 0, options) == 0;
}

// A store as the game leaves it: every ball's state and a few settings, about 16 KB.
void MakeStore(const std::string& path) {
    // The store closes when this returns, so callers find a single complete file. Other tests
    // count on what is in it: they change "GuardarPartida" and the field "drawn", and they cut the
    // file at 12000 bytes, so it must stay larger than that.
    std::string error;
    auto store = eng::Store::Open(path, &error);
    ASSERT_TRUE(store) << error;
    for (int n = 0; n <= 100; ++n) store->SetInt("NumerosBombo" + std::to_string(n), n % 3);
    for (int n = 0; n < 100; ++n) store->SetString("Nota" + std::to_string(n), "valor " + std::to_string(n));
    store->SetFloat("saveAudio", 0.8f);
    store->SetInt("GuardarPartida", 1);
    store->Append("partidas", {{"order", "17 4 62"}, {"drawn", "3"}, {"end", "finished"}}, 500);
}

// What SQLite or the store may leave beside a file.
std::vector<std::string> SideFiles(const std::string& path) {
    // The first three are SQLite's own suffixes; ".lock" is the one the store puts there while it
    // is open.
    std::vector<std::string> found;
    for (const char* side : {"-wal", "-shm", "-journal", ".lock"})
        if (fs::exists(path + side)) found.push_back(path + side);
    return found;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a string it may write to. The name it
        // picks is new, which keeps tests that run side by side apart.
        std::string tmpl = (fs::temp_directory_path() / "bombo-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // Names the file without making it, so a test starts with no store until it opens or
        // writes one.
        path_ = (dir_ / "store.db").string();
    }
    // Runs after the test body has returned, when its local stores are already closed.
    void TearDown() override { fs::remove_all(dir_); }

    // An ASSERT cannot be used in a function that returns a value, so a refusal is reported here
    // and the caller must still check for null.
    std::unique_ptr<eng::Store> OpenOk(const std::string& path) {
        std::string error;
        auto store = eng::Store::Open(path, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(StoreTest, NewStoreInNewFolderReadsZeroForEveryKind) {
    // Two folder levels are missing, so opening has to create the whole chain.
    std::string nested = (dir_ / "a" / "b" / "store.db").string();
    auto store = OpenOk(nested);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->path(), nested);
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(store->GetInt("numeroVueltas"), 0);
    // Compared by bits so that a -0.0 would not pass as zero.
    EXPECT_EQ(Bits(store->GetFloat("saveAudio")), Bits(0.0f));
    EXPECT_EQ(store->GetString("IdiomaCarpeta"), "");
    // Reading a missing key gives zero but must not create the key.
    EXPECT_TRUE(store->All().empty());

    // An empty file holds nothing to lose: a first start cut short before its first write leaves one.
    WriteBytes(path_, "");
    // The new store opens before the old one is closed by the assignment, which works because the
    // two paths differ.
    store = OpenOk(path_);
    ASSERT_TRUE(store);
    store->SetInt("numeroVueltas", 3);
    EXPECT_EQ(store->GetInt("numeroVueltas"), 3);
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopenExactly) {
    const int32_t ints[] = {std::numeric_limits<int32_t>::min(), -1, 0, 7,
                            std::numeric_limits<int32_t>::max()};
    // These would suffer from a detour through decimal text or double: the sign of zero, a
    // subnormal, an infinity and the payload of a NaN.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            -2.5e-38f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            FromBits(0x7fc12345u)};  // a NaN with a payload
    // "007" and "12.50" look like numbers and must come back as the same text; the one with quotes
    // must be stored as a value and not run as SQL.
    const std::string texts[] = {"Ñ",   "esp", "", "007", "12.50", "O'Brien \"x\"; DROP TABLE store;--",
                                 "日本"};
    {
        auto store = OpenOk(path_);
        ASSERT_TRUE(store);
        // The first value of each key is overwritten, so the last write must win.
        store->SetInt("i0", 12345);
        store->SetString("t0", "old");
        for (size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(texts); ++i) store->SetString("t" + std::to_string(i), texts[i]);
    }
    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    // Taken after the reopen and before any read, so the comparison below covers the reads alone.
    const int64_t writes = store->writes();
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i)), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(Bits(store->GetFloat("f" + std::to_string(i))), Bits(floats[i])) << i;
    }
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(store->GetString("t" + std::to_string(i)), texts[i]) << i;
    }
    // 5 integers, 8 floats and 7 texts make 20. The keys "i0" and "t0" were written twice and
    // still count once.
    EXPECT_EQ(store->All().size(), std::size(ints) + std::size(floats) + std::size(texts));
    // A reader that keeps what it read goes by this count.
    EXPECT_EQ(store->writes(), writes) << "reads are no writes";
    store->SetInt("i0", ints[0]);
    EXPECT_GT(store->writes(), writes) << "a write of the value already stored still counts";
    // Closing comes first, since the log and the lock belong to an open store.
    store.reset();
    EXPECT_TRUE(SideFiles(path_).empty()) << "a closed store leaves only its file";
    EXPECT_EQ(IntegrityCheck(path_), "ok");
}

TEST_F(StoreTest, ReadWithOtherKindGivesZeroAndReportsKeyOnce) {
    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    store->SetInt("SaveSpeed", 2);
    store->SetString("IdiomaAudio", "e");

    testing::internal::CaptureStderr();
    // The first wrong read of "SaveSpeed" gives the warning. The next line asks for yet another
    // kind and must stay silent, because the limit is per key and not per kind.
    EXPECT_EQ(Bits(store->GetFloat("SaveSpeed")), Bits(0.0f));
    EXPECT_EQ(store->GetString("SaveSpeed"), "");
    EXPECT_EQ(store->GetInt("IdiomaAudio"), 0);
    EXPECT_EQ(store->GetInt("IdiomaAudio"), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path_), std::string::npos) << err;
    // Counts occurrences by searching on from one past the last hit. The quotes in the patterns
    // keep a key from matching inside a longer word.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\"SaveSpeed\""), 1u) << err;
    EXPECT_EQ(count("\"IdiomaAudio\""), 1u) << err;
    // A read as the wrong kind leaves the stored value alone.
    EXPECT_EQ(store->GetInt("SaveSpeed"), 2);

    // Writing another kind replaces the kind.
    store->SetFloat("SaveSpeed", 1.5f);
    EXPECT_EQ(store->GetFloat("SaveSpeed"), 1.5f);
    ASSERT_EQ(store->All().size(), 2u);
    // The list is sorted by key, so "IdiomaAudio" comes first with its text and "SaveSpeed" second
    // with the new kind.
    EXPECT_EQ(store->All()[0].kind, eng::Store::Kind::Text);
    EXPECT_EQ(store->All()[1].kind, eng::Store::Kind::Float);
}

TEST_F(StoreTest, AllListsEveryKeySortedWithDecimalValues) {
    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    // Written in an order that is not the sorted one, so the list cannot pass by keeping the order
    // of insertion.
    store->SetInt("NumerosBombo2", 1);
    store->SetString("UltimaPosi", "17");
    store->SetFloat("Rojo", 0.1f);
    store->SetInt("NumerosBombo10", -3);
    store->SetFloat("Azul", 1.0f);
    store->SetString("Ñ", "año");

    using K = eng::Store::Kind;
    // The order is by bytes: "NumerosBombo10" precedes "NumerosBombo2" because '1' is below '2',
    // and "Ñ" comes last because its first UTF-8 byte is above all ASCII. Floats show in short
    // decimal form, 0.1f as "0.1" and not 0.100000001.
    const struct {
        const char* key;
        K kind;
        const char* value;
    } expected[] = {
        {"Azul", K::Float, "1"},   {"NumerosBombo10", K::Int, "-3"}, {"NumerosBombo2", K::Int, "1"},
        {"Rojo", K::Float, "0.1"}, {"UltimaPosi", K::Text, "17"},    {"Ñ", K::Text, "año"},
    };
    auto all = store->All();
    ASSERT_EQ(all.size(), std::size(expected));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].key, expected[i].key) << i;
        EXPECT_EQ(all[i].kind, expected[i].kind) << i;
        EXPECT_EQ(all[i].value, expected[i].value) << i;
    }
}

// A real process writes a stream of keys and acknowledges each write through a pipe once the call has
// returned; it is killed mid-stream, more than once on the same file. Every acknowledged write must be there.
TEST_F(StoreTest, AcknowledgedWritesSurviveKill) {
    // The first number not yet used. It carries over from round to round, so later rounds also
    // check what the earlier kills left.
    int32_t next = 0;
    std::vector<int32_t> inFlight;  // written when the kill came; may or may not have landed
    // The kill comes after few, more and many writes, so it lands at different stages of the log's
    // growth.
    for (int32_t killAfter : {40, 700, 3000}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child keeps just the writing end. It leaves through _exit so that it does not
            // run the exit handlers and test reporting it inherited from the parent.
            close(fds[0]);
            std::string error;
            auto store = eng::Store::Open(path_, &error);
            if (!store) _exit(2);
            // No end condition: the parent's kill is what stops this loop.
            for (int32_t i = next;; ++i) {
                std::string key = "k" + std::to_string(i);
                // The kind follows from the number, so the parent can work out the expected value
                // without being told: k6 holds the integer -6, k7 the float 1.0 and k8 the text
                // "Ñ8".
                switch (i % 3) {
                    case 0:
                        store->SetInt(key, -i);
                        break;
                    case 1:
                        store->SetFloat(key, static_cast<float>(i) / 7.0f);
                        break;
                    default:
                        store->SetString(key, "Ñ" + std::to_string(i));
                        break;
                }
                // Sent after the setter has returned, so a number in the pipe means a finished
                // write. A write this small to a pipe goes in whole, so the parent reads no torn
                // numbers.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
            }
        }
        // The parent must drop its copy of the writing end, or the read loop below would never see
        // the end of the pipe and would hang.
        close(fds[1]);
        int32_t ack = -1;
        int32_t acked = 0;
        bool killed = false;
        // Acks already in the pipe when the child dies still count: their writes had returned.
        while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
            // Numbers must arrive in order without a gap, which is what lets a plain count stand
            // for the set of acknowledged keys.
            ASSERT_EQ(ack, next + acked);
            ++acked;
            // Kills once and then goes on reading until the pipe is empty, so `acked` may end
            // above `killAfter`.
            if (!killed && acked >= killAfter) {
                kill(pid, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        // Waits until the child is really gone; until then it could still hold the store when the
        // parent opens it.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // An exit code of 2 or 3 would mean that the child failed to open the store or to report,
        // and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited with " << status;
        ASSERT_GE(acked, killAfter);
        next += acked;

        auto store = OpenOk(path_);
        ASSERT_TRUE(store);
        // Goes through the keys of all rounds so far, so a later kill that damaged older data is
        // caught too.
        for (int32_t i = 0; i < next; ++i) {
            if (std::find(inFlight.begin(), inFlight.end(), i) != inFlight.end()) continue;
            std::string key = "k" + std::to_string(i);
            switch (i % 3) {
                case 0:
                    ASSERT_EQ(store->GetInt(key), -i) << key;
                    break;
                case 1:
                    ASSERT_EQ(Bits(store->GetFloat(key)), Bits(static_cast<float>(i) / 7.0f)) << key;
                    break;
                default:
                    ASSERT_EQ(store->GetString(key), "Ñ" + std::to_string(i)) << key;
                    break;
            }
        }
        store.reset();
        ASSERT_EQ(IntegrityCheck(path_), "ok");
        // The child reports each write before it starts the next, so at most one key is in doubt.
        // If 0 to 44 were acknowledged, `next` is 45: 45 joins the list of keys not checked, and
        // the next round starts at 46.
        inFlight.push_back(next++);
    }
}

// A byte changed anywhere in a closed store: the store is refused, untouched, with what is wrong
// named, or it opens with every key and record exactly as it was.
TEST_F(StoreTest, ASingleChangedByteIsRefusedOrChangesNothing) {
    fs::path good = dir_ / "good.db";
    MakeStore(good.string());
    const std::string bytes = ReadBytes(good);
    // Puts keys, kinds, values and record fields into one string, so a single comparison shows any
    // difference in what the store reads.
    auto snapshot = [](eng::Store& s) {
        std::string all;
        for (const auto& e : s.All())
            all += e.key + " " + std::to_string(static_cast<int>(e.kind)) + " " + e.value + "\n";
        for (const auto& r : s.Records("partidas", 10))
            for (const auto& f : r.fields) all += f.name + "=" + f.value + "\n";
        return all;
    };
    std::string before;
    {
        auto s = OpenOk(good.string());
        ASSERT_TRUE(s);
        before = snapshot(*s);
    }
    ASSERT_EQ(ReadBytes(good), bytes) << "a clean open and close leaves the file as it was";
    // A fixed seed gives the same 400 changes in each run, so an offset named in a failure can be
    // tried again.
    std::mt19937 rng(28);
    int refused = 0, checksum = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const size_t at = rng() % bytes.size();
        std::string flipped = bytes;
        // The mask lies between 1 and 255 and is never 0, so the byte always changes.
        flipped[at] = static_cast<char>(flipped[at] ^ (1 + rng() % 255));
        const fs::path p = dir_ / ("flip-" + std::to_string(trial) + ".db");
        WriteBytes(p, flipped);
        std::string error;
        auto opened = eng::Store::Open(p.string(), &error);
        if (!opened) {
            ++refused;
            // Adds 1 when the refusal came from a row's checksum and 0 when something else caught
            // the change first.
            checksum += error.find("does not match its checksum") != std::string::npos;
            EXPECT_EQ(error.rfind("store " + p.string() + ": ", 0), 0u) << "offset " << at << ": " << error;
            EXPECT_EQ(ReadBytes(p), flipped) << "offset " << at << ": " << error;
        } else {
            // An accepted file must also read without a warning, as a warning would mean that a
            // row had been read as something else.
            testing::internal::CaptureStderr();
            const std::string after = snapshot(*opened);
            const std::string warned = testing::internal::GetCapturedStderr();
            EXPECT_EQ(after, before) << "offset " << at << " was taken as good with changed data";
            EXPECT_EQ(warned, "") << "offset " << at;
        }
        // Closes the store before its file is removed. The copy goes at once, so 400 of them do
        // not pile up.
        opened.reset();
        fs::remove(p);
        for (const std::string& side : SideFiles(p.string())) fs::remove(side);
    }
    // Printed for the reader and not checked, since the split depends on where the changes fall.
    std::printf("400 single-byte changes: %d refused (%d by a row's checksum), %d changed nothing\n", refused,
                checksum, 400 - refused);
}

// Paths the store did not make are never removed or emptied: a link to nothing, and a log beside
// the file that SQLite would throw away, are refused and kept as they are.
TEST_F(StoreTest, ALinkToNothingAndAnUnreadableLogAreRefusedAndKept) {
    const fs::path link = dir_ / "link.db";
    // The target's folder is missing as well, so an open that followed the link and created
    // folders would show up in the check below.
    fs::create_symlink(dir_ / "nowhere" / "store.db", link);
    std::string error;
    EXPECT_FALSE(eng::Store::Open(link.string(), &error));
    EXPECT_NE(error.find("a link to a file that does not exist"), std::string::npos) << error;
    // is_symlink looks at the link itself, whereas exists() would follow it and report nothing
    // there.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));

    MakeStore(path_);
    const std::string store = ReadBytes(path_);
    // Long enough to hold a log's header, but without the marks of one. SQLite alone would ignore
    // such a log and start a new one over it.
    const std::string garbage(5000, 'g');
    WriteBytes(path_ + "-wal", garbage);
    // Starts at None, so the Damaged seen below must have been set by Open.
    eng::Store::Refusal refusal = eng::Store::Refusal::None;
    EXPECT_FALSE(eng::Store::Open(path_, &error, &refusal));
    EXPECT_EQ(refusal, eng::Store::Refusal::Damaged);
    EXPECT_NE(error.find("its log " + path_ + "-wal is not a log SQLite can read"), std::string::npos)
        << error;
    EXPECT_EQ(ReadBytes(path_ + "-wal"), garbage);
    EXPECT_EQ(ReadBytes(path_), store);
}

// The log is folded into the file as the game goes and when asked, so it never holds much; a log
// removed or replaced beside a running game stops it at its next write, naming the log.
TEST_F(StoreTest, TheLogIsFoldedAndALostLogStopsTheGame) {
    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    uintmax_t largest = 0;
    // Goes over 100 keys four times. The file hardly grows after the first round while the log
    // would, and its size is taken after every write to catch the peak.
    for (int i = 0; i < 400; ++i) {
        store->SetInt("NumerosBombo" + std::to_string(i % 100), i);
        largest = std::max(largest, fs::file_size(path_ + "-wal"));
    }
    // A log page takes 4096 bytes plus a 24-byte header, so a hundred take 412,000, with 32 more
    // for the log's own header. The limit of 450,560 leaves a few pages for the write that sets
    // off the fold.
    EXPECT_LT(largest, 110u * 4096) << "the log is folded every hundred pages";
    store->Fold();
    // Fold empties the log but leaves the file in place, so the removal below has something to
    // remove.
    EXPECT_EQ(fs::file_size(path_ + "-wal"), 0u);
    EXPECT_FALSE(store->failed()) << store->failure();

    // An open handle goes on accepting writes to a removed file, and they would be gone at the
    // close. The store therefore has to notice the loss by itself.
    fs::remove(path_ + "-wal");
    store->SetInt("BolasAnSalido", 3);
    ASSERT_TRUE(store->failed());
    EXPECT_NE(store->failure().find("cannot write key \"BolasAnSalido\" (its log " + path_ +
                                    "-wal was removed or replaced while the game ran)"),
              std::string::npos)
        << store->failure();
    // The failed store must let go of the file before it can be opened again.
    store.reset();
    auto again = OpenOk(path_);
    ASSERT_TRUE(again);
    // Key 99 was last written at i = 399, the final turn of the loop.
    EXPECT_EQ(again->GetInt("NumerosBombo99"), 399) << "every write up to the fold is in the file";
}

// A file that is not a store the game can open: how it is made, what its refusal says and why.
struct NotAStore {
    const char* name;
    // Gets a path where nothing exists yet and must leave one closed file there, with nothing
    // beside it.
    std::function<void(const fs::path&)> make;
    // A part of the refusal. The cut files name just "damaged (", leaving open which of the checks
    // finds the damage.
    const char* message;
    eng::Store::Refusal refusal;
};

// Damaged, foreign and newer files; `good` is a store of this game, some are made from.
std::vector<NotAStore> NotStores(const fs::path& good) {
    // The fixed seed makes the noise the same in each run.
    std::mt19937 rng(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    const std::string store = ReadBytes(good);
    using R = eng::Store::Refusal;
    // Lambdas that use `good`, `store` or `noise` copy them, because they run after this function
    // has returned and its locals are gone.
    return {
        {"noise.db", [=](const fs::path& p) { WriteBytes(p, noise); },
         "not a store of this game (not a database file)", R::Damaged},
        {"foreign.db",
         [](const fs::path& p) {
             RawExec(p, "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('Ana');");
         },
         "not a store of this game (unknown database)", R::Damaged},
        {"other-app.db",
         [](const fs::path& p) {
             // The table has the right name but the file carries another program's id, so a
             // matching name must not be enough.
             RawExec(p, "PRAGMA application_id=1234; CREATE TABLE store(key TEXT PRIMARY KEY, kind, value);");
         },
         "not a store of this game (unknown database)", R::Damaged},
        {"wrong-id.db",
         [=](const fs::path& p) {
             // A complete store in all but its id, so the id by itself must lead to the refusal.
             fs::copy_file(good, p);
             RawExec(p, "PRAGMA application_id=7");
         },
         "not a store of this game (unknown database)", R::Damaged},
        {"shape.db",
         [](const fs::path& p) {
             // Id and version are right here, so the columns are what has to give it away.
             RawExec(p,
                     "PRAGMA application_id=1112493378; PRAGMA user_version=1; CREATE TABLE store(key TEXT, "
                     "value TEXT);");
         },
         "wrong columns", R::Damaged},
        {"dropped.db",
         [=](const fs::path& p) {
             fs::copy_file(good, p);
             RawExec(p, "DROP TABLE store");
         },
         "table \"store\" is missing", R::Damaged},
        {"cut-12000.db", [=](const fs::path& p) { WriteBytes(p, store.substr(0, 12000)); }, "damaged (",
         R::Damaged},
        {"cut-6000.db", [=](const fs::path& p) { WriteBytes(p, store.substr(0, 6000)); }, "damaged (",
         R::Damaged},
        {"cut-4096.db", [=](const fs::path& p) { WriteBytes(p, store.substr(0, 4096)); }, "damaged (",
         R::Damaged},
        {"cut-2000.db", [=](const fs::path& p) { WriteBytes(p, store.substr(0, 2000)); }, "damaged (",
         R::Damaged},
        {"cut-50.db", [=](const fs::path& p) { WriteBytes(p, store.substr(0, 50)); }, "damaged (",
         R::Damaged},
        {"trigger.db",
         [=](const fs::path& p) {
             // The tables are intact, but this trigger would empty the store on the first insert.
             // Anything in the file beyond the expected tables is a reason to refuse.
             fs::copy_file(good, p);
             RawExec(p, "CREATE TRIGGER t AFTER INSERT ON store BEGIN DELETE FROM store; END");
         },
         "not a store of this game (it holds trigger \"t\")", R::Damaged},
        {"view.db",
         [=](const fs::path& p) {
             fs::copy_file(good, p);
             RawExec(p, "CREATE VIEW v AS SELECT key FROM store");
         },
         "not a store of this game (it holds view \"v\")", R::Damaged},
        {"older-with-records.db",
         [](const fs::path& p) {
             // Version 1 had no records table, so a file that claims version 1 and has one is
             // refused instead of upgraded over it.
             RawExec(
                 p,
                 "PRAGMA application_id=1112493378; PRAGMA user_version=1; CREATE TABLE store(key TEXT "
                 "PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID; CREATE TABLE "
                 "records(log TEXT NOT NULL, seq INTEGER NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL, "
                 "PRIMARY KEY(log, seq, field)) WITHOUT ROWID;");
         },
         "not a store of this game (it holds table \"records\")", R::Damaged},
        {"changed-value.db",
         [=](const fs::path& p) {
             // The row stays well formed, with a valid kind and value, so the checksum is what
             // catches the change from 1 to 0.
             fs::copy_file(good, p);
             RawExec(p, "UPDATE store SET value = 0 WHERE key = 'GuardarPartida'");
         },
         "damaged (key \"GuardarPartida\" does not match its checksum)", R::Damaged},
        {"changed-record.db",
         [=](const fs::path& p) {
             fs::copy_file(good, p);
             // Record 1 is the single one MakeStore appends. Its "drawn" changes from 3 to 9, and
             // the refusal must name log, record and field.
             RawExec(p, "UPDATE records SET value = '9' WHERE field = 'drawn'");
         },
         "damaged (record 1 of \"partidas\", field \"drawn\", does not match its checksum)", R::Damaged},
        {"newer.db",
         [](const fs::path& p) {
             // The one case here that is Other and not Damaged: the file is in order but has a
             // schema version this build does not know.
             RawExec(
                 p,
                 "PRAGMA application_id=1112493378; PRAGMA user_version=9;"
                 "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) "
                 "WITHOUT ROWID;");
         },
         "schema version 9", R::Other},
    };
}

// Damaged, foreign or newer files: each refused with its cause, its bytes unchanged and nothing
// left beside it.
TEST_F(StoreTest, RefusesFilesThatAreNotStoresAndLeavesThemAlone) {
    fs::path good = dir_ / "good.db";
    MakeStore(good.string());
    // A shorter store would make the cut at 12000 bytes a full copy, and that case would open.
    ASSERT_GT(fs::file_size(good), 12000u);
    using R = eng::Store::Refusal;
    for (const NotAStore& c : NotStores(good)) {
        SCOPED_TRACE(c.name);
        fs::path p = dir_ / c.name;
        c.make(p);
        // Checked before the open, so that files found afterwards can be blamed on the store.
        ASSERT_TRUE(SideFiles(p.string()).empty());
        std::string before = ReadBytes(p);
        std::string error;
        R refusal = R::None;
        auto opened = eng::Store::Open(p.string(), &error, &refusal);
        EXPECT_FALSE(opened);
        EXPECT_EQ(error.rfind("store " + p.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("the file was kept as it is"), std::string::npos) << error;
        EXPECT_EQ(refusal, c.refusal) << error;
        EXPECT_EQ(ReadBytes(p), before);
        EXPECT_TRUE(SideFiles(p.string()).empty());
    }
}

TEST_F(StoreTest, ADamagedStoreSetAsideKeepsItsBytesAndMakesRoomForAFreshOne) {
    WriteBytes(path_, "not a store at all");
    WriteBytes(path_ + "-wal", "its log");
    // A log without meaning, there to show that it moves along with its file.
    std::string kept, again, error;
    ASSERT_TRUE(eng::Store::SetAside(path_, &kept, &error)) << error;
    // Just the start of the suffix is checked, as the rest depends on when the test runs.
    EXPECT_EQ(kept.rfind(path_ + ".damaged-2", 0), 0u) << kept;
    EXPECT_EQ(ReadBytes(kept), "not a store at all");
    // The log keeps its suffix after the new name, so SQLite would still find the two as a pair.
    EXPECT_EQ(ReadBytes(kept + "-wal"), "its log");
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_FALSE(fs::exists(path_ + "-wal"));
    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->All().empty());
    store.reset();

    // Set aside twice in the same second, neither overwrites the other.
    WriteBytes(path_, "second");
    // The second call must choose a name that is still free, even if the clock gives the same one.
    ASSERT_TRUE(eng::Store::SetAside(path_, &again, &error)) << error;
    EXPECT_NE(again, kept);
    EXPECT_EQ(ReadBytes(again), "second");
    EXPECT_EQ(ReadBytes(kept), "not a store at all");
}

// Kinds as another program could have left them: each read gives the default and one warning
// that names the key and what it holds; the dump shows the same.
TEST_F(StoreTest, AValueOfTheWrongKindWarnsOnceAndReadsTheDefault) {
    // Opens and closes once to create the tables that the rows below go into.
    OpenOk(path_).reset();
    using K = eng::Store::Kind;
    // The kind column holds 0 for an integer, 1 for a float and 2 for a text. A float is kept as
    // its bits in an integer, so 1065353216, which is 0x3F800000, is a proper 1.0, while -1 or a
    // text under kind 1 is not.
    const struct {
        const char* key;
        const char* kind;
        const char* value;  // SQL
        K read;             // read as
        const char* holds;
    } rows[] = {
        {"i_text", "2", "'loud'", K::Int, "holds a text, read as an integer"},
        {"i_float", "1", "1065353216", K::Int, "holds a float, read as an integer"},
        {"f_text", "1", "'loud'", K::Float,
         "holds a float whose value is the text \"loud\", read as a float"},
        {"f_negative", "1", "-1", K::Float, "holds a float whose value is the integer -1"},
        {"i_real", "0", "0.5", K::Int, "holds an integer whose value is the real number 0.5"},
        {"i_wide", "0", "4294967296", K::Int, "holds an integer whose value is the integer 4294967296"},
        {"t_number", "2", "7", K::Text, "holds a text whose value is the integer 7, read as a text"},
        {"t_blob", "2", "x'00ff'", K::Text, "holds a text whose value is 2 bytes of binary data"},
        {"k_minus", "-1", "'x'", K::Text, "holds an unknown kind (-1) with the text \"x\""},
        {"k_nine", "9", "3", K::Int, "holds an unknown kind (9) with the integer 3"},
    };
    std::string sql;
    // row_sum() gives each row a matching checksum. Otherwise the open would refuse the file, and
    // the reads would never get to see these rows.
    for (const auto& r : rows)
        sql += std::string("INSERT INTO store VALUES('") + r.key + "', " + r.kind + ", " + r.value +
               ", row_sum('" + r.key + "', " + r.kind + ", " + r.value + "));";
    RawExec(path_, sql);

    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        testing::internal::CaptureStderr();
        // Reads twice so that the count of lines below can show that the second read was silent.
        for (int twice = 0; twice < 2; ++twice) {
            switch (r.read) {
                case K::Int:
                    EXPECT_EQ(store->GetInt(r.key), 0);
                    break;
                case K::Float:
                    EXPECT_EQ(Bits(store->GetFloat(r.key)), Bits(0.0f));
                    break;
                default:
                    EXPECT_EQ(store->GetString(r.key), "");
            }
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("store " + path_ + ": key \"" + r.key + "\" ", 0), 0u) << err;
        EXPECT_NE(err.find(r.holds), std::string::npos) << err;
        EXPECT_NE(err.find("reading the default"), std::string::npos) << err;
        // Counting line ends also catches a second warning with different words.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "warned once: " << err;
    }
    // The dump says what each row holds in the same words; the rows a kind reads show as that kind.
    for (const auto& e : store->All()) {
        SCOPED_TRACE(e.key);
        // These two rows are well formed; they were just read as another kind. The dump asks for
        // no kind, so it shows them as what they are.
        if (e.key == "i_text" || e.key == "i_float") {
            EXPECT_NE(e.kind, K::Unknown);
            continue;
        }
        EXPECT_EQ(e.kind, K::Unknown);
        for (const auto& r : rows)
            if (e.key == r.key) {
                // The row's shown value must be part of the phrase its warning used, which ties
                // the two wordings together.
                EXPECT_NE(std::string(r.holds).find(e.value), std::string::npos) << e.value;
            }
    }
}

// One game per store: a second one, or another program holding the file, is refused when it opens,
// never write by write.
TEST_F(StoreTest, OneProgramAtATime) {
    using R = eng::Store::Refusal;
    auto first = OpenOk(path_);
    ASSERT_TRUE(first);
    first->SetInt("SaveBombo", 1);
    std::string error;
    R refusal = R::None;
    // The second open comes from this same process, so the lock must hold within one process too,
    // and the message names our own pid.
    EXPECT_FALSE(eng::Store::Open(path_, &error, &refusal));
    EXPECT_EQ(refusal, R::InUse);
    EXPECT_EQ(error, "the store " + path_ + " is in use by another bombo, process " +
                         std::to_string(getpid()) + "; close it first");
    // Nor can another program read or write under the running game.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // SQLITE_BUSY here means that even a plain read is kept out while the game runs.
    EXPECT_EQ(sqlite3_exec(other, "SELECT count(*) FROM store", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(other);
    // The outsider's attempt must not have disturbed the running store, which can still write.
    first->SetInt("SaveBombo", 2);
    EXPECT_FALSE(first->failed());
    first.reset();
    EXPECT_TRUE(SideFiles(path_).empty());

    // Another program in the middle of a transaction on the store.
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // The other program now holds the file with an uncommitted 3 in it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE store SET value = 3", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string before = ReadBytes(path_);
    EXPECT_FALSE(eng::Store::Open(path_, &error, &refusal));
    EXPECT_EQ(refusal, R::InUse);
    EXPECT_EQ(error.rfind("store " + path_ + ": locked by another program", 0), 0u) << error;
    EXPECT_EQ(ReadBytes(path_), before);
    // A refused open must take its own lock file away again, or it would seem to be in use from
    // then on.
    EXPECT_FALSE(fs::exists(path_ + ".lock"));
    // Drops the uncommitted 3, so the reopened store reads the 2 that the first one wrote last.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto again = OpenOk(path_);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("SaveBombo"), 2);
}

TEST_F(StoreTest, AReadOnlyStoreIsRefusedUntouched) {
    fs::path folder = dir_ / "ro";
    std::string p = (folder / "store.db").string();
    // Opening creates the "ro" folder as well, so it can be closed off afterwards.
    MakeStore(p);
    std::string before = ReadBytes(p);
    // The folder matters as much as the file, because the log and the lock are created beside it.
    const struct {
        const char* name;
        std::function<bool()> make;  // false: not possible here
        std::function<void()> undo;
        std::string says;
    } cases[] = {
        {"file marked read-only", [&] { return chmod(p.c_str(), 0444) == 0; },
         [&] { chmod(p.c_str(), 0644); }, "the file is read-only"},
        {"folder marked read-only", [&] { return chmod(folder.c_str(), 0555) == 0; },
         [&] { chmod(folder.c_str(), 0755); }, "its folder " + folder.string() + " is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        std::string error;
        eng::Store::Refusal refusal = eng::Store::Refusal::None;
        EXPECT_FALSE(eng::Store::Open(p, &error, &refusal));
        EXPECT_EQ(refusal, eng::Store::Refusal::ReadOnly);
        EXPECT_EQ(error.rfind("store " + p + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Permissions come back before the checks below, and so that TearDown can delete the
        // folder.
        c.undo();
        EXPECT_EQ(ReadBytes(p), before);
        EXPECT_TRUE(SideFiles(p).empty());
    }

    // A file system mounted read-only, which no permission bit explains.
    fs::path mounted = dir_ / "mounted";
    // By now both permission cases have run, so a skip here gives up just the mounted one.
    if (!MountTmpfs(mounted, "size=1m")) GTEST_SKIP() << "cannot mount a tmpfs here";
    std::string q = (mounted / "store.db").string();
    MakeStore(q);
    // The remount works because MakeStore has closed its file; one still open for writing would
    // make it fail.
    ASSERT_EQ(mount("tmpfs", mounted.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    std::string error;
    EXPECT_FALSE(eng::Store::Open(q, &error));
    EXPECT_NE(error.find("the file is read-only"), std::string::npos) << error;
    EXPECT_TRUE(SideFiles(q).empty());
    // Detached before TearDown, which could not delete anything on a read-only mount.
    umount2(mounted.c_str(), MNT_DETACH);
}

// Another program died inside a transaction: opening its file for writing would roll that back.
TEST_F(StoreTest, LeavesAForeignUnfinishedTransactionAlone) {
    fs::path p = dir_ / "crashed.db";
    // 2000 rows of 500 bytes make about 1 MB, far more than the small cache the child will use.
    RawExec(
        p,
        "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO t SELECT randomblob(500) FROM n;");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        // A tiny cache makes the update spill into the file before the process dies uncommitted.
        sqlite3_exec(db, "PRAGMA cache_size=5; BEGIN; UPDATE t SET x = randomblob(500);", nullptr, nullptr,
                     nullptr);
        // Leaves without closing or committing, so the journal with the old pages stays beside the
        // half-changed file.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Without a journal there would be nothing to roll back, and the test would pass without
    // having tested anything.
    ASSERT_TRUE(fs::exists(p.string() + "-journal"));
    std::string before = ReadBytes(p);
    std::string journal = ReadBytes(p.string() + "-journal");

    std::string error;
    EXPECT_FALSE(eng::Store::Open(p.string(), &error));
    EXPECT_NE(error.find("store " + p.string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find("unfinished transaction"), std::string::npos) << error;
    // Both halves must stay as they are: the file holds changed pages and the journal is the one
    // way back, for the program that owns them.
    EXPECT_EQ(ReadBytes(p), before);
    EXPECT_EQ(ReadBytes(p.string() + "-journal"), journal);
}

// Killed while a fresh file was first written: the journal can only give back the empty file, so
// the game takes it as a fresh store instead of refusing to start for good.
TEST_F(StoreTest, TakesAKilledFirstWriteOfAFreshFileAsFresh) {
    fs::path p = dir_ / "fresh.db";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        // The file does not exist yet, so the journal records an original size of zero. That is
        // what sets this case apart from the test before it.
        sqlite3_open(p.c_str(), &db);
        sqlite3_exec(
            db,
            "PRAGMA cache_size=5; BEGIN; CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
            "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO t SELECT randomblob(500) FROM n;",
            nullptr, nullptr, nullptr);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Both files must hold data. An empty file with no journal is the plainer fresh start that the
    // first test covers.
    ASSERT_GT(fs::file_size(p.string() + "-journal"), 0u);
    ASSERT_GT(fs::file_size(p), 0u);

    std::string error;
    auto store = eng::Store::Open(p.string(), &error);
    ASSERT_TRUE(store) << error;
    // The leftover journal has to be gone, or a later open could roll the new store back to
    // nothing.
    EXPECT_FALSE(fs::exists(p.string() + "-journal"));
    EXPECT_EQ(store->GetInt("GuardarPartida"), 0);
    store->SetInt("GuardarPartida", 1);
    EXPECT_EQ(store->GetInt("GuardarPartida"), 1);
}

TEST_F(StoreTest, NamesAPathItCannotUse) {
    // A plain file where a folder is needed, so creating the path below it must fail.
    WriteBytes(dir_ / "plain", "x");
    // A folder where the store file should be; its parents are fine, so the failure comes at the
    // opening itself.
    fs::create_directory(dir_ / "folder.db");
    const struct {
        std::string path;
        std::string names;
    } cases[] = {
        {(dir_ / "plain" / "sub" / "store.db").string(),
         "cannot create folder " + (dir_ / "plain" / "sub").string()},
        {(dir_ / "folder.db").string(), "cannot open"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::Store::Open(c.path, &error)) << c.path;
        EXPECT_EQ(error.rfind("store " + c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
}

// A write that cannot land fails the store once, loudly: its hook runs, failure() names the file
// and the key, and nothing written after it lands.
TEST_F(StoreTest, AWriteThatCannotLandFailsTheStore) {
    fs::path tiny = dir_ / "tiny";
    // Small enough for a few dozen writes to fill. The result is kept because the case can be
    // skipped and because only a real mount may be unmounted at the end.
    bool mounted = MountTmpfs(tiny, "size=64k");
    const struct {
        const char* name;
        fs::path folder;
        bool possible;
        std::function<void(eng::Store&)> breakIt;  // makes writes fail; returns once one has
        const char* says;
    } cases[] = {
        {"folder removed", dir_ / "game", true,
         [&](eng::Store& s) {
             // The open handle would still take the write into a file without a name, so the store
             // has to compare with what is at the path.
             fs::remove_all(dir_ / "game");
             s.SetInt("lost", 1);
         },
         "the file was removed or replaced while the game ran"},
        {"disk full", tiny, mounted,
         [](eng::Store& s) {
             // The values are 4000 bytes and longer, so 200 of them come to over 800 KB of log
             // against 64 KB of disk. The loop ends at the first failure, so the message still
             // names this key.
             for (int i = 0; i < 200 && !s.failed(); ++i) s.SetString("lost", std::string(4000 + i, 'x'));
         },
         "full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.possible) {
            std::cout << "skipped: " << c.name << " (cannot mount a tmpfs here)\n";
            continue;
        }
        std::string p = (c.folder / "store.db").string();
        auto store = OpenOk(p);
        ASSERT_TRUE(store);
        int hooked = 0;
        store->OnFailure([&] { ++hooked; });
        // A write that lands before the break, to compare with at the end.
        store->SetInt("BolasAnSalido", 4);
        c.breakIt(*store);
        ASSERT_TRUE(store->failed());
        // Checked right after the failure and again after one more write, so both a hook that
        // never runs and one that runs twice are caught.
        EXPECT_EQ(hooked, 1);
        EXPECT_EQ(store->failure().rfind("store " + p + ": cannot write key \"lost\" (", 0), 0u)
            << store->failure();
        EXPECT_NE(store->failure().find(c.says), std::string::npos) << store->failure();
        EXPECT_NE(store->failure().find("the game stopped"), std::string::npos) << store->failure();
        store->SetInt("BolasAnSalido", 5);
        EXPECT_EQ(hooked, 1);
        // Reads still work on a failed store and give the last value that landed, not the 5 it was
        // handed afterwards.
        EXPECT_EQ(store->GetInt("BolasAnSalido"), 4) << "nothing lands after a lost write";
    }
    if (mounted) umount2(tiny.c_str(), MNT_DETACH);
}

TEST(StoreDefaultPath, FollowsXdgDataHomeElseHome) {
    // Copies the value, since later calls of setenv may invalidate what getenv returned. The
    // optional tells an unset variable from an empty one, so each can be put back as it was.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    auto xdg = keep("XDG_DATA_HOME");
    auto home = keep("HOME");

    // An empty or relative XDG_DATA_HOME counts as unset, as the XDG rules ask for an absolute
    // path; all three such cases fall back to HOME.
    const struct {
        const char* xdg;  // nullptr: unset
        const char* expected;
    } cases[] = {
        {"/data/x", "/data/x/bombo/store.db"},
        {nullptr, "/home/ana/.local/share/bombo/store.db"},
        {"", "/home/ana/.local/share/bombo/store.db"},
        {"relative/dir", "/home/ana/.local/share/bombo/store.db"},
    };
    setenv("HOME", "/home/ana", 1);
    for (const auto& c : cases) {
        if (c.xdg) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(eng::Store::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole process, so later tests would otherwise see the made-up
    // folders.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
