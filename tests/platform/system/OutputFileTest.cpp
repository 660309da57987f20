// Files written for the player land whole or not at all, and only where a file belongs.
#include "platform/system/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so it fails the comparisons with text
// below.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OutputFile, WholeOrNothingAndOnlyWhereAFileBelongs) {
    testing_support::TempDir dir;
    const std::string file = dir.File("shot.png");
    std::string error;
    ASSERT_TRUE(eng::WriteOutputFile(file, "first", &error)) << error;
    ASSERT_TRUE(eng::WriteOutputFile(file, "second", &error)) << error;
    EXPECT_EQ(Read(file), "second");
    // The mask keeps a single bit: other users must be able to read the file, whatever its other
    // permissions.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read);

    // Through a link the file it names is replaced and the link stays.
    const std::string link = dir.File("link.png");
    fs::create_symlink(file, link);
    ASSERT_TRUE(eng::WriteOutputFile(link, "third", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(file), "third");

    const std::string fifo = dir.File("pipe.png");
    // Opening a pipe for writing normally blocks until a reader comes, and none does here, so the
    // refusal must not wait on such an open.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string full = dir.File("full.png");
    // A link is followed to what it names, here a character device, so the refusal is about the
    // target's type.
    fs::create_symlink("/dev/full", full);
    const struct {
        std::string path;
        std::string why;
    } refused[] = {{fifo, "it is not a regular file"},
                   {full, "it is not a regular file"},
                   {dir.File("nowhere/set.pdf"), "No such file or directory"},
                   {dir.path().string(), "it is not a regular file"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        EXPECT_FALSE(eng::WriteOutputFile(r.path, "x", &error));
        // Searching backwards from position 0 can only match at the start, so this checks the
        // message's prefix.
        EXPECT_EQ(error.rfind("cannot write " + r.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(r.why), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_symlink(full));

    // A disk that fills up part way keeps the file that was there, and no half-written one.
    const std::string small = dir.File("small");
    fs::create_directories(small);
    // Mounting needs privileges. Without them the test ends here as skipped, after the checks
    // above have run.
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string kept = small + "/cards.pdf";
    ASSERT_TRUE(eng::WriteOutputFile(kept, "old", &error)) << error;
    // 200000 bytes cannot fit in 64k, which is 65536, while "old" did.
    EXPECT_FALSE(eng::WriteOutputFile(kept, std::string(200000, 'x'), &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(Read(kept), "old");
    // The one entry is cards.pdf, so no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(small), fs::directory_iterator()), 1);
    // A folder cannot be removed while it is a mount point, so this comes before dir goes out of
    // scope.
    umount(small.c_str());
}

}  // namespace
