/*
 * Copies a phone page's files flat into a directory that a static web host can serve, stopping at
 * the first failed copy with the reason in *why.
 */
#include "platform/net/Room.h"

#include <filesystem>
#include <set>

namespace eng {

bool Room::WritePage(const std::string& pageDir, const std::string& dir, std::string* why) {
    namespace fs = std::filesystem;
    static const std::set<std::string> kinds = {".html", ".css", ".js", ".svg", ".png", ".webmanifest"};
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        *why = "room page: cannot make \"" + dir + "\": " + ec.message();
        return false;
    }
    bool index = false;
    // A pageDir that cannot be opened leaves ec set and the loop empty, so it is reported below,
    // in the same place as a missing index.html.
    for (const fs::directory_entry& e : fs::directory_iterator(pageDir, ec)) {
        const fs::path& p = e.path();
        const std::string name = p.filename().string();
        // Subdirectories and hidden files are skipped, and the extension match is case-sensitive:
        // app.js is copied, app.JS is not.
        if (!e.is_regular_file() || name.empty() || name[0] == '.' || !kinds.count(p.extension().string()))
            continue;
        if (!fs::copy_file(p, fs::path(dir) / name, fs::copy_options::overwrite_existing, ec)) {
            *why = "room page: cannot copy " + p.string() + " to \"" + dir + "\": " + ec.message();
            return false;
        }
        index = index || name == "index.html";
    }
    if (ec || !index) {
        *why = "room page: no phone page in \"" + pageDir + "\"" +
               (ec ? ": " + ec.message() : ": no index.html");
        return false;
    }
    return true;
}

}  // namespace eng
