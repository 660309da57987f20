/*
 * Checks the whole text against a strict grammar, moving one index along it, and only then lets
 * strtod convert it, so strtod's looser forms do not get in.
 */
#include "app/Decimal.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

bool ParseDecimal(std::string_view text, double* out) {
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    size_t whole = digits();
    size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digits();
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "-." does not.
    if (whole + fraction == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    if (i != text.size()) return false;
    const double d = std::strtod(std::string(text).c_str(), nullptr);
    // Refuses overflow, as in 1e999, leaving *out untouched.
    if (!std::isfinite(d)) return false;
    *out = d;
    return true;
}

}  // namespace app
