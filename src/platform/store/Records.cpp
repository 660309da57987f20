/*
 * Adds records to named logs in the store's database and reads back the newest ones. A record is
 * one row per field under a shared sequence number; numbering it, inserting it and deleting the
 * oldest rows form one transaction, tried again from the start when it fails. Reading gathers
 * neighbouring rows into records and drops those with a wrong checksum. Both need row_sum()
 * registered on the connection first, and a write that fails for good goes to Store::Fail.
 */
#include "platform/store/Records.h"

#include <sqlite3.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "platform/store/Store.h"
#include "platform/store/ValueText.h"

namespace eng {

namespace {

// A record is committed whole or not at all; one that fails is tried again after these pauses.
constexpr int kPauseMs[] = {10, 40, 150};

std::string Text(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s, col)))
             : std::string();
}

// A statement prepared for one call and finalized with it: logs are written once per game and
// read only when asked for, so nothing is kept prepared between calls.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return s_; }
    void Text(int i, std::string_view v) const {
        // SQLite copies the bytes, so the view may die before Step. An empty view can hold a null
        // pointer, which would bind NULL and break the column's NOT NULL rule.
        sqlite3_bind_text(s_, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void Int(int i, int64_t v) const { sqlite3_bind_int64(s_, i, v); }
    int Step() const { return sqlite3_step(s_); }

private:
    sqlite3_stmt* s_ = nullptr;
    int rc_;
};

// One try at adding the record: "" when it landed, else SQLite's word for why not.
std::string AppendOnce(sqlite3* db, std::string_view log, const std::vector<Field>& fields, int keep) {
    auto error = [&] { return std::string(sqlite3_errmsg(db)); };
    // Takes the write lock before the highest number is read, so no other writer can pick the same
    // one.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return error();
    std::string why;
    {
        // MAX over a log with no rows is NULL, so its first record gets 0 + 1 = 1.
        Statement next(db, "SELECT COALESCE(MAX(seq), 0) + 1 FROM records WHERE log = ?1");
        Statement insert(db,
                         "INSERT INTO records(log, seq, field, value, sum) "
                         "VALUES(?1, ?2, ?3, ?4, row_sum(?1, ?2, ?3, ?4))");
        Statement trim(db, "DELETE FROM records WHERE log = ?1 AND seq <= ?2");
        int64_t seq = 0;
        if (next.ok() && insert.ok() && trim.ok()) {
            next.Text(1, log);
            if (next.Step() == SQLITE_ROW) seq = sqlite3_column_int64(next.get(), 0);
        }
        bool ok = seq > 0;
        for (size_t i = 0; ok && i < fields.size(); ++i) {
            // A stepped statement takes new bindings only after a reset. A name given twice in one
            // record breaks the primary key, so the whole record fails.
            sqlite3_reset(insert.get());
            insert.Text(1, log);
            insert.Int(2, seq);
            insert.Text(3, fields[i].name);
            insert.Text(4, fields[i].value);
            ok = insert.Step() == SQLITE_DONE;
        }
        if (ok) {
            trim.Text(1, log);
            // With seq 12 and keep 10 this deletes up to 2 and leaves 3 to 12.
            trim.Int(2, seq - keep);
            ok = trim.Step() == SQLITE_DONE;
        }
        if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) why = error();
    }
    // Without this a failed try could leave its transaction open, and the next BEGIN would fail.
    if (!why.empty()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return why;
}

}  // namespace

const std::string& Record::Get(std::string_view name) const {
    static const std::string kNone;
    for (const Field& f : fields)
        if (f.name == name) return f.value;
    return kNone;
}

namespace records {

// CheckShape lists these same columns in the same order, so the two must change together.
const char* const kCreateTable =
    "CREATE TABLE records(log TEXT NOT NULL, seq INTEGER NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL, "
    "sum INTEGER, PRIMARY KEY(log, seq, field)) WITHOUT ROWID";
const char* const kAddSums =
    "ALTER TABLE records ADD COLUMN sum INTEGER; UPDATE records SET sum = row_sum(log, seq, field, value)";

// Walks the real columns beside the expected ones. A missing table yields no rows, so n stays 0
// and fails the final count, as too few columns do.
std::string CheckShape(sqlite3* db, bool summed) {
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    constexpr Column kExpected[] = {{"log", "TEXT", 1},
                                    {"seq", "INTEGER", 2},
                                    {"field", "TEXT", 3},
                                    {"value", "TEXT", 0},
                                    {"sum", "INTEGER", 0}};
    const size_t columns = summed ? 5 : 4;
    Statement info(db, "SELECT name, type, pk FROM pragma_table_info('records') ORDER BY cid");
    size_t n = 0;
    bool same = info.ok();
    while (same && info.Step() == SQLITE_ROW) {
        same = n < columns && Text(info.get(), 0) == kExpected[n].name &&
               Text(info.get(), 1) == kExpected[n].type &&
               sqlite3_column_int(info.get(), 2) == kExpected[n].pk;
        ++n;
    }
    if (same && n == columns) return "";
    return "damaged (table \"records\" is missing or has the wrong columns)";
}

}  // namespace records

void Store::Append(std::string_view log, const std::vector<Field>& fields, int keep) {
    const std::string what = "a record of " + QuotedExcerpt(log);
    if (failed()) return;
    if (const std::string moved = Moved(); !moved.empty()) {
        Fail(what, moved);
        return;
    }
    std::string why;
    for (size_t attempt = 0;; ++attempt) {
        // A keep of 0 would trim up to seq itself and delete the record just added, so at least
        // one is kept.
        why = AppendOnce(db_, log, fields, keep < 1 ? 1 : keep);
        if (why.empty()) return;
        // Three pauses make four tries: attempts 0 to 2 sleep 10, 40 and 150 ms on the calling
        // thread, and attempt 3 gives up.
        if (attempt == std::size(kPauseMs)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs[attempt]));
    }
    Fail(what, why + ", " + std::to_string(std::size(kPauseMs) + 1) + " tries");
}

// Returns the newest first; the descending order also keeps a record's rows together, which the
// grouping by out.back() relies on. The limit counts back from the highest number: with 12 and a
// limit of 5 it reads 8 to 12, and a record left out is not replaced by an older one.
std::vector<Record> Store::Records(std::string_view log, int limit, std::string* error) const {
    std::vector<Record> out;
    std::vector<int64_t> unsummed;
    // IS gives 0 rather than NULL for an empty sum, so a row without a checksum counts as changed.
    Statement read(
        db_,
        "SELECT seq, field, value, sum IS row_sum(log, seq, field, value) FROM records WHERE log = ?1 AND "
        "seq > "
        "(SELECT COALESCE(MAX(seq), 0) FROM records WHERE log = ?1) - ?2 ORDER BY seq DESC, field");
    int rc = SQLITE_ERROR;
    if (read.ok()) {
        read.Text(1, log);
        read.Int(2, limit);
        // A record with a field changed behind the game's back is left out whole, and told.
        int64_t skipping = 0;
        while ((rc = read.Step()) == SQLITE_ROW) {
            const int64_t seq = sqlite3_column_int64(read.get(), 0);
            if (seq == skipping) continue;
            if (sqlite3_column_int(read.get(), 3) == 0) {
                // Good fields may have come before the bad one, so the partly built record is
                // taken back out.
                if (!out.empty() && out.back().seq == seq) out.pop_back();
                skipping = seq;
                unsummed.push_back(seq);
                continue;
            }
            if (out.empty() || out.back().seq != seq) out.push_back({seq, {}});
            out.back().fields.push_back({Text(read.get(), 1), Text(read.get(), 2)});
        }
    }
    std::string why;
    // A failed read, or a statement that never prepared, is told ahead of a checksum mismatch;
    // records gathered before it are still returned.
    if (rc != SQLITE_DONE)
        why = "store " + path_ + ": cannot read the records of " + QuotedExcerpt(log) + " (" +
              sqlite3_errmsg(db_) + ")";
    else if (!unsummed.empty())
        why = "store " + path_ + ": record " + std::to_string(unsummed.front()) + " of " +
              QuotedExcerpt(log) + " does not match its checksum" +
              (unsummed.size() > 1 ? " (and " + std::to_string(unsummed.size() - 1) + " more)" : "") +
              "; left out";
    // On success *error keeps its old text, so a caller that tests it must clear it first.
    if (!why.empty()) {
        if (error)
            *error = why;
        else
            std::cerr << why << "\n";
    }
    return out;
}

}  // namespace eng
