/*
 * Turns the command line into an Options value, or into one message about the first thing found
 * wrong. ParseOptions reads the arguments from left to right into a Reading: ReadOption tries the
 * flags, then the room's options, then those with a value, whose numbers go to ReadCountValue and
 * from there to ReadPlayValue. CheckCommands, CheckAudit and CheckPlay then test, in that order,
 * which options may stand together, so the order of the arguments does not matter to them. The
 * string a reader or check returns is empty on success and otherwise the message to show.
 */
#include "app/Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/Decimal.h"
#include "app/Script.h"
#include "cards/Card.h"
#include "platform/store/ValueText.h"

namespace app {

// The ranges and defaults here are plain text, not built from the constants the parser uses: a
// limit changed below must be changed here by hand.
std::string Usage() {
    return "usage: bombo [options]\n"
           "  --headless              no window: fixed 1/60 s frames as fast as the machine allows\n"
           "  --scene NAME            the scene to open (default: the intro)\n"
           "  --script FILE|-         drive the game with a script (- reads standard input)\n"
           "  --seed N                seed of the random generator, for repeatable runs\n"
           "  --store FILE            the store file (default: the user's data folder)\n"
           "  --demo N                play an automatic game of N balls and print each call (a window\n"
           "                          shows it unless --headless)\n"
           "  --screenshot FILE.png   draw a frame to FILE.png and exit; see --after\n"
           "  --after SECONDS         game time to run before the screenshot (default 0)\n"
           "  --fullscreen            open the window full screen\n"
           "  --board-window          open a second window with the board, for a television\n"
           "  --size WxH              the window's size (default: the display's usable size), or the\n"
           "                          headless frame's (default 1920x1080)\n"
           "  --input direct|mouse|touch  how a script presses: straight to the interface (default)\n"
           "                          or as the window's mouse or touch events\n"
           "  --audit N               play N seeded games, one process each, and test their draws\n"
           "  --balls B               balls of each audited game: 75, or 20 to 100 in tens (default 75)\n"
           "  --jobs J                games played at once (default: the machine's cores)\n"
           "  --first-seed S          seed of the first audited game (default 1)\n"
           "  --out FILE.csv          write each audited game's seed and draw order\n"
           "  --replay FILE.csv       with --demo and --seed: check the draw against the audit's record\n"
           "  --icon FILE.png         paint the game's icon (square, the width of --size; default 512)\n"
           "  --history --csv         print the games kept in the store (see --store) as CSV, newest first\n"
           "  --cards N               write N different cards (--balls 75 or 90) to --out FILE.pdf,\n"
           "                          set --seed S (default: a new set)\n"
           "  --room [ADDRESS:PORT]   open the players' room on the local network (default: every\n"
           "                          address, a free port) and print its address\n"
           "  --room-broker URL       the players' room through an MQTT broker: mqtt://HOST:PORT/ROOM\n"
           "  --room-page DIR         write the players' phone page into DIR, for any web host, and exit\n"
           "  --help, --version\n";
}

namespace {

// The drum holds at most the hundred numbered balls.
constexpr unsigned long long kMaxDemoBalls = 100;

// Reads a whole number from 0 to `max`, digits only. *out is written only on success, so zero is
// accepted here and callers that need at least 1 test for it themselves.
bool ParseCount(const std::string& v, unsigned long long max, unsigned long long* out) {
    // strtoull skips leading spaces and accepts a sign, even turning "-1" into the largest value,
    // so the first character must already be a digit.
    if (v.empty() || v[0] < '0' || v[0] > '9') return false;
    // strtoull sets errno on overflow but does not clear it on success: a stale ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    // *end catches what follows the digits, as in "12abc". ERANGE is needed besides `max`: with a
    // `max` of ~0ull an overflowing number comes back as exactly that value and would pass.
    if (errno == ERANGE || *end != '\0' || n > max) return false;
    *out = n;
    return true;
}

// Game seconds, at most as long as a script may wait.
bool ParseSeconds(const std::string& v, double* out) {
    double d = 0;
    // Both ends are accepted: 0 and kMaxSeconds itself.
    if (!ParseDecimal(v, &d) || d < 0 || d > Script::kMaxSeconds) return false;
    *out = d;
    return true;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The length is compared first because the subtraction is unsigned and would wrap for a string
    // shorter than the suffix. The match is exact in case: "a.PNG" does not end in ".png".
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

namespace {

// What the command line has said so far.
struct Reading {
    Options o;
    bool demoGiven = false;
    bool auditGiven = false;  // an option of the audit other than --audit itself
    bool printing = false;    // --cards is among the arguments
};

// Arguments are quoted in messages as a short slice: one may be huge or binary.
std::string Quoted(const std::string& arg) {
    return eng::Excerpt(arg, 60);
}

// The options that take no value: each sets its flag.
bool ReadFlag(const std::string& a, Options& o) {
    // Pointers to members let one loop serve the whole table, so a new flag needs only a row here
    // and its bool in Options. "-h" and "--help" share a field.
    const struct {
        const char* name;
        bool Options::*flag;
    } flags[] = {{"--headless", &Options::headless},
                 {"--fullscreen", &Options::fullscreen},
                 {"--board-window", &Options::boardWindow},
                 {"--help", &Options::help},
                 {"-h", &Options::help},
                 {"--version", &Options::version},
                 {"--history", &Options::history},
                 {"--csv", &Options::csv}};
    for (const auto& f : flags)
        if (a == f.name) {
            o.*f.flag = true;
            return true;
        }
    return false;
}

// The options whose value is a name or a file, kept as given.
bool IsTextOption(const std::string& a, Options& o, std::string** field) {
    const struct {
        const char* name;
        std::string Options::*field;
    } texts[] = {{"--scene", &Options::scene}, {"--script", &Options::script},
                 {"--store", &Options::store}, {"--screenshot", &Options::screenshot},
                 {"--out", &Options::out},     {"--replay", &Options::replay},
                 {"--icon", &Options::icon}};
    for (const auto& t : texts)
        if (a == t.name) {
            *field = &(o.*t.field);
            return true;
        }
    return false;
}

// The game's own numbers: its seed, its balls, its frame and how a script presses.
std::string ReadPlayValue(const std::string& a, const std::string& v, Reading& r) {
    Options& o = r.o;
    unsigned long long n = 0;
    if (a == "--seed") {
        if (!ParseCount(v, ~0ull, &n)) return "option --seed: not a whole number from 0: " + Quoted(v);
        o.seed = n;
    } else if (a == "--demo") {
        // The bound also keeps the cast to int below in range.
        if (!ParseCount(v, kMaxDemoBalls, &n) || n == 0)
            return "option --demo: the number of balls must be 1 to " + std::to_string(kMaxDemoBalls) + ": " +
                   Quoted(v);
        o.demo = static_cast<int>(n);
        r.demoGiven = true;
    } else if (a == "--size") {
        // Splits at the first 'x'. "1920x1080x2" leaves "1080x2" for the height, which ParseCount
        // refuses, and "1920x" leaves an empty string, refused as well.
        const std::size_t x = v.find('x');
        unsigned long long w = 0, h = 0;
        // The order of the tests matters: the missing 'x' is ruled out before substr uses its
        // position, and w and h are compared with 16 only once both have been read.
        if (x == std::string::npos || !ParseCount(v.substr(0, x), 16384, &w) ||
            !ParseCount(v.substr(x + 1), 16384, &h) || w < 16 || h < 16)
            return "option --size: not WIDTHxHEIGHT in pixels from 16 to 16384: " + Quoted(v);
        o.width = static_cast<int>(w);
        o.height = static_cast<int>(h);
    } else if (a == "--input") {
        if (v == "direct")
            o.input = Options::Input::Direct;
        else if (v == "mouse")
            o.input = Options::Input::Mouse;
        else if (v == "touch")
            o.input = Options::Input::Touch;
        else
            return "option --input: not direct, mouse or touch: " + Quoted(v);
    } else if (a == "--after") {
        double d = 0;
        if (!ParseSeconds(v, &d))
            return "option --after: not a number of seconds from 0 to " +
                   std::to_string(static_cast<long>(Script::kMaxSeconds)) + ": " + Quoted(v);
        o.after = d;
    } else {
        // ReadOption lets through only names it knows, so this is reached only if a name is added
        // to its list without a branch here or in ReadCountValue.
        return "unknown option: " + Quoted(a);
    }
    return "";
}

// The audit's and the printed cards' numbers.
std::string ReadCountValue(const std::string& a, const std::string& v, Reading& r) {
    Options& o = r.o;
    unsigned long long n = 0;
    if (a == "--cards") {
        if (!ParseCount(v, cards::kMaxCards, &n) || n == 0)
            return "option --cards: the number of cards must be 1 to " + std::to_string(cards::kMaxCards) +
                   ": " + Quoted(v);
        o.cards = static_cast<int>(n);
        // Returns before the end of the function, where the option would be marked as one of the
        // audit's.
        return "";
    }
    if (a == "--first-seed") {
        if (!ParseCount(v, ~0ull, &n)) return "option --first-seed: not a whole number from 0: " + Quoted(v);
        // Any 64-bit seed is taken here. Whether the whole run of games fits above it depends on
        // --audit, which may come later, so CheckAudit tests that.
        o.firstSeed = n;
    } else if (a == "--balls" && r.printing) {
        // With --cards among the arguments, before or after this one, the number must have a card
        // layout: 90 is good and 80 is not, though an audit would take 80.
        if (!ParseCount(v, 100, &n) || !cards::LayoutFor(static_cast<int>(n)))
            return "option --balls: a set of cards is of 75 or 90 balls: " + Quoted(v);
        o.balls = static_cast<int>(n);
    } else if (a == "--balls") {
        // 75 is let in by name, as it is not a multiple of ten. Otherwise 20, 30 and so on to 100
        // pass, while 10 is too small and 85 leaves a remainder of 5.
        if (!ParseCount(v, 100, &n) || (n != 75 && (n < 20 || n % 10 != 0)))
            return "option --balls: not 75 or 20 to 100 in tens: " + Quoted(v);
        o.balls = static_cast<int>(n);
    } else if (a == "--audit" || a == "--jobs") {
        if (!ParseCount(v, 1000000, &n) || n == 0)
            return "option " + a + ": not a number from 1: " + Quoted(v);
        (a == "--audit" ? o.audit : o.jobs) = static_cast<int>(n);
    } else {
        // Returns directly, so that --seed, --demo and the other play options do not reach the
        // line below that marks the audit's.
        return ReadPlayValue(a, v, r);
    }
    // Reached by --first-seed, --balls, --jobs and --audit. The first three set the mark, which
    // CheckAudit refuses without --audit.
    r.auditGiven = r.auditGiven || a != "--audit";
    return "";
}

// The players' room: --room takes an address when the next argument is not an option.
bool ReadRoom(const std::vector<std::string>& args, std::size_t* i, Reading& r, std::string* why) {
    // Returns whether the argument was one of the room's, not whether it was good: a missing value
    // also returns true, with the message in *why. *i moves on only when a value is taken.
    const std::string& a = args[*i];
    if (a == "--room") {
        // The value is optional, so an argument that begins with "--" is left to be read as the
        // next option, and `--room --headless` stores an empty address.
        const bool value = *i + 1 < args.size() && args[*i + 1].rfind("--", 0) != 0;
        r.o.room = value ? args[++*i] : std::string();
        return true;
    }
    if (a != "--room-broker" && a != "--room-page") return false;
    if (*i + 1 >= args.size() || args[*i + 1].empty())
        *why = "option " + a + " needs a value";
    else
        (a == "--room-page" ? r.o.roomPage : r.o.roomBroker) = args[++*i];
    return true;
}

// One option and, where it takes one, its value (args[*i + 1], which *i then passes).
std::string ReadOption(const std::vector<std::string>& args, std::size_t* i, Reading& r) {
    const std::string& a = args[*i];
    if (ReadFlag(a, r.o)) return "";
    // An empty `why` here means the room's option was read well, and reading goes on with the next
    // argument.
    if (std::string why; ReadRoom(args, i, r, &why)) return why;
    std::string* text = nullptr;
    const bool isText = IsTextOption(a, r.o, &text);
    // A name must stand in this list or in IsTextOption's table as well as have its branch in a
    // reader. It is checked before the value, so a misspelt last option is called unknown rather
    // than said to lack a value.
    const bool known = isText || a == "--seed" || a == "--demo" || a == "--size" || a == "--input" ||
                       a == "--after" || a == "--audit" || a == "--balls" || a == "--jobs" ||
                       a == "--first-seed" || a == "--cards";
    if (!known) return "unknown option: " + Quoted(a);
    // An empty argument counts as no value, so the checks below can take an empty text field to
    // mean that the option was not given.
    if (*i + 1 >= args.size() || args[*i + 1].empty()) return "option " + a + " needs a value";
    // Unlike with --room, the next argument is taken whatever it begins with, so `--store --csv`
    // names a file "--csv".
    const std::string& v = args[++*i];
    if (!isText) return ReadCountValue(a, v, r);
    if (a == "--icon" && !EndsWith(v, ".png"))
        return "option --icon: the file must end in .png: " + Quoted(v);
    *text = v;
    // --out serves both the audit and --cards. The mark does no harm with --cards, because
    // ParseOptions returns before CheckAudit.
    if (a == "--out") r.auditGiven = true;
    return "";
}

// --history --csv and --cards are commands of their own, with only their own options.
std::string CheckCommands(const std::vector<std::string>& args, const Reading& r) {
    const Options& o = r.o;
    if (o.history || o.csv) {
        // auditGiven stands here for --balls, --jobs, --first-seed and --out, which have no test
        // of their own in this list.
        const bool alone = !r.demoGiven && o.audit == 0 && !r.auditGiven && !o.headless && o.script.empty() &&
                           o.screenshot.empty() && o.scene.empty() && !o.seed && o.replay.empty() &&
                           !o.fullscreen && o.width == 0 && !o.after && o.input == Options::Input::Direct;
        if (!o.history || !o.csv || !alone)
            return "options --history and --csv go together, with no other option than --store";
        return "";
    }
    if (!r.printing) return "";
    // Goes through the arguments as typed rather than the fields of Options, so the message can
    // name the very option that does not belong.
    for (const std::string& a : args)
        if (a.rfind("--", 0) == 0 && a != "--cards" && a != "--balls" && a != "--out" && a != "--seed")
            return "option --cards writes a set of cards: it takes only --balls, --out and --seed, not " +
                   Quoted(a);
    if (o.out.empty()) return "option --cards needs --out FILE.pdf";
    return "";
}

// The audit plays its own games, seeds first-seed, first-seed + 1, ...
std::string CheckAudit(const Reading& r) {
    const Options& o = r.o;
    if (o.audit > 0 && (r.demoGiven || o.headless || !o.script.empty() || !o.screenshot.empty() ||
                        !o.scene.empty() || o.seed || !o.replay.empty()))
        return "option --audit plays its own headless games: it takes no --demo, --headless, --script, "
               "--screenshot, --scene, --seed or --replay";
    // A range that would wrap past the largest seed would play seed 0 again as if it were new.
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    // Compared by subtraction because firstSeed + audit - 1 could itself wrap. With 3 games the
    // last first seed allowed is kLargest - 2, which plays up to kLargest exactly. The test of
    // audit > 0 must come first: at 0, audit - 1 would be negative and spoil the unsigned sum.
    if (o.audit > 0 && o.firstSeed > kLargest - (o.audit - 1))
        return "option --first-seed: " + std::to_string(o.audit) + " games from seed " +
               std::to_string(o.firstSeed) + " would pass the largest seed, " + std::to_string(kLargest);
    if (o.audit == 0 && r.auditGiven) return "options --balls, --jobs, --first-seed and --out need --audit";
    return "";
}

// A game played: by a demo, a script or for a screenshot.
std::string CheckPlay(const Reading& r) {
    const Options& o = r.o;
    // The audit's record is looked up for one seeded game, so both the demo and its seed must be
    // given.
    if (!o.replay.empty() && (!r.demoGiven || !o.seed))
        return "option --replay needs --demo and --seed: the game to check";
    if (r.demoGiven && (!o.script.empty() || !o.screenshot.empty() || !o.scene.empty()))
        return "option --demo plays the game scene by itself: it takes no --script, --screenshot or --scene";
    if (!o.script.empty() && !o.screenshot.empty())
        return "options --script and --screenshot cannot be used together (a script takes screenshots "
               "itself)";
    // Only mouse and touch are refused without a script: an explicit `--input direct` passes,
    // being the same as the default.
    if (o.input != Options::Input::Direct && o.script.empty()) return "option --input needs --script";
    if (o.after && o.screenshot.empty()) return "option --after needs --screenshot";
    if (!o.screenshot.empty() && !EndsWith(o.screenshot, ".png"))
        return "option --screenshot: the file must end in .png: " + Quoted(o.screenshot);
    return "";
}

}  // namespace

// Stops at the first argument that cannot be read. `error` must point to a string, since it is
// written without a test on failure; on success it is left as it was.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Reading r;
    // Looked up before anything is read, because the meaning of --balls depends on it and --balls
    // may come before --cards.
    r.printing = std::find(args.begin(), args.end(), "--cards") != args.end();
    std::string why;
    // ReadOption moves i past a value it takes, and the loop then steps to the next option.
    for (std::size_t i = 0; i < args.size() && why.empty(); ++i) why = ReadOption(args, &i, r);
    // Help and version skip the checks on combinations, so `--demo 5 --script a --help` still
    // gives help. An argument that cannot be read is reported even so.
    if (why.empty() && (r.o.help || r.o.version)) return r.o;
    if (why.empty()) why = CheckCommands(args, r);
    // These commands must leave before CheckAudit, which would refuse the --balls and --out of
    // --cards for want of --audit.
    if (why.empty() && (r.o.history || r.printing)) return r.o;
    if (why.empty()) why = CheckAudit(r);
    if (why.empty()) why = CheckPlay(r);
    if (!why.empty()) {
        *error = why;
        return std::nullopt;
    }
    return r.o;
}

}  // namespace app
