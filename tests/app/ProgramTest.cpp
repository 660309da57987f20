// The real `bombo` program, run as a child process on scripts and stores in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/store/Store.h"
#include "support/TestEngine.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the child the
// environment of the test, including a variable that a test has just changed.
extern char** environ;

namespace {

using testing_support::TempDir;

struct Outcome {
    // Stays -1 when the program could not be started.
    int code = -1;
    std::string out, err;
};

// A missing file reads as empty, so callers need no check of their own before they look for text.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starting and finishing are separate, so a test can act on the child while it runs; Bombo joins
// the two, and Script adds the usual options. Input and output lie under fixed names in the test's
// folder, so one child at a time may run, and its outcome has to be read before the next start
// empties the files.
class ProgramTest : public ::testing::Test {
protected:
    // One path for the whole test, so a later run finds what an earlier one left in the store.
    std::string store() const { return dir.File("store.db"); }

    // Starts bombo with `args`, `input` on its standard input, its output into files.
    pid_t Start(std::vector<std::string> args, const std::string& input = "") {
        std::string in = dir.File("stdin");
        // The input is a file and not a pipe, so even 17 MB are in place before the start, and a
        // child that stops reading early can't block the test.
        std::ofstream(in, std::ios::binary) << input;
        std::string exe = BOMBO_BINARY_DIR "/bombo";
        // Has to come before the pointers are taken, as inserting moves the strings.
        args.insert(args.begin(), exe);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        // These point into the strings of args, which must stay unchanged until the spawn below.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, outFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, errFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        // posix_spawn returns the error number and does not set errno. It takes the path as given,
        // without a search through PATH.
        int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << exe;
            return -1;
        }
        return pid;
    }
    Outcome Finish(pid_t pid) {
        Outcome r;
        // The failure is already recorded. Going on would be wrong, since waitpid with -1 waits
        // for any child at all.
        if (pid <= 0) return r;
        int status = 0;
        waitpid(pid, &status, 0);
        // A signal N becomes 128 + N, as shells report it, so a SIGKILL, number 9, gives 137. The
        // output is read after the child has ended and is therefore complete.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = Slurp(outFile());
        r.err = Slurp(errFile());
        return r;
    }
    // Runs bombo with `args`, `input` on its standard input.
    Outcome Bombo(std::vector<std::string> args, const std::string& input = "") {
        return Finish(Start(std::move(args), input));
    }
    // Waits, in real time, until the running program has printed `line`.
    bool AwaitOutput(const std::string& line) {
        // Looks 3000 times, 10 ms apart, so it gives up after some 30 seconds, also when the
        // program ended without printing the text. The file is read afresh at each look.
        for (int i = 0; i < 3000; ++i) {
            if (Slurp(outFile()).find(line) != std::string::npos) return true;
            usleep(10000);
        }
        return false;
    }
    std::string outFile() const { return dir.File("stdout"); }
    std::string errFile() const { return dir.File("stderr"); }
    // Sends the text through standard input, which messages call "stdin", with a fixed seed on the
    // store of the test. Several calls in one test therefore build on one another.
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

    // This script is well formed, so it plays. The key stays 0 for the half second, and the
    // message has to give the line, its text and the value last seen.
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

    // A script that can't be read counts as malformed input, with status 2.
    r = Bombo({"--headless", "--store", store(), "--script", dir.File("missing.txt")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "missing.txt")) << r.err;
}

// Values no build writes, left in a store: each reads as its default, so the advert gate, the
// lap counter and a new game still work and the game plays.
TEST_F(ProgramTest, StoredValuesOutOfRangeReadAsTheirDefaultAndTheGamePlays) {
    {
        std::string error;
        auto s = eng::Store::Open(store(), &error);
        ASSERT_TRUE(s) << error;
        // Written straight into the file. The block closes the store before the run, because bombo
        // refuses a store that another process holds.
        s->SetInt("Publicidad", 7);
        s->SetInt("numeroVueltas", 2147483647);
        s->SetInt("TipoBolas", 99);
        s->SetInt("SaveSpeed", -3);
    }
    // The first press on the start button has to bring Publicidad to 2, the second starts the
    // filling. The stored lap count is the largest 32-bit int, so a count carried on from it could
    // not stand at 1 after the first draw; starting over from the default does.
    Outcome r = Script(
        "press canvasBolas/panIzqNumBolas/btn75\n"
        "press canvasBolas/btnComenZar\n"
        "until store.Publicidad == 2 within 0.1\n"
        "press canvasBolas/btnComenZar\n"
        "until CanvasUI.cuentaBolasFin == 75 within 90\n"
        "wait 6\n"
        "press canvasUI/btnGoo\n"
        "until CanvasUI.cuentaBolas == 1 within 60\n"
        "expect store.numeroVueltas == 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // Each bad value must also be reported on standard error under its key, so the fall back to a
    // default is not silent.
    for (const char* key : {"Publicidad", "numeroVueltas", "TipoBolas", "SaveSpeed"})
        EXPECT_TRUE(Has(r.err, std::string("key \"") + key + "\" holds ")) << key << ": " << r.err;
}

TEST_F(ProgramTest, StoredValuesSurviveRestartAndCompareByKind) {
    {
        std::string error;
        auto s = eng::Store::Open(store(), &error);
        ASSERT_TRUE(s) << error;
        // The text "17" holds a 7 and looks like a number, so the script below tells a comparison
        // of whole texts from a looser one.
        s->SetString("UltimaPosi", "17");
        // The float nearest to 0.7 is about 0.69999999, so comparing it with the double 0.7 as it
        // stands would fail; the script's comparison has to allow for the precision of a float.
        s->SetFloat("Rojo", 0.7f);
        s->SetInt("InicioColor", 1);  // past the mixer's first run, which would store white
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

    // A new process on the same store: the text outlived the run before, and the failed comparison
    // shows it in quotes.
    r = Script("expect store.UltimaPosi == \"7\"\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "seen: \"17\"")) << r.err;

    // A dump line gives the key, the kind and the value, here without quotes. The float is checked
    // up to its first decimal, which leaves the number of digits printed open.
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

// Each refused store ends the run with status 1 and a message that names the file and says it was
// kept, and the file is byte for byte what it was.
TEST_F(ProgramTest, ADamagedLockedOrReadOnlyStoreIsRefusedUntouched) {
    std::string good = dir.File("good.db");
    {
        std::string error;
        auto s = eng::Store::Open(good, &error);
        ASSERT_TRUE(s) << error;
        // The keys have to make the file larger than 6000 bytes; otherwise the cut below would
        // keep it whole and there would be no damage to find.
        for (int n = 0; n <= 100; ++n) s->SetInt("NumerosBombo" + std::to_string(n), 2);
        s->SetString("UltimaPosi", "17");
    }
    std::string bytes = Slurp(good);
    // A fixed seed gives the same noise on each run, since the C++ standard lays down the sequence
    // of mt19937.
    std::mt19937 rng(3);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    const struct {
        const char* name;
        std::string content;
        const char* says;
    } cases[] = {
        {"cut.db", bytes.substr(0, 6000), "damaged ("},
        {"noise.db", noise, "not a store of this game (not a database file)"},
        {"listo.db", "my shopping list\n", "not a store of this game (not a database file)"},
    };
    // The cut file still has its proper beginning, so it must be called damaged, while the noise
    // and the text are not databases at all and must be called foreign.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string p = dir.File(c.name);
        std::ofstream(p, std::ios::binary) << c.content;
        Outcome r = Bombo({"--headless", "--store", p, "--script", "-"}, "wait 1\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(Has(r.err, "bombo: store " + p + ": " + c.says)) << r.err;
        EXPECT_TRUE(Has(r.err, "; the file was kept as it is")) << r.err;
        EXPECT_EQ(Slurp(p), c.content);
        // SQLite puts -wal and -shm beside a database in write-ahead mode. A refused store must
        // leave neither of them behind, nor a lock file.
        for (const char* side : {"-wal", "-shm", ".lock"})
            EXPECT_FALSE(std::filesystem::exists(p + side)) << side;
    }

    // In use by a game in this process.
    {
        std::string error;
        // Keeps the store open until the block ends. The message has to name the holder, which is
        // this test process, hence getpid below.
        auto held = eng::Store::Open(good, &error);
        ASSERT_TRUE(held) << error;
        Outcome r = Bombo({"--headless", "--store", good, "--script", "-"}, "wait 1\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(Has(r.err, "bombo: the store " + good + " is in use by another bombo, process " +
                                   std::to_string(getpid())))
            << r.err;
    }

    // The block above has released the store, so what the program meets now is the file's mode and
    // not the lock.
    ASSERT_EQ(chmod(good.c_str(), 0444), 0);
    Outcome r = Bombo({"--headless", "--store", good, "--script", "-"}, "wait 1\n");
    chmod(good.c_str(), 0644);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "the file is read-only")) << r.err;
    // These bytes were read before the store was opened again for the case above, so this also
    // shows that holding it changed nothing in the file.
    EXPECT_EQ(Slurp(good), bytes);
}

// The folder of the store goes while a demo plays: the game stops with the reason and status 1.
TEST_F(ProgramTest, AWriteThatFailsDuringPlayStopsTheGame) {
    // The folder does not exist yet, so the program has to make it along with the store.
    std::string folder = dir.File("game");
    pid_t pid = Start({"--headless", "--demo", "10", "--seed", "4", "--store", folder + "/store.db"});
    ASSERT_TRUE(AwaitOutput("filled with 10 balls"));
    // On Unix an open file can still be written after its name is gone, so the write alone would
    // not fail; the program has to notice that the file is missing. The wait above places this
    // after the filling.
    std::filesystem::remove_all(folder);
    Outcome r = Finish(pid);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.err, "bombo: store " + folder + "/store.db: cannot write key")) << r.err;
    EXPECT_TRUE(Has(r.err, "the file was removed or replaced while the game ran")) << r.err;
    EXPECT_FALSE(Has(r.out, "end sign")) << "the game stopped: " << r.out;
    EXPECT_FALSE(Has(r.out, "draw   1:")) << "a draw whose write failed is never printed: " << r.out;
}

// A disk that fills up mid-game: every draw printed before the game stopped is in the store, so a
// recovery brings back each ball the players were told.
TEST_F(ProgramTest, EveryPrintedDrawWasStoredWhenTheDiskFillsUp) {
    const std::string disk = dir.File("disk");
    std::filesystem::create_directories(disk);
    // Mounting needs privileges that a normal user lacks, so the test is skipped without them. One
    // megabyte is small enough to be filled in a moment.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    pid_t pid = Start({"--headless", "--demo", "30", "--seed", "4", "--store", disk + "/store.db"});
    // Waits for the second draw so that there are printed draws to look up later; the count at the
    // end asks for at least these two.
    ASSERT_TRUE(AwaitOutput("draw   2:"));
    {
        // Whatever room is left goes to another file.
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The first block that doesn't fit sets the stream's error state, which ends the loop.
        while (filler.write(block.data(), block.size())) {
        }
    }
    Outcome r = Finish(pid);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.err, "cannot write")) << r.err;
    // Frees room again, so that opening the store for the check does not itself fail on the full
    // disk.
    std::filesystem::remove(disk + "/filler");
    std::string error;
    auto s = eng::Store::Open(disk + "/store.db", &error);
    ASSERT_TRUE(s) << error;
    std::istringstream lines(r.out);
    int printed = 0;
    for (std::string line; std::getline(lines, line);) {
        // Takes the lines that name a ball. A line such as "draw 3: no ball reached the bowl" has
        // no number to look up.
        if (line.rfind("draw ", 0) != 0 || !Has(line, ": ball ")) continue;
        // ": ball " is 7 characters long, and stoi skips the spaces that pad the number: "draw
        // 2: ball   3 at" gives 3.
        const int ball = std::stoi(line.substr(line.find(": ball ") + 7));
        EXPECT_EQ(s->GetInt("NumerosBombo" + std::to_string(ball)), 2) << line;
        ++printed;
    }
    EXPECT_GE(printed, 2);
    // The store has to be closed first, because a file system with open files can't be unmounted.
    s.reset();
    umount(disk.c_str());
}

// A demo killed half way has printed every line up to the kill.
TEST_F(ProgramTest, AKilledDemoKeepsItsLines) {
    pid_t pid = Start({"--headless", "--demo", "10", "--seed", "4", "--store", store()});
    ASSERT_TRUE(AwaitOutput("draw   2:"));
    // SIGKILL can't be caught, so nothing gets written at exit. Output to a file is normally
    // buffered in large blocks, so the lines below are there only if the program flushed them as
    // it went.
    kill(pid, SIGKILL);
    Outcome r = Finish(pid);
    EXPECT_EQ(r.code, 128 + SIGKILL);
    EXPECT_TRUE(Has(r.out, "filled with 10 balls")) << r.out;
    EXPECT_TRUE(Has(r.out, "draw   1: ball")) << r.out;
}

// The command line's and scripts' edge cases, each with its status and message.
TEST_F(ProgramTest, CommandLineEdges) {
    std::filesystem::create_directories(dir.File("scripts"));
    // Ten megabytes go far beyond the 64 KB limit of a line. The key of 60000 bytes stays below
    // 65536, so that line is accepted and the key itself is refused, with its length in the
    // message.
    const std::string huge(10 << 20, 'K');
    const struct {
        std::vector<std::string> args;  // after --headless --store STORE, unless it names a demo
        std::string script;             // on standard input with --script -
        int code;
        std::string says;  // on stderr (or, status 0, on stdout)
    } cases[] = {
        {{"--script", dir.File("scripts")},
         "",
         2,
         "bombo: cannot read script " + dir.File("scripts") + ": it is a folder"},
        {{}, "wait 1e308\n", 2, "stdin:1: more than 1000000 s of game time: 1e308: wait 1e308"},
        {{}, "wait 99999999999999999999999999\n", 2, "more than 1000000 s of game time"},
        {{}, "until store.GuardarPartida == 1 within 1e308\n", 2, "more than 1000000 s of game time"},
        {{"--demo", "101"}, "", 2, "bombo: option --demo: the number of balls must be 1 to 100: 101\n"},
        {{"--demo", "1000000"},
         "",
         2,
         "bombo: option --demo: the number of balls must be 1 to 100: 1000000\n"},
        {{}, "print store.NumerosBombo0\n", 0, "store.NumerosBombo0 = 0\n"},
        {{}, "print store.NumerosBombo101\n", 2, "(NumerosBombo takes the indices 0 to 100)"},
        {{}, "print store.NumerosBombo999999999999\n", 2, "(NumerosBombo takes the indices 0 to 100)"},
        {{}, "print store.NumerosBombo007\n", 2, "an index has no leading zeros"},
        {{}, "print store.\x01\xff\x1b[2J\n", 2, "unknown key \"\\x01\\xff\\x1b[2J\""},
        {{}, "print store." + huge + "\n", 2, "line 1 is longer than 64 KB"},
        {{}, "print store." + std::string(60000, 'K') + "\n", 2, "(60000 bytes)"},
        {{}, "screenshot " + dir.File("nowhere/shot.png") + "\n", 2, "nowhere/shot.png"},
        {{"--scene", "juego", "--screenshot", dir.File("nowhere/shot.png")}, "", 2, "nowhere/shot.png"},
    };
    for (const auto& c : cases) {
        // The script is shortened because one of them is 10 MB long. A case with arguments has at
        // least two, so args[1] exists.
        SCOPED_TRACE(c.args.empty() ? c.script.substr(0, 60) : c.args[0] + " " + c.args[1]);
        std::string fresh = dir.File("edge.db");
        // Removed for each case, so a file found afterwards was made by this run.
        std::filesystem::remove(fresh);
        std::vector<std::string> args = {"--headless", "--store", fresh};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Added just for a case with script text; the first case brings a --script of its own.
        if (!c.script.empty()) args.insert(args.end(), {"--script", "-"});
        Outcome r = Bombo(args, c.script);
        EXPECT_EQ(r.code, c.code) << r.err.substr(0, 300);
        EXPECT_TRUE(Has(c.code == 0 ? r.out : r.err, c.says)) << r.err.substr(0, 300);
        // The usage that follows a bad option grows with the options; the message itself may not.
        std::string said = r.err;
        if (std::size_t at = said.find(app::Usage()); at != std::string::npos)
            said.erase(at, app::Usage().size());
        EXPECT_LT(said.size(), 2000u) << "a message quotes a short slice";
        // Applies to faults in an option's value, which must be found before the store is opened.
        // For faults in a script nothing is asked of the store.
        if (c.code == 2 && c.says.rfind("bombo: option", 0) == 0) {
            EXPECT_FALSE(std::filesystem::exists(fresh)) << "refused before any file was touched";
            EXPECT_EQ(r.out, "");
        }
    }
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
    // A PNG starts with 8 bytes of signature, a 4-byte length and the 4 letters IHDR; width and
    // height follow at bytes 16 to 23, so 24 bytes are needed. Byte 0 is not a letter, which is
    // why the name is read from byte 1.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // 1920 x 1080, big-endian in the header.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x07\x80\0\0\x04\x38", 8));

    std::string after = dir.File("after.png");
    // The same picture by way of the options, without a script.
    r = Bombo(
        {"--headless", "--scene", "juego", "--store", store(), "--screenshot", after, "--after", "0.5"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Slurp(after).substr(1, 3), "PNG");
}

// `--cards` prints a set, or names what is wrong with status 2 and touches nothing.
TEST_F(ProgramTest, CardsCommandWritesASetOrNamesTheFault) {
    const std::string pdf = dir.File("cards.pdf");
    Outcome r = Bombo({"--cards", "7", "--balls", "90", "--seed", "31", "--out", pdf});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "wrote 7 cards of 90 balls, set 31, to " + pdf + "\n");
    // Kept in memory because the next run writes to the same path. That run also gives its options
    // in a different order, which must not matter.
    const std::string first = Slurp(pdf);
    EXPECT_EQ(first.substr(0, 5), "%PDF-");
    r = Bombo({"--seed", "31", "--cards", "7", "--out", pdf, "--balls", "90"});
    EXPECT_EQ(Slurp(pdf), first) << "the same seed prints the same set";
    // With --balls left out the set is of 75. With --seed left out the set number is not known
    // here, so the message is checked up to that number.
    r = Bombo({"--cards", "2", "--out", pdf});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "wrote 2 cards of 75 balls, set ")) << r.out;

    const struct {
        // 0 and 1001 lie just outside the allowed 1 to 1000, and the wrong ball count is tried
        // both before and after --cards.
        std::vector<std::string> args;
        std::string says;
    } bad[] = {
        {{"--cards", "0", "--out", pdf}, "option --cards: the number of cards must be 1 to 1000: 0"},
        {{"--cards", "1001", "--out", pdf}, "option --cards: the number of cards must be 1 to 1000: 1001"},
        {{"--cards", "x", "--out", pdf}, "option --cards: the number of cards must be 1 to 1000: x"},
        {{"--cards", "5", "--balls", "80", "--out", pdf},
         "option --balls: a set of cards is of 75 or 90 balls: 80"},
        {{"--balls", "100", "--cards", "5", "--out", pdf}, "a set of cards is of 75 or 90 balls: 100"},
        {{"--cards", "5"}, "option --cards needs --out FILE.pdf"},
        {{"--cards", "5", "--out", pdf, "--headless"},
         "it takes only --balls, --out and --seed, not --headless"},
        {{"--cards", "5", "--out", dir.File("nowhere/cards.pdf")},
         "bombo: cannot write " + dir.File("nowhere/cards.pdf") + ": No such file or directory"},
        {{"--cards", "5", "--out", dir.path().string()}, "bombo: cannot write " + dir.path().string() + ": "},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.says);
        // Removes what the runs above wrote, so a file found at the end of a case would come from
        // that case. A missing file is no error here.
        std::filesystem::remove(pdf);
        r = Bombo(b.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(Has(r.err, b.says)) << r.err.substr(0, 300);
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

// Every play script under tests/scripts runs to its end on a fresh store, with its presses going
// straight to the interface and again as the window's mouse and touch events. A script names its
// scene in a first comment "# scene: NAME" (default "juego"). One case a script and a mode, so a
// failure names its script and the cases run side by side.
struct PlayCase {
    std::string script;  // the file's stem
    // One of direct, mouse and touch, passed on as the value of --input.
    std::string input;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// PlayCase. Without it a failure would show the bytes of the struct.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.script << " (" << c.input << ")";
}

// Called while the tests are being registered, so a new .txt file in the folder becomes three
// cases without a change here. If the folder is missing, the iterator throws before a single test
// has run.
std::vector<PlayCase> PlayCases() {
    std::vector<std::string> stems;
    for (const auto& e : std::filesystem::directory_iterator(BOMBO_SOURCE_DIR "/tests/scripts"))
        if (e.path().extension() == ".txt") stems.push_back(e.path().stem().string());
    // A directory lists its files in no set order; sorting keeps the order of the cases the same
    // everywhere.
    std::sort(stems.begin(), stems.end());
    std::vector<PlayCase> cases;
    for (const std::string& stem : stems)
        for (const char* input : {"direct", "mouse", "touch"}) cases.push_back({stem, input});
    return cases;
}

class PlayScripts : public ProgramTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayScripts, Hold) {
    const std::string path = std::string(BOMBO_SOURCE_DIR "/tests/scripts/") + GetParam().script + ".txt";
    std::string scene = "juego";
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    const std::string tag = "# scene:";
    if (first.rfind(tag, 0) == 0) {
        // "# scene: menu" leaves " menu", and the next line strips the spaces in front. Spaces
        // after the name would stay part of it.
        scene = first.substr(tag.size());
        scene.erase(0, scene.find_first_not_of(' '));
    }
    Outcome r = Bombo({"--headless", "--scene", scene, "--seed", "1", "--store", dir.File("fresh.db"),
                       "--script", path, "--input", GetParam().input});
    EXPECT_EQ(r.code, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Script, PlayScripts, ::testing::ValuesIn(PlayCases()),
                         [](const ::testing::TestParamInfo<PlayCase>& i) {
                             std::string name = i.param.script + "_" + i.param.input;
                             // GoogleTest allows letters, digits and underscores in these names.
                             // Two files named a-b and a_b would both become a_b, and it refuses
                             // names that occur twice. The cast is needed because isalnum is
                             // undefined for negative values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace

namespace {

// A demo plays on a throw-away store: the player's own store, with a saved game, is left alone.
TEST_F(ProgramTest, DemoLeavesThePlayersStoreAlone) {
    std::string data = dir.File("data");
    std::filesystem::create_directories(data);
    const char* old = getenv("XDG_DATA_HOME");
    // Copied because setenv may make the pointer from getenv invalid.
    std::string saved = old ? old : "";
    // Points the player's data folder at an empty one, which the child inherits, so a file written
    // there would show.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    Outcome r = Bombo({"--headless", "--demo", "2", "--seed", "2"});
    // Put back before the checks, so that later tests in this process see the old setting. A
    // variable that was not set is removed again, which is not the same as setting it to an empty
    // text.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "drawn 2 of 2")) << r.out;
    // Not even a folder for the store may have been made.
    EXPECT_TRUE(std::filesystem::is_empty(data));
}

}  // namespace

// What is not a script is refused at once, naming why: a device, a pipe nobody writes, an input
// far bigger than any script, a line far longer than any command.
TEST_F(ProgramTest, WhatIsNotAScriptIsRefusedAtOnce) {
    const std::string fifo = dir.File("pipe.txt");
    // Opening a pipe for reading blocks until someone writes, so the program has to look at the
    // kind of file first. /dev/zero in turn has no end, so reading it whole would not finish.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string file;
        std::string input;
        const char* says;
    } cases[] = {
        {"/dev/zero", "", "cannot read script /dev/zero: it is not a regular file"},
        {fifo, "", "it is not a regular file"},
        {"-", std::string(17 << 20, '#'), "cannot read script standard input: it is larger than 16 MB"},
        {"-", "wait 1\n" + std::string(70000, '#') + "\n", "line 2 is longer than 64 KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Outcome r =
            Bombo({"--headless", "--scene", "juego", "--store", store(), "--script", c.file}, c.input);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(Has(r.err, c.says)) << r.err;
    }
}

// Output that cannot be written exits 2 and says so: a full disk behind a link, a pipe that
// nobody reads, standard output on a full device. Nothing blocks, and no file cut short is left.
TEST_F(ProgramTest, OutputThatCannotBeWrittenExitsTwo) {
    {
        // Opening and closing makes a valid empty store, which --history needs, as it refuses a
        // missing one.
        std::string error;
        auto s = eng::Store::Open(store(), &error);
        ASSERT_TRUE(s) << error;
    }
    const std::string full = dir.File("full.png");
    // /dev/full is a Linux device that can be opened but fails each write as a full disk does.
    std::filesystem::create_symlink("/dev/full", full);
    const std::string fifo = dir.File("pipe.png");
    // Opening a pipe for writing blocks too while nobody reads it, so its kind must be checked
    // before it is opened.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string exe = BOMBO_BINARY_DIR "/bombo";
    const std::string errors = dir.File("errors");
    const struct {
        std::string command;
        std::string says;
    } cases[] = {
        {exe + " --icon " + full + " --size 64x64", "cannot write " + full},
        {exe + " --headless --scene juego --store " + store() + " --screenshot " + fifo + " --after 0.1",
         "it is not a regular file"},
        {exe + " --history --csv --store " + store() + " > /dev/full", "cannot write the history"},
        {exe + " --cards 6 --balls 75 --out " + full, "cannot write " + full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // timeout ends a hanging program after 60 seconds and exits with 124, so a hang shows as a
        // wrong status and the test goes on. The shell is needed for the redirection to /dev/full.
        const int status = std::system(("timeout 60 " + c.command + " 2>" + errors).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_TRUE(Has(Slurp(errors), c.says)) << Slurp(errors);
    }
    // The link must still be a link: clearing away output that was cut short must not take it
    // along or put a file in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(full));
}

// `--history --csv` prints the kept games newest first; a missing or refused store, or another
// option beside it, is named and nothing is made or changed.
TEST_F(ProgramTest, HistoryAsCsv) {
    {
        std::string error;
        auto s = eng::Store::Open(store(), &error);
        ASSERT_TRUE(s) << error;
        // The two games differ in order and count alone, so these two columns show which row is
        // which.
        const std::pair<const char*, const char*> games[] = {{"7 3", "2"}, {"5", "1"}};  // order, drawn
        for (const auto& [order, drawn] : games)
            s->Append("partidas",
                      {{"date", "2026-12-24T17:16:19Z"},
                       {"balls", "10"},
                       {"choice", "tubes"},
                       {"tubes", "0"},
                       {"end", "finished"},
                       {"drawn", drawn},
                       {"order", order},
                       {"seed", "9"}},
                      500);
    }
    Outcome r = Bombo({"--history", "--csv", "--store", store()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The game appended last is printed first. Numbers that were not stored print as 0 and texts
    // as nothing, while lists are quoted even when empty.
    EXPECT_EQ(
        r.out,
        "date,balls,choice,tubes,out,from,to,type,look,seed,end,drawn,order,build,sealed,recalls,claims\n"
        "2026-12-24T17:16:19Z,10,tubes,\"0\",\"\",0,0,0,0,9,finished,1,\"5\",,,,\n"
        "2026-12-24T17:16:19Z,10,tubes,\"0\",\"\",0,0,0,0,9,finished,2,\"7 3\",,,,\n");

    const std::string damaged = dir.File("damaged.db");
    std::ofstream(damaged, std::ios::binary) << "not a store";
    const struct {
        std::vector<std::string> args;
        // A store that can't be used gives 1, and options that don't go together give 2.
        int code;
        std::string says;
    } cases[] = {
        {{"--history", "--csv", "--store", dir.File("none.db")},
         1,
         "bombo: store " + dir.File("none.db") + ": no such file"},
        {{"--history", "--csv", "--store", damaged},
         1,
         "bombo: store " + damaged + ": not a store of this game"},
        {{"--history", "--store", store()}, 2, "options --history and --csv go together"},
        {{"--history", "--csv", "--headless"}, 2, "with no other option than --store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        r = Bombo(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(Has(r.err, c.says)) << r.err;
        // Messages must stay off standard output, or they would end up in a CSV file that the
        // output is sent to.
        EXPECT_EQ(r.out, "");
    }
    // Reading the history must not create the store it was asked for.
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.db")));
    EXPECT_EQ(Slurp(damaged), "not a store");
}
