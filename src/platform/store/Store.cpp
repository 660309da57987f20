#include "platform/store/Store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace eng {
namespace {

// Marks the file as ours in the SQLite header ("BOMB"), so a foreign database is never mistaken for one.
constexpr int32_t kApplicationId = 0x424F4D42;
constexpr int32_t kSchemaVersion = 1;

// The value column has no declared type: no affinity, so a text such as "007" is kept as written.
constexpr const char* kCreateTable =
    "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

// Another instance of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 500;

const char* KindName(Store::Kind kind) {
    switch (kind) {
        case Store::Kind::Int:
            return "an integer";
        case Store::Kind::Float:
            return "a float";
        case Store::Kind::Text:
            return "a text";
    }
    return "an unknown kind";
}

bool ValidKind(int64_t k) {
    return k >= 0 && k <= 2;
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

// Shortest decimal that reads back as the same float.
std::string FloatText(float v) {
    char buf[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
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

enum class FileState { Fresh, Ours, Refused };

// Reads the file's marks and schema without writing anything. Refused sets *what.
FileState Inspect(sqlite3* db, std::string* what) {
    int rc;
    int64_t objects = SingleInt(db, "SELECT count(*) FROM sqlite_schema", &rc);
    if (rc == SQLITE_NOTADB) {
        *what = "not a store of this game (not a database file)";
        return FileState::Refused;
    }
    if (rc == SQLITE_READONLY_ROLLBACK) {
        *what = "not opened: it holds another program's unfinished transaction (hot journal)";
        return FileState::Refused;
    }
    if (rc != SQLITE_OK) {
        *what = std::string("cannot read (") + sqlite3_errmsg(db) + ")";
        return FileState::Refused;
    }
    int64_t appId = SingleInt(db, "PRAGMA application_id", &rc);
    int64_t version = rc == SQLITE_OK ? SingleInt(db, "PRAGMA user_version", &rc) : 0;
    if (rc != SQLITE_OK) {
        *what = std::string("cannot read (") + sqlite3_errmsg(db) + ")";
        return FileState::Refused;
    }
    if (appId == 0 && version == 0 && objects == 0) return FileState::Fresh;
    if (appId != kApplicationId) {
        *what = "not a store of this game (unknown database)";
        return FileState::Refused;
    }
    if (version != kSchemaVersion) {
        *what = "store of schema version " + std::to_string(version) + ", this game reads version " +
                std::to_string(kSchemaVersion);
        return FileState::Refused;
    }

    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};
    sqlite3_stmt* stmt = nullptr;
    bool shapeOk =
        sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('store') ORDER BY cid", -1,
                           &stmt, nullptr) == SQLITE_OK;
    size_t n = 0;
    while (shapeOk && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(stmt, col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        shapeOk = n < std::size(kExpected) && text(0) == kExpected[n].name && text(1) == kExpected[n].type &&
                  sqlite3_column_int(stmt, 2) == kExpected[n].pk;
        ++n;
    }
    if (shapeOk && rc != SQLITE_DONE) {
        *what = std::string("cannot read (") + sqlite3_errmsg(db) + ")";
        sqlite3_finalize(stmt);
        return FileState::Refused;
    }
    sqlite3_finalize(stmt);
    if (!shapeOk || n != std::size(kExpected)) {
        *what = "damaged store (table \"store\" is missing or has the wrong columns)";
        return FileState::Refused;
    }
    return FileState::Ours;
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Close(sqlite3* db) {
    sqlite3_close_v2(db);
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

std::unique_ptr<Store> Store::Open(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "store " + path + ": " + what;
        return nullptr;
    };

    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create folder " + folder.string() + " (" + ec.message() + ")");
    }

    struct stat st;
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail("cannot open (it is a folder)");

    std::string what;
    if (exists && st.st_size > 0) {
        // Look at an existing file read-only first: a read-write connection could roll back a foreign
        // database's hot journal, which would change a file that is not ours.
        sqlite3* probe = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr);
        if (probe) sqlite3_extended_result_codes(probe, 1);
        if (rc != SQLITE_OK) {
            std::string msg = probe ? sqlite3_errmsg(probe) : sqlite3_errstr(rc);
            Close(probe);
            return fail("cannot open (" + msg + ")");
        }
        FileState state = Inspect(probe, &what);
        Close(probe);
        if (state == FileState::Refused) return fail(what);
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        Close(db);
        return fail("cannot open (" + msg + ")");
    }
    std::unique_ptr<Store> store(new Store(path, db));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);

    FileState state = Inspect(db, &what);
    if (state == FileState::Refused) return fail(what);

    // WAL with synchronous=NORMAL keeps every committed write across a crash of the process at a fraction
    // of the cost of a full sync per write. Switched on before a fresh file gets its table, so a crash while
    // creating it leaves an empty database that the next start takes as fresh.
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        mode = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(stmt);
    if (mode != "wal") {
        return fail(std::string("cannot switch to write-ahead logging (") + sqlite3_errmsg(db) + ")");
    }

    if (state == FileState::Fresh) {
        // Looked at again under the write lock: another instance may have created the store meanwhile.
        if (!Exec(db, "BEGIN IMMEDIATE")) {
            return fail(std::string("cannot create the store (") + sqlite3_errmsg(db) + ")");
        }
        state = Inspect(db, &what);
        std::string init = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                           "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; " + kCreateTable;
        if (state == FileState::Fresh && !Exec(db, init.c_str())) {
            what = std::string("cannot create the store (") + sqlite3_errmsg(db) + ")";
            state = FileState::Refused;
        }
        if (state == FileState::Refused || !Exec(db, "COMMIT")) {
            if (state != FileState::Refused)
                what = std::string("cannot create the store (") + sqlite3_errmsg(db) + ")";
            Exec(db, "ROLLBACK");
            return fail(what);
        }
    }

    if (!Exec(db, "PRAGMA synchronous=NORMAL")) {
        return fail(std::string("cannot set synchronous mode (") + sqlite3_errmsg(db) + ")");
    }
    if (!store->Prepare(&what)) return fail(what);
    return store;
}

Store::Store(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

Store::~Store() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(all_);
    Close(db_);
}

bool Store::Prepare(std::string* error) {
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT kind, value FROM store WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO store(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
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
    if (rc == SQLITE_ROW) {
        int64_t kind = sqlite3_column_int64(select_, 0);
        if (kind == static_cast<int64_t>(wanted)) {
            onValue(select_);
        } else {
            problem = std::string("holds ") +
                      (ValidKind(kind) ? KindName(static_cast<Kind>(kind)) : "an unknown kind") +
                      ", read as " + KindName(wanted) + "; reading zero";
        }
    } else if (rc != SQLITE_DONE) {
        problem = std::string("cannot be read (") + sqlite3_errmsg(db_) + "); reading zero";
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (!problem.empty() && misreadKeys_.find(key) == misreadKeys_.end()) {
        misreadKeys_.emplace(key);
        std::cerr << "store " << path_ << ": key \"" << key << "\" " << problem << "\n";
    }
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

void Store::Write(std::string_view key, Kind kind, const std::function<void(sqlite3_stmt*)>& bindValue) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    bindValue(upsert_);
    // Autocommit: the row is in the log when step returns, so nothing needs flushing later.
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        std::cerr << "store " << path_ << ": cannot write key \"" << key << "\" (" << sqlite3_errmsg(db_)
                  << "); the value is lost\n";
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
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
        int64_t kind = sqlite3_column_int64(all_, 1);
        e.kind = ValidKind(kind) ? static_cast<Kind>(kind) : Kind::Text;
        switch (e.kind) {
            case Kind::Int:
                e.value = std::to_string(sqlite3_column_int(all_, 2));
                break;
            case Kind::Float:
                e.value = FloatText(BitsFloat(sqlite3_column_int64(all_, 2)));
                break;
            case Kind::Text: {
                const unsigned char* t = sqlite3_column_text(all_, 2);
                if (t)
                    e.value.assign(reinterpret_cast<const char*>(t),
                                   static_cast<size_t>(sqlite3_column_bytes(all_, 2)));
                break;
            }
        }
        entries.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE)
        std::cerr << "store " << path_ << ": cannot list the keys (" << sqlite3_errmsg(db_) << ")\n";
    sqlite3_reset(all_);
    return entries;
}

}  // namespace eng
