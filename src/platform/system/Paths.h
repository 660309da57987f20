#pragma once
#include <string>
#include <vector>

namespace eng {

// Where the program's files live on this system. Game code asks here instead of naming
// system folders itself, so each port answers in one place.
class Paths {
public:
    // The folder that holds the running executable, without a trailing '/' ("." when unknown).
    static std::string ExecutableDir();
    // The first of `folders`, each relative to `base`, that is a folder, else the first: how the
    // program finds its read-only files in a build tree and installed, wherever the tree was put.
    static std::string FindFolder(const std::string& base, const std::vector<std::string>& folders);
    // The user's cache folder for `app`: $XDG_CACHE_HOME/app, else $HOME/.cache/app. Not created.
    static std::string CacheDir(const std::string& app);
    // Where files made for the user go: $XDG_DOCUMENTS_DIR, else $HOME/Documents when it exists,
    // else $HOME ("." when unknown). Not created.
    static std::string DocumentsDir();
};

}  // namespace eng
