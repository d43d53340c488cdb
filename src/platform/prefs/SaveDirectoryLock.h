#pragma once
// One game per save directory: an advisory lock (flock) on <save dir>/haulway.lock, held for as
// long as the object lives. Two games on one directory would share "currentJob" and overwrite
// each other's progress; with the lock held, the store may also keep its file to itself.
//
// The lock dies with the process however it ends (a kill included), so a stale lock file never
// blocks the next start.
#include <string>

namespace engine {

class SaveDirectoryLock {
public:
    static constexpr const char* FileName = "haulway.lock";

    SaveDirectoryLock() = default;
    ~SaveDirectoryLock();
    SaveDirectoryLock(const SaveDirectoryLock&) = delete;
    SaveDirectoryLock& operator=(const SaveDirectoryLock&) = delete;

    // Takes the lock without waiting. False with `error` set when another process holds it or
    // the lock file cannot be opened; `heldByOther` tells the two apart.
    bool Acquire(const std::string& directory, std::string& error, bool& heldByOther);
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace engine
