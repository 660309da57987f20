#pragma once
// `bombo --verify RECORD`: a game's record checked against its own commitment, then its draw
// replayed from its seed and compared ball by ball.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/Sello.h"
#include "state/Historial.h"

namespace app {

// Plays the recorded set headless from `seed` and leaves the balls drawn, in order; false, with
// *error, when the game could not be played.
using ReplayGame = std::function<bool(const historia::Partida& record, const juego::Semilla& seed,
                                      std::vector<int>* drawn, std::string* error)>;

// The balls of a demo that chooses the set as the record says: a preset, whole tubes from the
// first, or a keypad range from 0; 0 when no demo chooses it that way.
int ReplayableBalls(const historia::Partida& record);

// "" when `drawn` begins with `recorded` (a game left before its end recorded fewer), else which
// ball differs and how, as "ball 7 differs: recorded 12, replayed 40".
std::string FirstDifference(const std::vector<int>& recorded, const std::vector<int>& drawn);

// Reads the record in `file` (a `--history --csv` header and row, or a JSON record) and checks it.
// Exit status: 0 verified, 1 when the commitment or the draw differs (said why), 2 for a record
// that is malformed, of another build or not replayable (the field or the reason named).
int VerifyRecord(const std::string& file, const ReplayGame& replay, std::ostream& out, std::ostream& err);

}  // namespace app
