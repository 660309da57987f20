#pragma once
#include <memory>
#include <string>

namespace eng {

// One game per store: an advisory lock on a file beside the store ("PATH.lock") that holds the
// process id of the game using it, so a second game is told at once who has it. The lock goes
// with the process, so a game that was killed leaves nothing that blocks the next start. In a
// browser the page holds the browser's own lock for its life instead, and tells the game when
// another tab has it.
class StoreLock {
public:
    enum class Outcome { Taken, InUse, Failed };

    // Taken: *lock is set. InUse: *error names the process that holds it. Failed: *error says why
    // the lock file cannot be made.
    static Outcome Take(const std::string& storePath, std::unique_ptr<StoreLock>* lock, std::string* error);

    // Removes the lock file while still holding it, so no later game locks a file on its way out.
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    static std::string PathFor(const std::string& storePath) { return storePath + ".lock"; }

private:
    StoreLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_;
};

}  // namespace eng
