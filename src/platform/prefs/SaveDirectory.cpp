/*
 * Picks the save directory from the environment, then from the account database. Each helper
 * returns an empty string when its source is unusable, which sends DefaultSaveDirectory on to the
 * next. It only builds a path and creates nothing.
 */
#include "platform/prefs/SaveDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

std::string AbsoluteEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] != '/') {
        return {};
    }
    // pw_dir points into buffer, so it is copied out before buffer dies.
    return found->pw_dir;
}

}  // namespace

std::string DefaultSaveDirectory() {
    namespace fs = std::filesystem;
    if (std::string data = AbsoluteEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return (fs::path(data) / "haulway").string();
    }
    std::string home = AbsoluteEnvironment("HOME");
    if (home.empty()) home = AccountHome();
    if (home.empty()) return "haulway-data";
    return (fs::path(home) / ".local" / "share" / "haulway").string();
}

}  // namespace engine
