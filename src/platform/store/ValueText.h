#pragma once
// How values and inputs are written in dumps and messages.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// The shortest decimal that reads back as the same float.
std::string FloatText(float v);

// A slice of an input for a message: control bytes and bytes that are not UTF-8 escaped as \xNN,
// and anything past about `max` bytes cut, with the full size noted, so a huge or binary input
// never floods the terminal.
std::string Excerpt(std::string_view text, std::size_t max = 80);
// The same slice in double quotes, with its quotes and backslashes escaped.
std::string QuotedExcerpt(std::string_view text, std::size_t max = 80);

}  // namespace eng
