#include "platform/store/Store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "platform/store/Records.h"
#include "platform/store/RowSum.h"
#include "platform/store/StoreLock.h"
#include "platform/store/ValueText.h"
#include "platform/system/Page.h"

namespace eng {
namespace {

// The log is kept short: folded into the file every few draws of a game, so a log lost beside a
// running game takes little with it (the log's own hook, replaced here, would let it reach a
// thousand pages). A page copies each changed file whole after every commit, so there the log is
// folded sooner and cut to nothing; natively the fold leaves the log's file to be written over,
// which spares a sync.
constexpr int kLogFrames = 100;
constexpr int kPageLogFrames = 32;

int Committed(void*, sqlite3* db, const char* name, int frames) {
    if (page::InBrowser()) {
        if (frames >= kPageLogFrames)
            sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        // The files live in memory: every commit is copied to the page's lasting storage.
        page::Persist();
    } else if (frames >= kLogFrames) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Whether a log beside the file is one SQLite would read: its magic number, version, page size and
// the checksum of its header. SQLite quietly throws a log it rejects away, and with it whatever
// someone meant to keep there.
bool LogHeaderSound(const std::string& path) {
    unsigned char h[32];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t got = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    if (got != sizeof h) return false;
    const uint32_t magic = BigEndian32(h);
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u || BigEndian32(h + 4) != 3007000u) return false;
    const uint32_t pageSize = BigEndian32(h + 8);
    if (pageSize != 1 && (pageSize < 512 || pageSize > 32768 || (pageSize & (pageSize - 1)) != 0))
        return false;
    // The checksum runs over 32-bit words in the byte order the magic number's last bit names.
    const bool big = magic & 1;
    auto word = [&](int at) {
        const unsigned char* p = h + at;
        return big ? BigEndian32(p)
                   : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    uint32_t s0 = 0, s1 = 0;
    for (int at = 0; at < 24; at += 8) {
        s0 += word(at) + s1;
        s1 += word(at + 4) + s0;
    }
    return s0 == BigEndian32(h + 24) && s1 == BigEndian32(h + 28);
}

// Marks the file as ours in the SQLite header ("BOMB"), so a foreign database is never mistaken for one.
constexpr int32_t kApplicationId = 0x424F4D42;
// Version 1 had only the key-value table, version 2 added the records table, version 3 a checksum
// on every row. An older store opens and is brought up to date.
constexpr int32_t kSchemaVersion = 3;

// The value column has no declared type: no affinity, so a text such as "007" is kept as written.
// The checksum column may be empty only in a store not yet brought up to date.
constexpr const char* kCreateTable =
    "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL, sum INTEGER) "
    "WITHOUT ROWID";
// An older store's rows get their checksums, once, as it is brought up to date.
constexpr const char* kAddSums =
    "ALTER TABLE store ADD COLUMN sum INTEGER; UPDATE store SET sum = row_sum(key, kind, value)";

// Another program holding the file's lock is told apart from a slow disk in this long, then refused.
constexpr int kBusyTimeoutMs = 200;
// A write that fails is tried again after these pauses before the store gives up on it.
constexpr int kRetryPauseMs[] = {10, 40, 150};

const char* Kept = "; the file was kept as it is";

const char* KindName(Store::Kind kind) {
    switch (kind) {
        case Store::Kind::Int:
            return "an integer";
        case Store::Kind::Float:
            return "a float";
        case Store::Kind::Text:
            return "a text";
        case Store::Kind::Unknown:
            break;
    }
    return "an unknown kind";
}

// Floats are kept as their bit pattern, so every float (including -0 and NaN payloads) reads back exactly.
int64_t FloatBits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float BitsFloat(int64_t stored) {
    uint32_t bits = static_cast<uint32_t>(stored);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The kind a row can be read as: its kind number, when its value is what that kind writes.
Store::Kind RowKind(sqlite3_stmt* s, int kindCol, int valueCol) {
    int64_t kind = sqlite3_column_int64(s, kindCol);
    int type = sqlite3_column_type(s, valueCol);
    int64_t v = type == SQLITE_INTEGER ? sqlite3_column_int64(s, valueCol) : 0;
    if (kind == 0 && type == SQLITE_INTEGER && v >= INT32_MIN && v <= INT32_MAX) return Store::Kind::Int;
    if (kind == 1 && type == SQLITE_INTEGER && v >= 0 && v <= UINT32_MAX) return Store::Kind::Float;
    if (kind == 2 && type == SQLITE_TEXT) return Store::Kind::Text;
    return Store::Kind::Unknown;
}

// What a row holds, in words, for a row no kind reads.
std::string DescribeRow(sqlite3_stmt* s, int kindCol, int valueCol) {
    int64_t kind = sqlite3_column_int64(s, kindCol);
    std::string value;
    switch (sqlite3_column_type(s, valueCol)) {
        case SQLITE_INTEGER:
            value = "the integer " + std::to_string(sqlite3_column_int64(s, valueCol));
            break;
        case SQLITE_FLOAT: {
            char real[32];
            std::snprintf(real, sizeof real, "%.17g", sqlite3_column_double(s, valueCol));
            value = std::string("the real number ") + real;
            break;
        }
        case SQLITE_TEXT: {
            const unsigned char* t = sqlite3_column_text(s, valueCol);
            value = "the text " + QuotedExcerpt(std::string_view(reinterpret_cast<const char*>(t),
                                                                 sqlite3_column_bytes(s, valueCol)));
            break;
        }
        case SQLITE_BLOB:
            value = std::to_string(sqlite3_column_bytes(s, valueCol)) + " bytes of binary data";
            break;
        default:
            value = "no value";
    }
    if (kind < 0 || kind > 2) return "an unknown kind (" + std::to_string(kind) + ") with " + value;
    return std::string(KindName(static_cast<Store::Kind>(kind))) + " whose value is " + value;
}

int64_t SingleInt(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    int64_t result = 0;
    *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW) {
            result = sqlite3_column_int64(stmt, 0);
            *rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return result;
}

enum class FileState { Fresh, Older, Ours, Refused };

struct Verdict {
    FileState state = FileState::Refused;
    Store::Refusal refusal = Store::Refusal::None;
    std::string what;
    int64_t version = 0;
};

Verdict Refuse(Store::Refusal r, std::string what) {
    return {FileState::Refused, r, std::move(what)};
}

std::string ColumnText(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s, col)))
             : std::string();
}

// What the schema holds beyond the game's own tables, in words ("" for nothing): a trigger, a view
// or an index of someone else's could change what is read or written.
std::string Foreign(sqlite3* db, int64_t version, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    std::string extra;
    *rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema ORDER BY rowid", -1, &stmt, nullptr);
    while (*rc == SQLITE_OK && (*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string type = ColumnText(stmt, 0), name = ColumnText(stmt, 1);
        const bool ours = type == "table" && (name == "store" || (name == "records" && version >= 2));
        if (!ours && extra.empty()) extra = type + " " + QuotedExcerpt(name);
        *rc = SQLITE_OK;
    }
    if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return extra;
}

// The first row whose checksum does not match, in words ("" when every row matches).
std::string Unsummed(sqlite3* db, int* rc) {
    const struct {
        const char* sql;
        std::string (*describe)(sqlite3_stmt*);
    } tables[] = {
        {"SELECT key FROM store WHERE sum IS NOT row_sum(key, kind, value) LIMIT 1",
         [](sqlite3_stmt* s) { return "key " + QuotedExcerpt(ColumnText(s, 0)); }},
        {"SELECT log, seq, field FROM records WHERE sum IS NOT row_sum(log, seq, field, value) LIMIT 1",
         [](sqlite3_stmt* s) {
             return "record " + std::to_string(sqlite3_column_int64(s, 1)) + " of " +
                    QuotedExcerpt(ColumnText(s, 0)) + ", field " + QuotedExcerpt(ColumnText(s, 2)) + ",";
         }},
    };
    for (const auto& t : tables) {
        sqlite3_stmt* stmt = nullptr;
        std::string bad;
        *rc = sqlite3_prepare_v2(db, t.sql, -1, &stmt, nullptr);
        if (*rc == SQLITE_OK) *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW) bad = t.describe(stmt);
        sqlite3_finalize(stmt);
        if (*rc == SQLITE_ROW || *rc == SQLITE_DONE) *rc = SQLITE_OK;
        if (*rc != SQLITE_OK || !bad.empty()) return bad;
    }
    return "";
}

// A failed read: another program's lock, a damaged file, or something else, told by its code.
Verdict Unreadable(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Refuse(Store::Refusal::InUse, "locked by another program; close it first");
        case SQLITE_NOTADB:
            return Refuse(Store::Refusal::Damaged, "not a store of this game (not a database file)");
        case SQLITE_CORRUPT:
            return Refuse(Store::Refusal::Damaged, std::string("damaged (") + sqlite3_errmsg(db) + ")");
        default:
            return Refuse(Store::Refusal::Other, std::string("cannot read (") + sqlite3_errmsg(db) + ")");
    }
}

// Reads the file's marks, checks its pages and its table, without writing anything.
Verdict Inspect(sqlite3* db) {
    int rc;
    int64_t objects = SingleInt(db, "SELECT count(*) FROM sqlite_schema", &rc);
    if (rc != SQLITE_OK) return Unreadable(db, rc);
    int64_t appId = SingleInt(db, "PRAGMA application_id", &rc);
    int64_t version = rc == SQLITE_OK ? SingleInt(db, "PRAGMA user_version", &rc) : 0;
    if (rc != SQLITE_OK) return Unreadable(db, rc);
    if (appId == 0 && version == 0 && objects == 0) return {FileState::Fresh, Store::Refusal::None, ""};
    if (appId != kApplicationId)
        return Refuse(Store::Refusal::Damaged, "not a store of this game (unknown database)");
    if (version < 1 || version > kSchemaVersion) {
        return Refuse(Store::Refusal::Other, "store of schema version " + std::to_string(version) +
                                                 ", this game reads version " +
                                                 std::to_string(kSchemaVersion));
    }

    // A file cut short or scribbled over can still answer the queries above: every page is checked
    // before a single key is believed.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string check;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        check = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Unreadable(db, rc);
    if (check != "ok") {
        // The first problem found, without the database's name that heads it.
        const std::string head = "*** in database main ***\n";
        if (check.rfind(head, 0) == 0) check.erase(0, head.size());
        return Refuse(Store::Refusal::Damaged, "damaged (" + Excerpt(check) + ")");
    }
    std::string extra = Foreign(db, version, &rc);
    if (rc != SQLITE_OK) return Unreadable(db, rc);
    if (!extra.empty())
        return Refuse(Store::Refusal::Damaged, "not a store of this game (it holds " + extra + ")");

    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    constexpr Column kExpected[] = {
        {"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}, {"sum", "INTEGER", 0}};
    const size_t columns = version >= 3 ? 4 : 3;
    bool shapeOk =
        sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('store') ORDER BY cid", -1,
                           &stmt, nullptr) == SQLITE_OK;
    size_t n = 0;
    while (shapeOk && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(stmt, col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        shapeOk = n < columns && text(0) == kExpected[n].name && text(1) == kExpected[n].type &&
                  sqlite3_column_int(stmt, 2) == kExpected[n].pk;
        ++n;
    }
    sqlite3_finalize(stmt);
    if (shapeOk && rc != SQLITE_DONE) return Unreadable(db, rc);
    if (!shapeOk || n != columns)
        return Refuse(Store::Refusal::Damaged,
                      "damaged (table \"store\" is missing or has the wrong columns)");
    if (version == 1) return {FileState::Older, Store::Refusal::None, "", version};
    if (std::string bad = records::CheckShape(db, version >= 3); !bad.empty())
        return Refuse(Store::Refusal::Damaged, bad);
    if (version < 3) return {FileState::Older, Store::Refusal::None, "", version};
    // A byte changed inside a row leaves the pages sound: each row's checksum finds it.
    std::string bad = Unsummed(db, &rc);
    if (rc != SQLITE_OK) return Unreadable(db, rc);
    if (!bad.empty())
        return Refuse(Store::Refusal::Damaged, "damaged (" + bad + " does not match its checksum)");
    return {FileState::Ours, Store::Refusal::None, "", version};
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Exists(const std::string& path, struct stat* st = nullptr) {
    struct stat s;
    return ::stat(path.c_str(), st ? st : &s) == 0;
}

// Read-only for this user, or marked read-only for everyone (which even a user who could write
// it anyway, such as root, has asked for).
bool ReadOnly(const std::string& path, const struct stat& st) {
    if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return true;
    return (st.st_mode & 0222) == 0;
}

// The side files SQLite may make beside a database.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Why opening a store stops at one of its steps; an empty `what` lets it go on.
struct Stop {
    Store::Refusal refusal = Store::Refusal::None;
    std::string what;
    explicit operator bool() const { return !what.empty(); }
};

// Makes the folder where it is missing; the file and its folder must be writable, and the file
// neither a folder nor a link to nothing. Sets *exists to whether the file is there.
Stop CheckPlace(const std::string& path, bool* exists) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return {Store::Refusal::Other,
                    "cannot create folder " + folder.string() + " (" + ec.message() + ")"};
    }
    std::string folderName = folder.empty() ? "." : folder.string();

    struct stat st;
    *exists = Exists(path, &st);
    if (*exists && S_ISDIR(st.st_mode)) return {Store::Refusal::Other, "cannot open (it is a folder)"};
    // Refused before SQLite sees it: a read-only database would still get side files beside it.
    if (*exists && ReadOnly(path, st))
        return {Store::Refusal::ReadOnly,
                "the file is read-only, so the game could keep no setting or game in it; "
                "make it writable or choose another with --store"};
    struct stat fst;
    if (Exists(folderName, &fst) && ReadOnly(folderName, fst))
        return {
            Store::Refusal::ReadOnly,
            "its folder " + folderName + " is read-only, so the game could keep no setting or game there"};

    // A link to nothing would have SQLite make its target somewhere else, and a refusal remove the
    // link: neither is the game's to do.
    struct stat lst;
    if (!*exists && ::lstat(path.c_str(), &lst) == 0)
        return {Store::Refusal::Other, "not opened: it is a link to a file that does not exist"};
    return {};
}

// A journal whose file held nothing before its transaction: the game's own switch of a fresh file
// to its log, cut by a kill. Rolling it back gives the empty file again and undoes nobody's data.
bool JournalOfAnEmptyFile(const std::string& path) {
    struct stat st;
    if (Exists(path, &st) && st.st_size == 0) return true;
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    unsigned char head[20];
    std::FILE* f = std::fopen((path + "-journal").c_str(), "rb");
    if (!f) return false;
    const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    // After the magic come the record count, the checksum's seed and the file's size in pages.
    return whole && std::memcmp(head, kMagic, sizeof kMagic) == 0 && head[16] == 0 && head[17] == 0 &&
           head[18] == 0 && head[19] == 0;
}

// What lies beside the file that opening it would undo or throw away.
Stop CheckSideFiles(const std::string& path, bool exists) {
    // A journal beside the file is another program's unfinished transaction (this store keeps a
    // write-ahead log instead): opening the file for writing would roll it back.
    struct stat jst;
    if (Exists(path + "-journal", &jst) && jst.st_size > 0 && !JournalOfAnEmptyFile(path))
        return {Store::Refusal::Other,
                std::string("not opened: it holds another program's unfinished transaction (hot journal)") +
                    Kept};

    // A log that SQLite would reject and silently empty is kept, with the store, for whoever made it.
    struct stat wst;
    if (exists && Exists(path + "-wal", &wst) && wst.st_size > 0 && !LogHeaderSound(path + "-wal"))
        return {Store::Refusal::Damaged,
                "damaged (its log " + path + "-wal is not a log SQLite can read)" + std::string(Kept)};
    return {};
}

// The connection's settings, all before its first read.
Stop Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!rowsum::Register(db)) return {Store::Refusal::Other, "cannot check its rows (no checksum function)"};
    // Until it is known to be ours, nothing folds the log into the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file's lock is taken with the first read and held until the store closes: no other
    // program writes between the game's writes, so none of them waits or fails on a busy file.
    // Set before the first read, so the log's index lives in memory and no -shm file is made.
    if (!Exec(db, "PRAGMA locking_mode=EXCLUSIVE"))
        return {Store::Refusal::Other, std::string("cannot lock (") + sqlite3_errmsg(db) + ")"};
    return {};
}

// WAL with synchronous=NORMAL keeps every committed write across a crash of the process at a fraction
// of the cost of a full sync per write. Switched on before a fresh file gets its table, so a crash while
// creating it leaves an empty database that the next start takes as fresh.
Stop SwitchToLog(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        mode = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        Verdict u = Unreadable(db, rc);
        return {u.refusal, u.what};
    }
    if (mode != "wal") return {Store::Refusal::Other, "cannot switch to write-ahead logging (" + mode + ")"};
    return {};
}

// A fresh file gets its tables, an older one the columns and tables it lacks.
Stop MakeTables(sqlite3* db, const Verdict& v) {
    std::string tables;
    if (v.state == FileState::Fresh)
        tables = std::string(kCreateTable) + "; " + records::kCreateTable;
    else if (v.version == 1)
        tables = std::string(kAddSums) + "; " + records::kCreateTable;
    else
        tables = std::string(kAddSums) + "; " + records::kAddSums;
    std::string init = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(kApplicationId) +
                       "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; " + tables + "; COMMIT";
    if (!Exec(db, init.c_str())) {
        std::string what = std::string("cannot create the store (") + sqlite3_errmsg(db) + ")";
        Exec(db, "ROLLBACK");
        return {Store::Refusal::Other, what};
    }
    return {};
}

}  // namespace

std::string Store::DefaultPath() {
    // Per the XDG convention a relative $XDG_DATA_HOME is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    return base + "/bombo/store.db";
}

std::unique_ptr<Store> Store::Open(const std::string& path, std::string* error, Refusal* refusal) {
    Refusal ignored;
    if (!refusal) refusal = &ignored;
    *refusal = Refusal::None;
    auto fail = [&](Refusal r, const std::string& what) {
        *refusal = r;
        if (error) *error = "store " + path + ": " + what;
        return nullptr;
    };
    bool exists = false;
    if (Stop s = CheckPlace(path, &exists)) return fail(s.refusal, s.what);

    // Another game on the same store is found first, before anything reads the file it is writing.
    std::unique_ptr<StoreLock> lock;
    std::string why;
    switch (StoreLock::Take(path, &lock, &why)) {
        case StoreLock::Outcome::Taken:
            break;
        case StoreLock::Outcome::InUse:
            *refusal = Refusal::InUse;
            if (error) *error = why;
            return nullptr;
        case StoreLock::Outcome::Failed:
            return fail(Refusal::Other, why);
    }
    if (Stop s = CheckSideFiles(path, exists)) return fail(s.refusal, s.what);

    bool hadSide[std::size(kSideFiles)];
    for (size_t i = 0; i < std::size(kSideFiles); ++i) hadSide[i] = Exists(path + kSideFiles[i]);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<Store> store(new Store(path, db, std::move(lock)));
    // Refused: the connection closes without folding its log into the file, and the side files it
    // made go with it.
    auto refuse = [&](Refusal r, std::string what) {
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        store.reset();
        for (size_t i = 0; i < std::size(kSideFiles); ++i)
            if (!hadSide[i]) ::unlink((path + kSideFiles[i]).c_str());
        // A file made just now holds nothing yet.
        if (!exists) ::unlink(path.c_str());
        if (exists && r != Refusal::InUse) what += Kept;
        return fail(r, what);
    };
    if (rc != SQLITE_OK)
        return refuse(Refusal::Other, "cannot open (" + std::string(sqlite3_errmsg(db)) + ")");
    if (Stop s = Configure(db)) return refuse(s.refusal, s.what);
    Verdict v = Inspect(db);
    if (v.state == FileState::Refused) return refuse(v.refusal, v.what);
    if (Stop s = SwitchToLog(db)) return refuse(s.refusal, s.what);
    if (v.state != FileState::Ours)
        if (Stop s = MakeTables(db, v)) return refuse(s.refusal, s.what);

    if (!Exec(db, "PRAGMA synchronous=NORMAL"))
        return refuse(Refusal::Other,
                      std::string("cannot set synchronous mode (") + sqlite3_errmsg(db) + ")");
    if (!store->Prepare(&why)) return refuse(Refusal::Other, why);
    // Ours: a clean close folds the log into the file and removes it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_wal_hook(db, &Committed, nullptr);
    return store;
}

bool Store::SetAside(const std::string& path, std::string* kept, std::string* error) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        *error = "cannot move " + path + " to " + target + " (" + std::strerror(errno) + ")";
        return false;
    }
    // A log or journal belongs to the file it was written for: it goes with it.
    for (const char* side : kSideFiles)
        if (Exists(path + side)) std::rename((path + side).c_str(), (target + side).c_str());
    *kept = target;
    return true;
}

Store::Store(std::string path, sqlite3* db, std::unique_ptr<StoreLock> lock)
    : path_(std::move(path)), db_(db), lock_(std::move(lock)) {}

Store::~Store() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(all_);
    sqlite3_close_v2(db_);
    // The lock goes last, once the file is closed.
    lock_.reset();
}

bool Store::Prepare(std::string* error) {
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT kind, value, sum IS row_sum(key, kind, value) FROM store WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO store(key, kind, value, sum) VALUES(?1, ?2, ?3, row_sum(?1, ?2, ?3)) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value, sum = excluded.sum"},
        {&all_, "SELECT key, kind, value FROM store ORDER BY key"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            *error = std::string("cannot prepare statements (") + sqlite3_errmsg(db_) + ")";
            return false;
        }
    }
    return true;
}

void Store::Read(std::string_view key, Kind wanted, const std::function<void(sqlite3_stmt*)>& onValue) const {
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    std::string problem;
    if (rc == SQLITE_ROW && sqlite3_column_int(select_, 2) == 0) {
        problem = "does not match its checksum (changed behind the game's back); reading the default instead";
    } else if (rc == SQLITE_ROW) {
        Kind stored = RowKind(select_, 0, 1);
        if (stored == wanted) {
            onValue(select_);
        } else {
            problem = std::string("holds ") +
                      (stored == Kind::Unknown ? DescribeRow(select_, 0, 1) : KindName(stored)) +
                      ", read as " + KindName(wanted) + "; reading the default (" +
                      (wanted == Kind::Text ? "\"\"" : "0") + ") instead";
        }
    } else if (rc != SQLITE_DONE) {
        problem = std::string("cannot be read (") + sqlite3_errmsg(db_) + "); reading the default instead";
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (!problem.empty()) WarnOnce(key, problem);
}

void Store::WarnOnce(std::string_view key, const std::string& problem) const {
    if (misreadKeys_.find(key) != misreadKeys_.end()) return;
    misreadKeys_.emplace(key);
    std::cerr << "store " << path_ << ": key " << QuotedExcerpt(key) << " " << problem << "\n";
}

int32_t Store::GetInt(std::string_view key) const {
    int32_t v = 0;
    Read(key, Kind::Int, [&](sqlite3_stmt* s) { v = sqlite3_column_int(s, 1); });
    return v;
}

float Store::GetFloat(std::string_view key) const {
    float v = 0.0f;
    Read(key, Kind::Float, [&](sqlite3_stmt* s) { v = BitsFloat(sqlite3_column_int64(s, 1)); });
    return v;
}

std::string Store::GetString(std::string_view key) const {
    std::string v;
    Read(key, Kind::Text, [&](sqlite3_stmt* s) {
        const unsigned char* t = sqlite3_column_text(s, 1);
        if (t) v.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return v;
}

int64_t Store::writes() const {
    return sqlite3_total_changes64(db_);
}

void Store::Fail(const std::string& what, const std::string& why) {
    failure_ =
        "store " + path_ + ": cannot write " + what + " (" + why +
        "); the game stopped so that nothing more is lost, and the store keeps every write before this one";
    if (onFailure_) onFailure_();
}

std::string Store::Moved() {
    // A removed or replaced file still takes writes through the open handle, into a file no one
    // will ever open again.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return "the file was removed or replaced while the game ran";
    // So does a removed log, and the writes since the last fold would be gone with it at a crash.
    struct stat st;
    const std::string log = path_ + "-wal";
    if (log_.known) {
        if (!Exists(log, &st) || st.st_ino != log_.ino || st.st_dev != log_.dev)
            return "its log " + log + " was removed or replaced while the game ran";
    } else if (Exists(log, &st)) {
        log_ = {true, st.st_dev, st.st_ino};
    }
    return "";
}

void Store::Fold() {
    if (failed()) return;
    const std::string moved = Moved();
    if (!moved.empty()) {
        Fail("the log into the file", moved);
        return;
    }
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail("the log into the file", sqlite3_errmsg(db_));
}

void Store::Write(std::string_view key, Kind kind, const std::function<void(sqlite3_stmt*)>& bindValue) {
    // After a lost write nothing more lands: the file keeps the game as it was up to that write.
    if (failed()) return;
    if (const std::string moved = Moved(); !moved.empty()) {
        Fail("key " + QuotedExcerpt(key), moved);
        return;
    }
    std::string why;
    for (size_t attempt = 0;; ++attempt) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
        bindValue(upsert_);
        // Autocommit: the row is in the log when step returns, so nothing needs flushing later.
        int rc = sqlite3_step(upsert_);
        if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc == SQLITE_DONE) {
            if (!log_.known) Moved();  // notes the log the first write made
            return;
        }
        if (attempt == std::size(kRetryPauseMs)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs[attempt]));
    }
    Fail("key " + QuotedExcerpt(key), why + ", " + std::to_string(std::size(kRetryPauseMs) + 1) + " tries");
}

void Store::SetInt(std::string_view key, int32_t v) {
    Write(key, Kind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, v); });
}

void Store::SetFloat(std::string_view key, float v) {
    Write(key, Kind::Float, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, FloatBits(v)); });
}

void Store::SetString(std::string_view key, std::string_view v) {
    Write(key, Kind::Text, [&](sqlite3_stmt* s) {
        // A non-null pointer even for an empty text, or SQLite would store NULL.
        sqlite3_bind_text(s, 3, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    });
}

std::vector<Store::Entry> Store::All() const {
    std::vector<Entry> entries;
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        Entry e;
        const unsigned char* key = sqlite3_column_text(all_, 0);
        e.key.assign(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(all_, 0)));
        e.kind = RowKind(all_, 1, 2);
        switch (e.kind) {
            case Kind::Int:
                e.value = std::to_string(sqlite3_column_int(all_, 2));
                break;
            case Kind::Float:
                e.value = FloatText(BitsFloat(sqlite3_column_int64(all_, 2)));
                break;
            case Kind::Text:
                e.value.assign(reinterpret_cast<const char*>(sqlite3_column_text(all_, 2)),
                               static_cast<size_t>(sqlite3_column_bytes(all_, 2)));
                break;
            case Kind::Unknown:
                e.value = DescribeRow(all_, 1, 2);
                break;
        }
        entries.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE)
        std::cerr << "store " << path_ << ": cannot list the keys (" << sqlite3_errmsg(db_) << ")\n";
    sqlite3_reset(all_);
    return entries;
}

}  // namespace eng
