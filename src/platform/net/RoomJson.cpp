/*
 * Reads JSON text strictly into a tree of RoomJson values and writes JSON with its strings
 * escaped. The reader moves one cursor, i_, over the text: each parsing method starts at the
 * cursor and leaves it just past what it accepted, or records an error and returns false, which
 * stops the whole parse. Arrays and objects come back through Value for what they hold, one level
 * deeper. The reader and Quote share Utf8Length, so both take the same bytes for valid UTF-8.
 */
#include "platform/net/RoomJson.h"

#include <cmath>
#include <cstdlib>

namespace eng {

namespace {

// Bounds the recursion, and so the stack a hostile or broken text can use. The outermost value has
// depth 0, so a value inside 16 arrays is read and one inside 17 is refused.
constexpr int kMaxDepth = 16;

// Takes a code point up to U+10FFFF that is not a surrogate, which Escape has made sure of. The
// lead byte holds the top bits and each byte after it six more: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of the UTF-8 sequence at s[i], 0 when it is not a well-formed one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t Utf8Length(std::string_view s, std::size_t i, std::uint32_t* cp) {
    // Unchecked: b(0) needs i inside the text, which both callers' loops ensure.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    std::size_t n = 0;
    std::uint32_t v = 0, min = 0;
    if (c < 0x80) return *cp = c, 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, v = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, v = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, v = c & 0x07, min = 0x10000;
    else
        return 0;
    // Must come before the loop, which would otherwise read past a text that ends in the middle of
    // a sequence.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        v = (v << 6) | (b(k) & 0x3F);
    }
    // min is the smallest value that needs n bytes, which is how overlong forms show: C0 AF
    // decodes to 2F, below 0x80, and is refused.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return n;
}

}  // namespace

// Recursive descent over the text, failing at the first byte that breaks the grammar.
class RoomJsonReader {
public:
    explicit RoomJsonReader(std::string_view text) : s_(text) {}

    // Takes exactly one value with white space around it. For "1 2" the value ends at byte 1 and
    // the leftover is reported at byte 2.
    std::optional<RoomJson> Document(std::string* why) {
        RoomJson v;
        Space();
        if (Value(v, 0)) {
            Space();
            if (i_ == s_.size()) return v;
            Fail("text after the value");
        }
        *why = error_ + " at byte " + std::to_string(i_);
        return std::nullopt;
    }

private:
    // Keeps the first reason given and returns false, so that callers can return it directly. The
    // cursor is left where parsing stopped, and Document reports that position.
    bool Fail(const char* what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // substr cuts itself short at the end of the text, so an unfinished "tru" compares unequal
    // instead of reading beyond it.
    bool Word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return Fail("not a JSON value");
        i_ += w.size();
        return true;
    }
    bool Value(RoomJson& v, int depth) {
        if (depth > kMaxDepth) return Fail("nested too deep");
        if (i_ >= s_.size()) return Fail("the text ends before a value");
        switch (s_[i_]) {
            case '{':
                return Object(v, depth);
            case '[':
                return Array(v, depth);
            case '"':
                v.kind_ = RoomJson::Kind::String;
                return String(v.string_);
            case 't':
            case 'f':
                v.kind_ = RoomJson::Kind::Bool;
                v.boolean_ = s_[i_] == 't';
                return Word(v.boolean_ ? "true" : "false");
            case 'n':
                // No kind to set: each value handed in is newly made, and a new RoomJson is Null.
                return Word("null");
            default:
                // Any other character is tried as a number, and Number refuses those that cannot
                // start one.
                v.kind_ = RoomJson::Kind::Number;
                return Number(v.number_);
        }
    }
    bool Object(RoomJson& v, int depth) {
        v.kind_ = RoomJson::Kind::Object;
        ++i_;
        Space();
        // The empty object is settled here because the loop insists on a key. That is also why
        // {"a":1,} fails: after a comma a key must follow.
        if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
        for (;;) {
            std::string key;
            Space();
            if (i_ >= s_.size() || s_[i_] != '"') return Fail("an object's key is not a string");
            if (!String(key)) return false;
            Space();
            if (i_ >= s_.size() || s_[i_] != ':') return Fail("no colon after an object's key");
            ++i_;
            Space();
            RoomJson member;
            if (!Value(member, depth + 1)) return false;
            if (!v.members_.emplace(std::move(key), std::move(member)).second)
                return Fail("a key given twice");
            Space();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
            return Fail("an object not closed");
        }
    }
    bool Array(RoomJson& v, int depth) {
        v.kind_ = RoomJson::Kind::Array;
        ++i_;
        Space();
        if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
        for (;;) {
            Space();
            // The item is read in place. The reference stays good during the call because nested
            // values grow their own items_, never this one.
            v.items_.emplace_back();
            if (!Value(v.items_.back(), depth + 1)) return false;
            Space();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
            return Fail("an array not closed");
        }
    }
    bool Hex4(std::uint32_t* out) {
        if (i_ + 4 > s_.size()) return Fail("a short \\u escape");
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return Fail("a \\u escape that is not hexadecimal");
        }
        *out = v;
        return true;
    }
    // Starts just after the backslash and appends the decoded character to out.
    bool Escape(std::string& out) {
        if (i_ >= s_.size()) return Fail("a string not closed");
        const char c = s_[i_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return Fail("an unknown escape");
        }
        std::uint32_t cp = 0;
        if (!Hex4(&cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a lone low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (s_.substr(i_, 2) != "\\u") return Fail("a lone high surrogate");
            i_ += 2;
            if (!Hex4(&low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone high surrogate");
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        return true;
    }
    // Starts on the opening quote, which the callers have checked, and ends past the closing one.
    bool String(std::string& out) {
        ++i_;
        while (i_ < s_.size()) {
            // Unsigned, because where char is signed a byte from 0x80 up would be negative and be
            // taken for a control character below.
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') return ++i_, true;
            if (c == '\\') {
                ++i_;
                if (!Escape(out)) return false;
                continue;
            }
            if (c < 0x20) return Fail("a control character in a string");
            std::uint32_t cp = 0;
            const std::size_t n = Utf8Length(s_, i_, &cp);
            if (n == 0) return Fail("a string that is not UTF-8");
            out.append(s_.substr(i_, n));
            i_ += n;
        }
        return Fail("a string not closed");
    }
    bool Digits() {
        const std::size_t from = i_;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        return i_ > from;
    }
    bool Number(double& out) {
        const std::size_t from = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        // A leading zero stands alone, as JSON demands: for "012" the number ends after the 0, and
        // the caller then trips over the "12".
        if (i_ < s_.size() && s_[i_] == '0')
            ++i_;
        else if (!Digits())
            return Fail("not a JSON value");
        // The comma steps past the point first and then asks for at least one digit, so "1."
        // fails.
        if (i_ < s_.size() && s_[i_] == '.' && (++i_, !Digits()))
            return Fail("a number without digits after its point");
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!Digits()) return Fail("a number without digits in its exponent");
        }
        // strtod needs a terminated string, which a view into the text does not give, hence the
        // copy.
        out = std::strtod(std::string(s_.substr(from, i_ - from)).c_str(), nullptr);
        // A number beyond a double's range, such as 1e999, comes back from strtod as infinity.
        if (!std::isfinite(out)) return Fail("a number too large");
        return true;
    }

    // Only a view: the caller's text must stay alive until Document returns.
    std::string_view s_;
    std::size_t i_ = 0;
    std::string error_;
};

std::optional<RoomJson> RoomJson::Parse(std::string_view text, std::string* why) {
    return RoomJsonReader(text).Document(why);
}

// Values of other kinds have no members, so they need no check of their own. The pointer leads
// into this value and must not be used after it is gone.
const RoomJson* RoomJson::Find(const std::string& key) const {
    const auto it = members_.find(key);
    return it == members_.end() ? nullptr : &it->second;
}

std::string RoomJson::Quote(std::string_view s) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            std::uint32_t cp = 0;
            const std::size_t n = Utf8Length(s, i, &cp);
            if (n == 0) {
                // Only one byte is skipped, so that a good character right after a bad byte is
                // kept. A sequence cut off after E2 82 gives two replacement characters.
                out += "\xEF\xBF\xBD";
                ++i;
                continue;
            }
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        ++i;
    }
    return out + "\"";
}

void RoomJson::Writer::Key(std::string_view key) {
    // The text starts as "{", so a length above 1 means a member is already there and needs a
    // comma after it.
    if (text_.size() > 1) text_ += ',';
    text_ += Quote(key);
    text_ += ':';
}

RoomJson::Writer& RoomJson::Writer::Add(std::string_view key, std::string_view value) {
    Key(key);
    text_ += Quote(value);
    return *this;
}

RoomJson::Writer& RoomJson::Writer::Add(std::string_view key, std::int64_t value) {
    Key(key);
    text_ += std::to_string(value);
    return *this;
}

RoomJson::Writer& RoomJson::Writer::Add(std::string_view key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
}

RoomJson::Writer& RoomJson::Writer::AddRaw(std::string_view key, std::string_view json) {
    Key(key);
    text_ += json;
    return *this;
}

}  // namespace eng
