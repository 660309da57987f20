// The program's read-only files are found beside it in a build tree and in an installed tree,
// wherever that tree was unpacked.
#include "platform/system/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

TEST(Paths, FindFolderTakesTheFirstLayoutThatIsThere) {
    const std::vector<std::string> layouts = {"assets", "../share/games/bombo/assets"};
    const struct {
        const char* name;
        std::vector<std::string> folders;  // made under the tree
        std::vector<std::string> files;    // made under the tree, empty
        std::string exe;                   // the executable's folder in the tree
        std::string found;                 // what is found, relative to the tree
    } cases[] = {
        {"build tree", {"build/assets"}, {}, "build", "build/assets"},
        {"installed",
         {"usr/games", "usr/share/games/bombo/assets"},
         {},
         "usr/games",
         "usr/share/games/bombo/assets"},
        {"build tree first", {"b/assets", "share/games/bombo/assets"}, {}, "b", "b/assets"},
        {"a file is no folder",
         {"usr/games", "usr/share/games/bombo/assets"},
         {"usr/games/assets"},
         "usr/games",
         "usr/share/games/bombo/assets"},
        {"neither: the first, for the message", {"usr/games"}, {}, "usr/games", "usr/games/assets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        for (const std::string& f : c.folders) fs::create_directories(dir.path() / f);
        for (const std::string& f : c.files) std::ofstream(dir.path() / f).put('x');
        EXPECT_EQ(eng::Paths::FindFolder(dir.File(c.exe), layouts), dir.File(c.found));
    }
}

}  // namespace
