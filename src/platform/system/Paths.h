#pragma once
#include <string>

namespace eng {

// Where the program's files live on this system. Game code asks here instead of naming
// system folders itself, so each port answers in one place.
class Paths {
public:
    // The folder that holds the running executable, without a trailing '/' ("." when unknown).
    static std::string ExecutableDir();
    // The user's cache folder for `app`: $XDG_CACHE_HOME/app, else $HOME/.cache/app. Not created.
    static std::string CacheDir(const std::string& app);
    // Where files made for the user go: $XDG_DOCUMENTS_DIR, else $HOME/Documents when it exists,
    // else $HOME ("." when unknown). Not created.
    static std::string DocumentsDir();
};

}  // namespace eng
