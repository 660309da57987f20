#pragma once
#include <iosfwd>
#include <string>

#include "state/Historial.h"

namespace app {

// `bombo --history --csv`: prints the games kept in the store at `storePath` (empty: the user's)
// as CSV, newest first. Returns the exit status; a store that is missing or refused is named in `err`.
// With `json`, only the newest game, as its JSON record (what `--verify` reads).
int PrintHistory(const std::string& storePath, std::ostream& out, std::ostream& err, bool json = false);

}  // namespace app
