#pragma once
// The one way the command line and scripts read a number: plain decimal digits, an optional '-',
// fraction and exponent; no '+', spaces, hexadecimal, "inf" or "nan".
#include <string_view>

namespace app {

bool ParseDecimal(std::string_view text, double* out);

}  // namespace app
