// The real `bombo` program, run as a child process on scripts and stores in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/Store.h"
#include "support/TestEngine.h"

extern char** environ;

namespace {

using testing_support::TempDir;

struct Outcome {
    int code = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramTest : public ::testing::Test {
protected:
    std::string store() const { return dir.File("store.db"); }

    // Runs bombo with `args`, `input` on its standard input.
    Outcome Bombo(std::vector<std::string> args, const std::string& input = "") {
        std::string in = dir.File("stdin"), out = dir.File("stdout"), err = dir.File("stderr");
        std::ofstream(in, std::ios::binary) << input;
        std::string exe = BOMBO_BINARY_DIR "/bombo";
        args.insert(args.begin(), exe);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome r;
        int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << exe;
            return r;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    Outcome Script(const std::string& text, const std::string& scene = "juego") {
        return Bombo({"--headless", "--scene", scene, "--seed", "1", "--store", store(), "--script", "-"},
                     text);
    }

    TempDir dir;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(ProgramTest, ScriptExitStatusTellsHeldFailedOrMalformed) {
    Outcome r = Script("expect store.GuardarPartida == 0\n");
    EXPECT_EQ(r.code, 0) << r.err;

    r = Script("# fresh store\nexpect store.UltimaPosi == \"\"\n\nexpect store.NoSuchKey == 0\nwait 600\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "stdin:4: unknown key \"NoSuchKey\"")) << r.err;

    r = Script("wait 0.1\nuntil store.GuardarPartida == 1 within 0.5\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "stdin:2: ")) << r.err;
    EXPECT_TRUE(Has(r.err, "until store.GuardarPartida == 1 within 0.5")) << r.err;
    EXPECT_TRUE(Has(r.err, "seen: 0")) << r.err;

    // Scripts from a file name the file in their messages.
    std::ofstream(dir.File("play.txt")) << "wait 0.1\nexpect store.BolasAnSalido > 0\n";
    r = Bombo({"--headless", "--scene", "juego", "--store", store(), "--script", dir.File("play.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "play.txt:2: expect failed")) << r.err;

    r = Bombo({"--headless", "--store", store(), "--script", dir.File("missing.txt")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "missing.txt")) << r.err;
}

TEST_F(ProgramTest, StoredValuesSurviveRestartAndCompareByKind) {
    {
        std::string error;
        auto s = eng::Store::Open(store(), &error);
        ASSERT_TRUE(s) << error;
        s->SetString("UltimaPosi", "17");
        s->SetFloat("Rojo", 0.7f);
    }
    Outcome r = Script(
        "expect store.UltimaPosi == \"17\"\n"
        "expect store.UltimaPosi != \"7\"\n"
        "expect store.Rojo == 0.7\n"
        "restart\n"
        "wait 0.1\n"
        "expect store.UltimaPosi == \"17\"\n"
        "print store.UltimaPosi\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "store.UltimaPosi = \"17\"\n")) << r.out;

    r = Script("expect store.UltimaPosi == \"7\"\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "seen: \"17\"")) << r.err;

    r = Script("dump store\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "UltimaPosi text 17\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "Rojo float 0.7")) << r.out;
}

TEST_F(ProgramTest, AFileThatIsNotOursIsNeverOverwritten) {
    std::string foreign = dir.File("notes.db");
    std::ofstream(foreign, std::ios::binary) << "my shopping list\n";
    Outcome r = Bombo({"--headless", "--store", foreign});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, foreign)) << r.err;
    EXPECT_EQ(Slurp(foreign), "my shopping list\n");
}

TEST_F(ProgramTest, CommandLine) {
    Outcome r = Bombo({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(Has(r.out, "--headless")) << r.out;
    r = Bombo({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("bombo ", 0), 0u) << r.out;

    r = Bombo({"--headless", "--bogus"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "unknown option: --bogus")) << r.err;
    r = Bombo({"--headless", "--scene", "nowhere", "--store", store()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "no scene named \"nowhere\"")) << r.err;

    // Without a script, a headless run shows the scene for a while and ends by itself.
    r = Bombo({"--headless", "--store", store(), "--seed", "3"});
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(ProgramTest, ScreenshotsArePictureFiles) {
    std::string shot = dir.File("shot.png");
    Outcome r = Script("wait 0.5\nscreenshot " + shot + "\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::string png = Slurp(shot);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // 1920 x 1080, big-endian in the header.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x07\x80\0\0\x04\x38", 8));

    std::string after = dir.File("after.png");
    r = Bombo(
        {"--headless", "--scene", "juego", "--store", store(), "--screenshot", after, "--after", "0.5"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Slurp(after).substr(1, 3), "PNG");
}

// Every play script under tests/scripts runs to its end on a fresh store, with its presses going
// straight to the interface and again as the window's mouse and touch events. A script names its
// scene in a first comment "# scene: NAME" (default "juego").
class PlayScripts : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayScripts, Hold) {
    std::vector<std::filesystem::path> scripts;
    for (const auto& e : std::filesystem::directory_iterator(BOMBO_SOURCE_DIR "/tests/scripts"))
        if (e.path().extension() == ".txt") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty());
    for (const auto& path : scripts) {
        SCOPED_TRACE(path.filename().string());
        std::string scene = "juego";
        std::ifstream in(path);
        std::string first;
        std::getline(in, first);
        const std::string tag = "# scene:";
        if (first.rfind(tag, 0) == 0) {
            scene = first.substr(tag.size());
            scene.erase(0, scene.find_first_not_of(' '));
        }
        std::string fresh = dir.File(path.stem().string() + "-" + GetParam() + ".db");
        Outcome r = Bombo({"--headless", "--scene", scene, "--seed", "1", "--store", fresh, "--script",
                           path.string(), "--input", GetParam()});
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Input, PlayScripts, ::testing::Values("direct", "mouse", "touch"));

}  // namespace

namespace {

// A demo plays on a throw-away store: the player's own store, with a saved game, is left alone.
TEST_F(ProgramTest, DemoLeavesThePlayersStoreAlone) {
    std::string data = dir.File("data");
    std::filesystem::create_directories(data);
    const char* old = getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    Outcome r = Bombo({"--headless", "--demo", "2", "--seed", "2"});
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "drawn 2 of 2")) << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(data));
}

}  // namespace
