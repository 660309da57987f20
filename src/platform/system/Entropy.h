#pragma once
// Bytes from the operating system's entropy: what a game's seed is drawn from, so that nobody,
// the host included, can tell or pick it beforehand.
#include <cstddef>
#include <string>

namespace eng {

// Fills `out` with `n` unpredictable bytes; false, with *error saying why, when the system has none.
bool Entropy(void* out, std::size_t n, std::string* error);

}  // namespace eng
