/*
 * Answers where the program's folders are from SDL, the environment and the disk, without creating
 * any. Each call works afresh and keeps no state; an unset or empty HOME falls back to the current
 * folder.
 */
#include "platform/system/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace eng {

std::string Paths::ExecutableDir() {
    std::string dir = ".";
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        // SDL hands over ownership of its string, so it is freed once copied.
        SDL_free(base);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    }
    return dir;
}

// "/opt/game/bin" with "../share" gives "/opt/game/share", worked out on the text alone. The
// error_code makes an unreadable path count as no folder instead of throwing.
std::string Paths::FindFolder(const std::string& base, const std::vector<std::string>& folders) {
    std::error_code ec;
    for (const std::string& f : folders) {
        const std::filesystem::path p = (std::filesystem::path(base) / f).lexically_normal();
        if (std::filesystem::is_directory(p, ec)) return p.string();
    }
    return folders.empty() ? base
                           : (std::filesystem::path(base) / folders.front()).lexically_normal().string();
}

std::string Paths::CacheDir(const std::string& app) {
    // Per the XDG convention a relative $XDG_CACHE_HOME is ignored.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + app;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.cache/" + app;
}

std::string Paths::DocumentsDir() {
    const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) return ".";
    std::error_code ec;
    const std::string documents = std::string(home) + "/Documents";
    return std::filesystem::is_directory(documents, ec) ? documents : home;
}

}  // namespace eng
