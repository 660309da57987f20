#pragma once
// One game's record read back from outside the game: a row of `bombo --history --csv` under its
// header, or a small JSON object of the same fields. Whoever hands it over may have edited it, cut
// it short, made it with a newer build or made it to do harm, so every field is checked before any
// of it is believed.
#include <optional>
#include <string>
#include <string_view>

#include "state/Historial.h"

namespace app {

// The newest layout of a record this build reads; a record says its own in "schema" (1 without).
inline constexpr int kRecordSchema = 1;

// The largest record and field read: a whole game of 100 balls takes about a kilobyte.
inline constexpr std::size_t kMaxRecordBytes = 64 << 10;
inline constexpr std::size_t kMaxFieldBytes = 1024;

struct GameRecord {
    int schema = kRecordSchema;
    historia::Partida partida;

    // Reads `text`: a JSON object when it begins with '{', else CSV, a header line and one row.
    // The fields are the history's (date, balls, choice, tubes, out, from, to, type, look, seed,
    // end, drawn, order), every one required, then "build" and "sealed", which an older record
    // lacks or leaves empty, and "schema"; in JSON the counts are numbers, the
    // lists arrays of numbers and the rest strings. Nothing when the record is malformed, cut
    // short, of a newer schema, too big, or holds a NUL byte or a spreadsheet formula: *error
    // then names the field and what is wrong, in printable ASCII, and a command exits 2.
    static std::optional<GameRecord> Parse(std::string_view text, std::string* error);
};

}  // namespace app
