// An offline recogniser that knows only the numbers 1 to 100 hears the build's English number
// clips: a clip that lost a sound at an edge, or was encoded too coarsely, is misheard.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Ran {
    std::string out;
    int status = -1;
};

Ran RunShell(const std::string& command) {
    Ran r;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        const int s = pclose(p);
        r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    }
    return r;
}

TEST(ClipRecognition, TheRecogniserHearsAtLeast98OfTheHundredEnglishNumbers) {
    // Its messages (a missing package, the shell's own warnings) go to the test's log, not into
    // the lines of what it heard.
    const Ran r =
        RunShell("bash '" BOMBO_SOURCE_DIR "/tools/assets/recognise_en.sh' '" BOMBO_BINARY_DIR "/assets'");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    int clips = 0, right = 0;
    std::string misheard;
    for (std::string clip, heard, words; lines >> clip >> heard && std::getline(lines, words);) {
        ++clips;
        if (clip == "i" + heard)
            ++right;
        else
            misheard.append("\n  ").append(clip).append(" heard as").append(words);
    }
    EXPECT_EQ(clips, 100) << r.out;
    // Which engine spoke them: espeak-ng's English, where Pico is missing, is far harder to hear.
    std::ifstream voices(BOMBO_BINARY_DIR "/assets/.voices");
    std::string english = "unknown";
    for (std::string line; std::getline(voices, line);)
        if (line.starts_with("ing ")) english = line.substr(4);
    EXPECT_GE(right, 98) << right << " of 100 heard right (voice " << english << "); misheard:" << misheard;
    std::printf("English clips heard right: %d of 100%s\n", right, misheard.c_str());
}

}  // namespace
