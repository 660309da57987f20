#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The game's persistent key-value store: one SQLite file holding integers, floats and texts by key.
// Every write is committed before it returns; an absent key reads as zero.
class Store {
public:
    // Opens or creates the store file. On failure returns nullptr and sets *error to a message that
    // names the file and what is wrong. A file that is not a store of this game is left untouched.
    static std::unique_ptr<Store> Open(const std::string& path, std::string* error);
    // $XDG_DATA_HOME/bombo/store.db, else $HOME/.local/share/bombo/store.db.
    static std::string DefaultPath();

    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    void SetInt(std::string_view key, int32_t v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);

    enum class Kind { Int, Float, Text };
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
    Store(std::string path, sqlite3* db);
    bool Prepare(std::string* error);
    // Runs the lookup of key; calls onValue with the statement positioned on its row when the key is
    // stored with the wanted kind.
    void Read(std::string_view key, Kind wanted, const std::function<void(sqlite3_stmt*)>& onValue) const;
    void Write(std::string_view key, Kind kind, const std::function<void(sqlite3_stmt*)>& bindValue);

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    // Keys whose bad read (wrong kind, failed read) was reported, so a per-frame read does not flood stderr.
    mutable std::set<std::string, std::less<>> misreadKeys_;
};

}  // namespace eng
