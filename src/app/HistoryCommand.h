#pragma once
#include <iosfwd>
#include <string>

namespace app {

// `bombo --history --csv`: prints the games kept in the store at `storePath` (empty: the user's)
// as CSV, newest first. Returns the exit status; a store that is missing or refused is named in `err`.
int PrintHistory(const std::string& storePath, std::ostream& out, std::ostream& err);

}  // namespace app
