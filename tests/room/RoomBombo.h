#pragma once
// The game itself as the room tests run it: `bombo --headless` with a script in a folder of its
// own, the room's line read from its first line of output, the rest kept for when it ends.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace room_test {

class RunningGame {
public:
    // Starts bombo with `options` (after --headless) and the script on a store of its own.
    RunningGame(const std::string& name, const std::string& options, const std::string& script)
        : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "game.txt") << script;
        const std::string cmd = BOMBO_BINARY_DIR "/bombo --headless " + options + " --store " +
                                (dir_ / "s.db").string() + " --script " + (dir_ / "game.txt").string() +
                                " 2>&1";
        pipe_ = popen(cmd.c_str(), "r");
        char line[512] = {};
        if (pipe_ && std::fgets(line, sizeof line, pipe_)) line_ = line;
    }
    ~RunningGame() {
        Finish();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // The room's line, as printed.
    const std::string& line() const { return line_; }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }
    // Waits for the game to end: its exit status, and in *rest what it printed after the line.
    int Finish(std::string* rest = nullptr) {
        if (!pipe_) return status_;
        std::string out;
        for (char buf[512]; std::fgets(buf, sizeof buf, pipe_);) out += buf;
        status_ = pclose(pipe_);
        pipe_ = nullptr;
        if (rest) *rest = out;
        return status_;
    }

private:
    std::filesystem::path dir_;
    FILE* pipe_ = nullptr;
    std::string line_;
    int status_ = -1;
};

}  // namespace room_test
