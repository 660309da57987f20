/*
 * Checks a recorded game in stages, from reading its text to comparing its balls, and turns the
 * first stage that does not hold into a message and an exit status. VerifyRecord drives it: the
 * text is read and parsed, the seed decoded, the commitment recomputed, the build compared and the
 * set tested for replay, and only then does the caller's replay run. The order matters, since
 * later stages rely on what earlier ones established, such as a seed that could be decoded.
 * Verdicts on the commitment, the build and the draw go to `out`, the other failures to `err`.
 */
#include "app/Verify.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>

#include "app/GameRecord.h"
#include "platform/store/ValueText.h"

namespace app {

namespace {

// The record's text, at most one byte more than a record may be, so a bigger one is told apart.
bool ReadRecord(const std::string& file, std::string* text, std::string* error) {
    const std::string name = eng::Excerpt(file);
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        *error = "cannot read record " + name + ": " + std::strerror(errno);
        return false;
    }
    // Opening a pipe could block and a device might never end, so only a regular file goes
    // further; stat follows links, so a link to one is accepted.
    if (!S_ISREG(st.st_mode)) {
        *error = "cannot read record " + name + ": it is not a regular file";
        return false;
    }
    std::ifstream f(file, std::ios::binary);
    char buf[1 << 16];
    while (text->size() <= kMaxRecordBytes && f.read(buf, sizeof buf).gcount() > 0)
        text->append(buf, f.gcount());
    // Reaching the end of the file sets only the eof and fail bits, so a short last block is no
    // error here; bad() is left for a real read failure and is_open() for a file that could not be
    // opened.
    if (f.bad() || !f.is_open()) {
        *error = "cannot read record " + name + ": read error";
        return false;
    }
    return true;
}

}  // namespace

// A keypad range of 0 to 42 with 42 balls gives 42, but 0 to 40 gives 0, because four whole tubes
// already make 40.
int ReplayableBalls(const historia::Partida& r) {
    // The demo plays numbered balls only.
    if (r.tipo != 0 && r.tipo != 3) return 0;
    if (r.eleccion == historia::kPreset) return r.bolas;
    // The demo types a range for a count no preset or whole tubes make.
    if (r.eleccion == historia::kTeclado)
        return r.desde == 0 && r.hasta == r.bolas && r.bolas % 10 != 0 && r.bolas != 75 ? r.bolas : 0;
    // The tubes must be 0, 1, 2 and so on, in that order, and account for every ball: 30 balls in
    // tubes 0, 1, 2 give 30, while tubes 0, 1, 3 give 0.
    if (r.eleccion != historia::kTubos || !r.fuera.empty() || r.bolas % 10 != 0 || r.bolas == 0) return 0;
    for (std::size_t t = 0; t < r.tubos.size(); ++t)
        if (r.tubos[t] != static_cast<int>(t)) return 0;
    return static_cast<int>(r.tubos.size()) * 10 == r.bolas ? r.bolas : 0;
}

std::string FirstDifference(const std::vector<int>& recorded, const std::vector<int>& drawn) {
    // Only the recorded balls are walked, so extra drawn ones are ignored and an empty record
    // matches any draw. Recorded 5, 12 against a replay of just 5 reports ball 2, counting from 1.
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        if (i >= drawn.size())
            return "ball " + std::to_string(i + 1) + " differs: recorded " + std::to_string(recorded[i]) +
                   ", the replay drew no more";
        if (recorded[i] != drawn[i])
            return "ball " + std::to_string(i + 1) + " differs: recorded " + std::to_string(recorded[i]) +
                   ", replayed " + std::to_string(drawn[i]);
    }
    return "";
}

int VerifyRecord(const std::string& file, const ReplayGame& replay, std::ostream& out, std::ostream& err) {
    std::string text, error;
    if (!ReadRecord(file, &text, &error)) {
        err << "bombo: " << error << "\n";
        return 2;
    }
    const std::optional<GameRecord> record = GameRecord::Parse(text, &error);
    if (!record) {
        err << "bombo: record " << eng::Excerpt(file) << ": " << error << "\n";
        return 2;
    }
    const historia::Partida& p = record->partida;
    const std::optional<juego::Semilla> seed = juego::LeerSemilla(p.semilla);
    // The seed is dereferenced for the replay below, so a record whose seed cannot be decoded has
    // to stop here.
    if (p.build.empty() || p.sello.empty() || !seed) {
        err << "bombo: record " << eng::Excerpt(file)
            << ": the game was not sealed (an older record, or left before its first ball): nothing to "
               "verify\n";
        return 2;
    }
    if (juego::Compromiso(p) != p.sello) {
        out << "not verified: the commitment does not match the seed, the set and the time recorded: one of "
               "them is not what was sealed before the first ball\n";
        return 1;
    }
    if (p.build != juego::Build()) {
        // Its commitment holds on any build; only its draw needs the build that played it.
        out << "not comparable: the commitment holds, but the record was played by build " << p.build
            << " and this is build " << juego::Build() << ", which cannot replay its draw\n";
        return 2;
    }
    if (ReplayableBalls(p) == 0) {
        err << "bombo: record " << eng::Excerpt(file)
            << ": the commitment matches, but this set (field \"choice\" " << p.eleccion
            << ") is not one a replay can choose: a preset, whole tubes from the first, or a keypad range "
               "from 0\n";
        return 2;
    }
    std::vector<int> drawn;
    if (!replay(p, *seed, &drawn, &error)) {
        err << "bombo: the replay failed: " << error << "\n";
        return 1;
    }
    if (const std::string why = FirstDifference(p.orden, drawn); !why.empty()) {
        out << "not verified: " << why << "\n"
            << "(the commitment holds; the replay draws as the automatic demo does, from the settled drum, "
               "so a game whose draws were started at other moments, by hand, draws otherwise)\n";
        return 1;
    }
    out << "verified\n";
    return 0;
}

}  // namespace app
