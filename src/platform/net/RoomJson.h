#pragma once
// The room's JSON: a strict reader for what phones send (bounded in depth, valid UTF-8 only) and a
// writer for what the game sends them, whose strings are always escaped.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class RoomJsonReader;

class RoomJson {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // The value `text` holds; nothing, with the reason and the byte where it went wrong in *why,
    // for text that is not one JSON value.
    static std::optional<RoomJson> Parse(std::string_view text, std::string* why);
    // `s` as a JSON string, quotes included: control characters, quotes, backslashes and the
    // characters HTML gives meaning to escaped; bytes that are not UTF-8 become U+FFFD.
    static std::string Quote(std::string_view s);

    Kind kind() const { return kind_; }
    bool boolean() const { return boolean_; }
    double number() const { return number_; }
    const std::string& string() const { return string_; }
    const std::vector<RoomJson>& items() const { return items_; }
    // A member of an object; nothing when absent or when this is not an object.
    const RoomJson* Find(const std::string& key) const;

    // An object written member by member: `RoomJson::Writer().Add("type", "ball").Add("n", 17).Text()`.
    class Writer {
    public:
        Writer& Add(std::string_view key, std::string_view value);
        Writer& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
        Writer& Add(std::string_view key, std::int64_t value);
        Writer& Add(std::string_view key, int value) { return Add(key, static_cast<std::int64_t>(value)); }
        Writer& Add(std::string_view key, bool value);
        // `json` must already be JSON (an array or object another writer made).
        Writer& AddRaw(std::string_view key, std::string_view json);
        std::string Text() const { return text_ + "}"; }

    private:
        void Key(std::string_view key);
        std::string text_ = "{";
    };

private:
    friend class RoomJsonReader;
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<RoomJson> items_;              // an array's items
    std::map<std::string, RoomJson> members_;  // an object's members
};

}  // namespace eng
