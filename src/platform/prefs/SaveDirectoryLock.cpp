#include "platform/prefs/SaveDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

SaveDirectoryLock::~SaveDirectoryLock() {
    if (fd >= 0) close(fd);  // closing the last descriptor releases the lock
}

bool SaveDirectoryLock::Acquire(const std::string& directory, std::string& error, bool& heldByOther) {
    heldByOther = false;
    if (fd >= 0) return true;
    const std::string path = (std::filesystem::path(directory) / FileName).string();
    // CLOEXEC: a child the game starts must not keep the directory locked after the game ends.
    const int opened = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (opened < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(opened);
        heldByOther = why == EWOULDBLOCK;
        error = heldByOther ? "another game is using the save directory " + directory
                            : "cannot lock " + path + ": " + std::strerror(why);
        return false;
    }
    fd = opened;
    return true;
}

}  // namespace engine
