#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Records.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class StoreLock;

// The game's persistent key-value store: one SQLite file holding integers, floats and texts by key.
// Every write is committed before it returns; an absent key reads as zero. One game at a time uses a
// store, and a store that is damaged, locked or read-only is refused untouched.
class Store {
public:
    // Why a file was refused: only a file that cannot be read as a store is worth setting aside for
    // a fresh one; a store in use or read-only is fine where it is.
    enum class Refusal { None, Damaged, InUse, ReadOnly, Other };

    // Opens or creates the store file. On failure returns nullptr and sets *error to a message that
    // names the file and what is wrong, and *refusal to its cause. A refused file is left exactly as
    // it was, with no side file of ours beside it.
    static std::unique_ptr<Store> Open(const std::string& path, std::string* error,
                                       Refusal* refusal = nullptr);
    // $XDG_DATA_HOME/bombo/store.db, else $HOME/.local/share/bombo/store.db.
    static std::string DefaultPath();
    // Moves a refused file (and any side files of its own) beside itself under a dated name, so a
    // fresh store can start at its path and nothing is lost; *kept is the new name.
    static bool SetAside(const std::string& path, std::string* kept, std::string* error);

    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    // A write that cannot land after a few tries, or that would land in a file no longer at the
    // store's path, fails the store: failure() says why, the hook set with OnFailure runs once, and
    // every later write is refused, so the file never keeps a game with a hole in it.
    void SetInt(std::string_view key, int32_t v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);

    // Adds a record at the end of a log, keeping its newest `keep`; committed before it returns,
    // retried and failing the store as a key's write does.
    void Append(std::string_view log, const std::vector<Field>& fields, int keep);
    // The newest `limit` records of a log, newest first; on a failed read, what was read and a
    // message in *error (on stderr without one).
    std::vector<Record> Records(std::string_view log, int limit, std::string* error = nullptr) const;

    // Folds the log into the file and cuts it to nothing, so a log lost beside a running game
    // takes nothing with it. The store also folds by itself every few dozen pages; the game folds
    // at the moments that matter (a pour, a game's end). A fold that fails fails the store.
    void Fold();

    // Rows this store has written since it opened: a reader that keeps what it read can tell, by a
    // change of this count, that it must read again.
    int64_t writes() const;

    // Says once, on stderr, what is wrong with a key's stored value ("holds 7, ..."); later reads
    // of the same key stay quiet, so a per-frame read does not flood the terminal.
    void WarnOnce(std::string_view key, const std::string& problem) const;

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    void OnFailure(std::function<void()> hook) { onFailure_ = std::move(hook); }

    // Unknown: a row no kind reads (a kind number out of range, or a value not of its kind); its
    // value then describes what is stored.
    enum class Kind { Int, Float, Text, Unknown };
    struct Entry {
        std::string key;
        Kind kind;
        std::string value;  // decimal for numbers (floats in the shortest form that reads back exactly)
    };
    std::vector<Entry> All() const;  // sorted by key

    const std::string& path() const { return path_; }

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

private:
    Store(std::string path, sqlite3* db, std::unique_ptr<StoreLock> lock);
    bool Prepare(std::string* error);
    // Runs the lookup of key; calls onValue with the statement positioned on its row when the key is
    // stored with the wanted kind.
    void Read(std::string_view key, Kind wanted, const std::function<void(sqlite3_stmt*)>& onValue) const;
    void Write(std::string_view key, Kind kind, const std::function<void(sqlite3_stmt*)>& bindValue);
    void Fail(const std::string& what, const std::string& why);  // what: the key or record
    // "" while the file and its log are the ones the store opened; else what happened to them.
    std::string Moved();

    std::string path_;
    sqlite3* db_;
    std::unique_ptr<StoreLock> lock_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    struct LogFile {
        bool known = false;  // the log exists once a first write made it
        dev_t dev = 0;
        ino_t ino = 0;
    } log_;
    std::string failure_;
    std::function<void()> onFailure_;
    // Keys whose bad read (wrong kind, failed read) was reported, so a per-frame read does not flood stderr.
    mutable std::set<std::string, std::less<>> misreadKeys_;
};

}  // namespace eng
