// The logs kept beside the key-value table: order, cap, persistence, an older store gaining the
// table, a wrong table refused, and a record that cannot land failing the store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/Store.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TempDir;

// Runs SQL on a file with a plain connection, as another program (or an older build) would.
void Sql(const std::string& path, const std::string& sql) {
    // This connection does not know row_sum(), so a row it changes keeps its old checksum. The
    // ASSERT leaves only this function, not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Gives -1 when a step fails, which matches no version a test expects. The read-only open keeps
// the question from creating or changing the file.
int UserVersion(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    int v = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int(s, 0);
    // The statement must go before the connection, or sqlite3_close would refuse to close. Both
    // calls accept null, so a failure halfway needs no branch of its own.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reports a refusal but still returns the null pointer, so callers assert on it before use.
std::unique_ptr<eng::Store> Open(const std::string& path) {
    std::string error;
    auto store = eng::Store::Open(path, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// The table the first schema version made, as a store of an older build holds it.
constexpr const char* kOlderStore =
    "PRAGMA application_id=1112493378; PRAGMA user_version=1; CREATE TABLE store(key TEXT PRIMARY KEY NOT "
    "NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID; INSERT INTO store VALUES('BolasAnSalido', "
    "0, 7);";

}  // namespace

TEST(Records, NewestFirstTheOldestDroppedPastTheCapAndKeptAcrossAReopen) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    {
        auto store = Open(path);
        ASSERT_TRUE(store);
        // A log that was never written reads as empty and is no failure.
        EXPECT_TRUE(store->Records("partidas", 500).empty());
        // With a cap of 500, appends 501 to 503 push out records 1 to 3, leaving 4 to 503.
        for (int i = 1; i <= 503; ++i) store->Append("partidas", {{"n", std::to_string(i)}, {"b", "x"}}, 500);
        store->Append("otra", {{"n", "only"}}, 500);
    }
    auto store = Open(path);
    ASSERT_TRUE(store);
    // Asks for more than the cap, so the 500 that come back are what the store kept and not what
    // the limit let through.
    const std::vector<eng::Record> all = store->Records("partidas", 1000);
    ASSERT_EQ(all.size(), 500u);
    EXPECT_EQ(all.front().seq, 503);
    EXPECT_EQ(all.front().Get("n"), "503");
    EXPECT_EQ(all.back().Get("n"), "4") << "the three oldest were dropped";
    // The numbers stay unbroken and are not handed out again from 1 after a drop.
    for (size_t i = 1; i < all.size(); ++i) ASSERT_EQ(all[i].seq, all[i - 1].seq - 1);
    ASSERT_EQ(all.front().fields.size(), 2u);
    EXPECT_EQ(all.front().fields[0].name, "b") << "fields come sorted by name";
    EXPECT_EQ(all.front().Get("missing"), "");
    // The limit counts from the newest, so two gives 503 and 502.
    const std::vector<eng::Record> two = store->Records("partidas", 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].Get("n"), "502");
    ASSERT_EQ(store->Records("otra", 10).size(), 1u) << "each log is counted and capped on its own";
}

// Stores of the two older versions, as older builds left them: each opens with its keys and
// records, is brought up to date once, and from then on a row changed behind its back is refused.
TEST(Records, AnOlderStoreOpensWithItsKeysAndGainsTheTableAndChecksums) {
    // The second script runs the first and then raises user_version to 2 and adds the records
    // table with one row, so `records` is the count each file holds before the test appends.
    const struct {
        const char* name;
        std::string sql;
        size_t records;
    } olders[] = {
        {"version 1", kOlderStore, 0},
        {"version 2",
         std::string(kOlderStore) +
             "PRAGMA user_version=2; CREATE TABLE records(log TEXT NOT NULL, seq INTEGER NOT NULL, field "
             "TEXT NOT "
             "NULL, value TEXT NOT NULL, PRIMARY KEY(log, seq, field)) WITHOUT ROWID; INSERT INTO records "
             "VALUES('partidas', 1, 'end', 'closed');",
         1},
    };
    for (const auto& older : olders) {
        SCOPED_TRACE(older.name);
        TempDir dir;
        const std::string path = dir.File("older.db");
        Sql(path, older.sql);
        {
            // The scope closes the store before the version is read through another connection,
            // since an open store keeps others out.
            auto store = Open(path);
            ASSERT_TRUE(store);
            EXPECT_EQ(store->GetInt("BolasAnSalido"), 7);
            EXPECT_EQ(store->Records("partidas", 10).size(), older.records);
            store->Append("partidas", {{"end", "finished"}}, 500);
            EXPECT_FALSE(store->failed()) << store->failure();
        }
        EXPECT_EQ(UserVersion(path), 3);
        {
            auto store = Open(path);
            ASSERT_TRUE(store);
            // The old records plus the one appended: 1 for version 1 and 2 for version 2. This
            // second open also checks the checksums given to the old rows.
            ASSERT_EQ(store->Records("partidas", 10).size(), older.records + 1);
            EXPECT_EQ(store->GetInt("BolasAnSalido"), 7);
        }
        // Changes 7 to 8 and leaves the stored checksum as it was, which is what the next open
        // must notice.
        Sql(path, "UPDATE store SET value = 8 WHERE key = 'BolasAnSalido'");
        std::string error;
        EXPECT_FALSE(eng::Store::Open(path, &error));
        EXPECT_NE(error.find("key \"BolasAnSalido\" does not match its checksum"), std::string::npos)
            << error;
    }
}

TEST(Records, AStoreWithAWrongRecordsTableIsRefusedUntouched) {
    TempDir dir;
    const std::string path = dir.File("wrong.db");
    Sql(path, kOlderStore);
    // The version promises a records table but its columns are different ones, so the upgrade must
    // stop before it writes.
    Sql(path, "PRAGMA user_version=2; CREATE TABLE records(log TEXT, entry TEXT)");
    const std::string before = Bytes(path);
    std::string error;
    eng::Store::Refusal refusal = eng::Store::Refusal::None;
    EXPECT_FALSE(eng::Store::Open(path, &error, &refusal));
    EXPECT_EQ(refusal, eng::Store::Refusal::Damaged);
    EXPECT_NE(error.find("store " + path + ": damaged (table \"records\""), std::string::npos) << error;
    EXPECT_EQ(Bytes(path), before);
}

TEST(Records, ARecordThatCannotLandFailsTheStoreOnce) {
    TempDir dir;
    const std::string path = dir.File("game/store.db");
    auto store = Open(path);
    ASSERT_TRUE(store);
    int hooked = 0;
    store->OnFailure([&] { ++hooked; });
    // Pulls the folder from under the open store. Append still returns normally; the loss shows in
    // failed() and through the hook.
    fs::remove_all(dir.File("game"));
    store->Append("partidas", {{"end", "finished"}}, 500);
    ASSERT_TRUE(store->failed());
    // rfind with position 0 tests that the message starts with this text.
    EXPECT_EQ(store->failure().rfind("store " + path + ": cannot write a record of \"partidas\" (", 0), 0u)
        << store->failure();
    // A second append on a failed store must not run the hook again.
    store->Append("partidas", {{"end", "finished"}}, 500);
    EXPECT_EQ(hooked, 1);
}
