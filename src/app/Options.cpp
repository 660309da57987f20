#include "app/Options.h"

#include <cstdlib>

namespace app {

std::string Usage() {
    return "usage: bombo [options]\n"
           "  --headless           no window: fixed 1/60 s frames as fast as the machine allows\n"
           "  --scene NAME         the scene to open (default: the intro)\n"
           "  --script FILE|-      drive the game with a script (- reads standard input)\n"
           "  --seed N             seed of the random generator, for repeatable runs\n"
           "  --store FILE         the store file (default: the user's data folder)\n"
           "  --demo N             play an automatic game of N balls and print each call\n"
           "  --screenshot FILE    draw a frame to FILE (PNG) and exit; see --after\n"
           "  --after SECONDS      game time to run before the screenshot (default 0)\n"
           "  --fullscreen         open the window full screen\n"
           "  --help, --version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) {
                *error = "option " + a + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        auto number = [&](double* out) {
            std::string v;
            if (!value(&v)) return false;
            char* end = nullptr;
            *out = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || *out < 0) {
                *error = "option " + a + ": not a number: " + v;
                return false;
            }
            return true;
        };
        double n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--scene") { if (!value(&o.scene)) return std::nullopt; }
        else if (a == "--script") { if (!value(&o.script)) return std::nullopt; }
        else if (a == "--store") { if (!value(&o.store)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(&o.screenshot)) return std::nullopt; }
        else if (a == "--seed") { if (!number(&n)) return std::nullopt; o.seed = static_cast<std::uint64_t>(n); }
        else if (a == "--demo") { if (!number(&n)) return std::nullopt; o.demo = static_cast<int>(n); }
        else if (a == "--after") { if (!number(&n)) return std::nullopt; o.after = n; }
        else {
            *error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
