/*
 * Formats floats and raw bytes as text for dumps and messages. FloatText tries growing precisions
 * until the text reads back as the same value; both excerpt functions go through Slice, which
 * differs between them only in quoting.
 */
#include "platform/store/ValueText.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// Length of the well-formed UTF-8 sequence of two to four bytes at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // 0xc0 and 0xc1 could start only overlong forms of ASCII, and leads above 0xf4 would pass
    // U+10FFFF, so they give 0, as does a stray continuation byte.
    std::size_t n = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    return n;
}

// The limit is tested on the output before each step, so an escape or a multi-byte character is
// not split and the result can run slightly over: with max 80 and 79 bytes written, a newline
// still adds its four-character escape, making 83. Quotes and the size note come on top.
std::string Slice(std::string_view text, std::size_t max, bool quoted) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && out.size() < max) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (quoted && (c == '"' || c == '\\')) {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
            ++i;
        }
    }
    // Quotes go on before the size note, so the note stays outside them and cannot be taken for
    // input.
    if (quoted) out = "\"" + out + "\"";
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace

std::string FloatText(float v) {
    char buf[32];
    // Nine significant digits are enough for any float, so the loop ends with an exact text. 0.1f
    // stops at 6 digits as 0.1, while 1.0f/3 needs 8: 0.33333334. NaN equals nothing, so it runs
    // through all four precisions and keeps the last text.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

std::string Excerpt(std::string_view text, std::size_t max) {
    return Slice(text, max, false);
}

std::string QuotedExcerpt(std::string_view text, std::size_t max) {
    return Slice(text, max, true);
}

}  // namespace eng
