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
           "  --help, --version\n";
}

namespace {

// The drum holds at most the hundred numbered balls.
constexpr unsigned long long kMaxDemoBalls = 100;

bool ParseCount(const std::string& v, unsigned long long max, unsigned long long* out) {
    if (v.empty() || v[0] < '0' || v[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || n > max) return false;
    *out = n;
    return true;
}

// Game seconds, at most as long as a script may wait.
bool ParseSeconds(const std::string& v, double* out) {
    double d = 0;
    if (!ParseDecimal(v, &d) || d < 0 || d > Script::kMaxSeconds) return false;
    *out = d;
    return true;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    bool demoGiven = false;
    bool auditGiven = false;  // an option of the audit other than --audit itself
    const bool printing = std::find(args.begin(), args.end(), "--cards") != args.end();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto fail = [&](const std::string& msg) {
            *error = msg;
            return std::nullopt;
        };
        // Arguments are quoted in messages as a short slice: one may be huge or binary.
        auto quoted = [](const std::string& arg) { return eng::Excerpt(arg, 60); };
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--board-window") {
            o.boardWindow = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene" || a == "--script" || a == "--store" || a == "--screenshot") {
            if (!value(&v)) return fail("option " + a + " needs a value");
            if (a == "--scene")
                o.scene = v;
            else if (a == "--script")
                o.script = v;
            else if (a == "--store")
                o.store = v;
            else
                o.screenshot = v;
        } else if (a == "--seed") {
            unsigned long long n = 0;
            if (!value(&v)) return fail("option --seed needs a value");
            if (!ParseCount(v, ~0ull, &n))
                return fail("option --seed: not a whole number from 0: " + quoted(v));
            o.seed = n;
        } else if (a == "--demo") {
            unsigned long long n = 0;
            if (!value(&v)) return fail("option --demo needs a value");
            if (!ParseCount(v, kMaxDemoBalls, &n) || n == 0)
                return fail("option --demo: the number of balls must be 1 to " +
                            std::to_string(kMaxDemoBalls) + ": " + quoted(v));
            o.demo = static_cast<int>(n);
            demoGiven = true;
        } else if (a == "--size") {
            if (!value(&v)) return fail("option --size needs a value");
            const std::size_t x = v.find('x');
            unsigned long long w = 0, h = 0;
            if (x == std::string::npos || !ParseCount(v.substr(0, x), 16384, &w) ||
                !ParseCount(v.substr(x + 1), 16384, &h) || w < 16 || h < 16)
                return fail("option --size: not WIDTHxHEIGHT in pixels from 16 to 16384: " + quoted(v));
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--input") {
            if (!value(&v)) return fail("option --input needs a value");
            if (v == "direct")
                o.input = Options::Input::Direct;
            else if (v == "mouse")
                o.input = Options::Input::Mouse;
            else if (v == "touch")
                o.input = Options::Input::Touch;
            else
                return fail("option --input: not direct, mouse or touch: " + quoted(v));
        } else if (a == "--after") {
            double d = 0;
            if (!value(&v)) return fail("option --after needs a value");
            if (!ParseSeconds(v, &d))
                return fail("option --after: not a number of seconds from 0 to " +
                            std::to_string(static_cast<long>(Script::kMaxSeconds)) + ": " + quoted(v));
            o.after = d;
        } else if (a == "--audit" || a == "--balls" || a == "--jobs" || a == "--first-seed") {
            unsigned long long n = 0;
            if (!value(&v)) return fail("option " + a + " needs a value");
            if (a == "--first-seed") {
                if (!ParseCount(v, ~0ull, &n))
                    return fail("option --first-seed: not a whole number from 0: " + quoted(v));
                o.firstSeed = n;
            } else if (a == "--balls" && printing) {
                if (!ParseCount(v, 100, &n) || !cards::LayoutFor(static_cast<int>(n)))
                    return fail("option --balls: a set of cards is of 75 or 90 balls: " + quoted(v));
                o.balls = static_cast<int>(n);
            } else if (a == "--balls") {
                if (!ParseCount(v, 100, &n) || (n != 75 && (n < 20 || n % 10 != 0)))
                    return fail("option --balls: not 75 or 20 to 100 in tens: " + quoted(v));
                o.balls = static_cast<int>(n);
            } else {
                if (!ParseCount(v, 1000000, &n) || n == 0)
                    return fail("option " + a + ": not a number from 1: " + quoted(v));
                (a == "--audit" ? o.audit : o.jobs) = static_cast<int>(n);
            }
            auditGiven = auditGiven || a != "--audit";
        } else if (a == "--out" || a == "--replay") {
            if (!value(&v)) return fail("option " + a + " needs a value");
            (a == "--out" ? o.out : o.replay) = v;
            auditGiven = auditGiven || a == "--out";
        } else if (a == "--icon") {
            if (!value(&v)) return fail("option --icon needs a value");
            if (!EndsWith(v, ".png"))
                return fail("option --icon: the file must end in .png: " + eng::Excerpt(v, 60));
            o.icon = v;
        } else if (a == "--history") {
            o.history = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a == "--cards") {
            unsigned long long n = 0;
            if (!value(&v)) return fail("option --cards needs a value");
            if (!ParseCount(v, cards::kMaxCards, &n) || n == 0)
                return fail("option --cards: the number of cards must be 1 to " +
                            std::to_string(cards::kMaxCards) + ": " + quoted(v));
            o.cards = static_cast<int>(n);
        } else {
            return fail("unknown option: " + quoted(a));
        }
    }
    if (o.help || o.version) return o;
    if (o.history || o.csv) {
        const bool alone = !demoGiven && o.audit == 0 && !auditGiven && !o.headless && o.script.empty() &&
                           o.screenshot.empty() && o.scene.empty() && !o.seed && o.replay.empty() &&
                           !o.fullscreen && o.width == 0 && !o.after && o.input == Options::Input::Direct;
        if (!o.history || !o.csv || !alone) {
            *error = "options --history and --csv go together, with no other option than --store";
            return std::nullopt;
        }
        return o;
    }
    if (printing) {
        for (const std::string& a : args)
            if (a.rfind("--", 0) == 0 && a != "--cards" && a != "--balls" && a != "--out" && a != "--seed") {
                *error =
                    "option --cards writes a set of cards: it takes only --balls, --out and --seed, not " +
                    eng::Excerpt(a, 60);
                return std::nullopt;
            }
        if (o.out.empty()) {
            *error = "option --cards needs --out FILE.pdf";
            return std::nullopt;
        }
        return o;
    }
    if (o.audit > 0 && (demoGiven || o.headless || !o.script.empty() || !o.screenshot.empty() ||
                        !o.scene.empty() || o.seed || !o.replay.empty())) {
        *error =
            "option --audit plays its own headless games: it takes no --demo, --headless, --script, "
            "--screenshot, --scene, --seed or --replay";
        return std::nullopt;
    }
    // The audit plays seeds first-seed, first-seed + 1, ...: a range that would wrap past the
    // largest seed would play seed 0 again as if it were new.
    if (o.audit > 0 && o.firstSeed > std::numeric_limits<std::uint64_t>::max() - (o.audit - 1)) {
        *error = "option --first-seed: " + std::to_string(o.audit) + " games from seed " +
                 std::to_string(o.firstSeed) + " would pass the largest seed, " +
                 std::to_string(std::numeric_limits<std::uint64_t>::max());
        return std::nullopt;
    }
    if (o.audit == 0 && auditGiven) {
        *error = "options --balls, --jobs, --first-seed and --out need --audit";
        return std::nullopt;
    }
    if (!o.replay.empty() && (!demoGiven || !o.seed)) {
        *error = "option --replay needs --demo and --seed: the game to check";
        return std::nullopt;
    }
    if (demoGiven && (!o.script.empty() || !o.screenshot.empty() || !o.scene.empty())) {
        *error =
            "option --demo plays the game scene by itself: it takes no --script, --screenshot or --scene";
        return std::nullopt;
    }
    if (!o.script.empty() && !o.screenshot.empty()) {
        *error =
            "options --script and --screenshot cannot be used together (a script takes screenshots itself)";
        return std::nullopt;
    }
    if (o.input != Options::Input::Direct && o.script.empty()) {
        *error = "option --input needs --script";
        return std::nullopt;
    }
    if (o.after && o.screenshot.empty()) {
        *error = "option --after needs --screenshot";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && !EndsWith(o.screenshot, ".png")) {
        *error = "option --screenshot: the file must end in .png: " + eng::Excerpt(o.screenshot, 60);
        return std::nullopt;
    }
    return o;
}

}  // namespace app
