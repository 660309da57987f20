#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

float FromBits(uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// Runs SQL on a file with a plain connection, as another program would.
void RawExec(const fs::path& p, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::string IntegrityCheck(const fs::path& p) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    if (result.empty()) result = sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "bombo-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "store.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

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
    std::string nested = (dir_ / "a" / "b" / "store.db").string();
    auto store = OpenOk(nested);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->path(), nested);
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(store->GetInt("numeroVueltas"), 0);
    EXPECT_EQ(Bits(store->GetFloat("saveAudio")), Bits(0.0f));
    EXPECT_EQ(store->GetString("IdiomaCarpeta"), "");
    EXPECT_TRUE(store->All().empty());
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopenExactly) {
    const int32_t ints[] = {std::numeric_limits<int32_t>::min(), -1, 0, 7,
                            std::numeric_limits<int32_t>::max()};
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            -2.5e-38f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            FromBits(0x7fc12345u)};  // a NaN with a payload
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
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i)), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(Bits(store->GetFloat("f" + std::to_string(i))), Bits(floats[i])) << i;
    }
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(store->GetString("t" + std::to_string(i)), texts[i]) << i;
    }
    EXPECT_EQ(store->All().size(), std::size(ints) + std::size(floats) + std::size(texts));
    EXPECT_EQ(IntegrityCheck(path_), "ok");
}

TEST_F(StoreTest, ReadWithOtherKindGivesZeroAndReportsKeyOnce) {
    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    store->SetInt("SaveSpeed", 2);
    store->SetString("IdiomaAudio", "e");

    testing::internal::CaptureStderr();
    EXPECT_EQ(Bits(store->GetFloat("SaveSpeed")), Bits(0.0f));
    EXPECT_EQ(store->GetString("SaveSpeed"), "");
    EXPECT_EQ(store->GetInt("IdiomaAudio"), 0);
    EXPECT_EQ(store->GetInt("IdiomaAudio"), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path_), std::string::npos) << err;
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\"SaveSpeed\""), 1u) << err;
    EXPECT_EQ(count("\"IdiomaAudio\""), 1u) << err;
    EXPECT_EQ(store->GetInt("SaveSpeed"), 2);

    // Writing another kind replaces the kind.
    store->SetFloat("SaveSpeed", 1.5f);
    EXPECT_EQ(store->GetFloat("SaveSpeed"), 1.5f);
    ASSERT_EQ(store->All().size(), 2u);
    EXPECT_EQ(store->All()[0].kind, eng::Store::Kind::Text);
    EXPECT_EQ(store->All()[1].kind, eng::Store::Kind::Float);
}

TEST_F(StoreTest, AllListsEveryKeySortedWithDecimalValues) {
    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    store->SetInt("NumerosBombo2", 1);
    store->SetString("UltimaPosi", "17");
    store->SetFloat("Rojo", 0.1f);
    store->SetInt("NumerosBombo10", -3);
    store->SetFloat("Azul", 1.0f);
    store->SetString("Ñ", "año");

    using K = eng::Store::Kind;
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
    int32_t next = 0;
    std::vector<int32_t> inFlight;  // written when the kill came; may or may not have landed
    for (int32_t killAfter : {40, 700, 3000}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            std::string error;
            auto store = eng::Store::Open(path_, &error);
            if (!store) _exit(2);
            for (int32_t i = next;; ++i) {
                std::string key = "k" + std::to_string(i);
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
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
            }
        }
        close(fds[1]);
        int32_t ack = -1;
        int32_t acked = 0;
        bool killed = false;
        // Acks already in the pipe when the child dies still count: their writes had returned.
        while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
            ASSERT_EQ(ack, next + acked);
            ++acked;
            if (!killed && acked >= killAfter) {
                kill(pid, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited with " << status;
        ASSERT_GE(acked, killAfter);
        next += acked;

        auto store = OpenOk(path_);
        ASSERT_TRUE(store);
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
        inFlight.push_back(next++);
    }
}

TEST_F(StoreTest, RefusesFilesThatAreNotStoresAndLeavesThemAlone) {
    std::mt19937 rng(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(rng());

    const struct {
        const char* name;
        const char* sql;  // nullptr: the file holds random bytes
        const char* message;
    } cases[] = {
        {"noise.db", nullptr, "not a store of this game (not a database file)"},
        {"foreign.db", "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('Ana');",
         "not a store of this game (unknown database)"},
        {"other-app.db", "PRAGMA application_id=1234; CREATE TABLE store(key TEXT PRIMARY KEY, kind, value);",
         "not a store of this game (unknown database)"},
        {"shape.db",
         "PRAGMA application_id=1112493378; PRAGMA user_version=1; CREATE TABLE store(key TEXT, value TEXT);",
         "wrong columns"},
        {"newer.db",
         "PRAGMA application_id=1112493378; PRAGMA user_version=9;"
         "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT "
         "ROWID;",
         "schema version 9"},
    };
    for (const auto& c : cases) {
        fs::path p = dir_ / c.name;
        if (c.sql) {
            RawExec(p, c.sql);
        } else {
            WriteBytes(p, noise);
        }
        std::string before = ReadBytes(p);
        std::string error;
        auto store = eng::Store::Open(p.string(), &error);
        EXPECT_FALSE(store) << c.name;
        EXPECT_NE(error.find("store " + p.string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(p), before) << c.name;
        EXPECT_FALSE(fs::exists(p.string() + "-wal")) << c.name;
    }
}

// Another program died inside a transaction: opening its file for writing would roll that back.
TEST_F(StoreTest, LeavesAForeignUnfinishedTransactionAlone) {
    fs::path p = dir_ / "crashed.db";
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
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(fs::exists(p.string() + "-journal"));
    std::string before = ReadBytes(p);
    std::string journal = ReadBytes(p.string() + "-journal");

    std::string error;
    EXPECT_FALSE(eng::Store::Open(p.string(), &error));
    EXPECT_NE(error.find("store " + p.string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find("unfinished transaction"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(p), before);
    EXPECT_EQ(ReadBytes(p.string() + "-journal"), journal);
}

TEST_F(StoreTest, NamesAPathItCannotUse) {
    WriteBytes(dir_ / "plain", "x");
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

TEST_F(StoreTest, FailedWriteIsReportedWithFileAndKey) {
    auto store = OpenOk(path_);
    ASSERT_TRUE(store);
    store->SetInt("BolasAnSalido", 4);

    // Another program holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    store->SetInt("BolasAnSalido", 5);
    std::string err = testing::internal::GetCapturedStderr();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_NE(err.find(path_), std::string::npos) << err;
    EXPECT_NE(err.find("\"BolasAnSalido\""), std::string::npos) << err;
    EXPECT_EQ(store->GetInt("BolasAnSalido"), 4);
    store->SetInt("BolasAnSalido", 6);
    EXPECT_EQ(store->GetInt("BolasAnSalido"), 6);
}

TEST(StoreDefaultPath, FollowsXdgDataHomeElseHome) {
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
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
