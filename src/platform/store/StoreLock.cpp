#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/Page.h"

namespace eng {

namespace {

// Reads from offset 0 up to the first non-digit. The result is empty when the holder has locked
// the file but not yet written its id; Take then leaves the process out of its message.
std::string ReadPid(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) pid.push_back(buf[i]);
    return pid;
}

}  // namespace

StoreLock::Outcome StoreLock::Take(const std::string& storePath, std::unique_ptr<StoreLock>* lock,
                                   std::string* error) {
    // A page's files are its own: the page holds the browser's lock on the store for its life.
    if (page::InBrowser()) {
        if (page::StoreHeldElsewhere()) {
            *error = "the store " + storePath +
                     " is in use by the game in another tab of this browser; close it first";
            return Outcome::InUse;
        }
        lock->reset(new StoreLock("", -1));
        return Outcome::Taken;
    }
    const std::string path = PathFor(storePath);
    // A game on its way out removes the file it holds; a file locked after that is not the one at
    // the path any more, so take the one that is there now.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            *error = "cannot make the lock file " + path + " (" + std::strerror(errno) + ")";
            return Outcome::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int why = errno;
            std::string pid = ReadPid(fd);
            ::close(fd);
            if (why == EWOULDBLOCK) {
                *error = "the store " + storePath + " is in use by another bombo" +
                         (pid.empty() ? std::string() : ", process " + pid) + "; close it first";
                return Outcome::InUse;
            }
            *error = "cannot lock " + path + " (" + std::strerror(why) + ")";
            return Outcome::Failed;
        }
        struct stat held, there;
        if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &there) != 0 || held.st_ino != there.st_ino ||
            held.st_dev != there.st_dev) {
            ::close(fd);
            continue;
        }
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            *error = "cannot write the lock file " + path + " (" + std::strerror(errno) + ")";
            ::unlink(path.c_str());
            ::close(fd);
            return Outcome::Failed;
        }
        lock->reset(new StoreLock(path, fd));
        return Outcome::Taken;
    }
    *error = "cannot lock " + path + " (it keeps being replaced)";
    return Outcome::Failed;
}

StoreLock::~StoreLock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace eng
