#pragma once
#include <iosfwd>
#include <string>

#include "state/Historial.h"

namespace app {

// `bombo --history --csv`: prints the games kept in the store at `storePath` (empty: the user's)
// as CSV, newest first. Returns the exit status; a store that is missing or refused is named in `err`.
// With `json`, only the newest game, as its JSON record (what `--verify` reads).
int PrintHistory(const std::string& storePath, std::ostream& out, std::ostream& err, bool json = false);

// One game's record as a JSON object: its counts as numbers, its lists as arrays of numbers, the
// rest as strings, every field the history's CSV has.
std::string JsonRecord(const historia::Partida& p);

}  // namespace app
