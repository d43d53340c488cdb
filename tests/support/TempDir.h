#pragma once
// A fresh directory, removed with everything in it when the object goes. It does not depend on
// gtest, so the benchmarks use it too. A directory that cannot be made throws: gtest reports that
// as a failure of the test that asked for it, instead of the test carrying on with an empty path.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <stdlib.h>  // mkdtemp

namespace testsupport {

class TempDir {
public:
    // A directory named `prefix`-XXXXXX under `base`, or under the system temp directory
    // ($TMPDIR, else /tmp) when `base` is empty.
    explicit TempDir(std::string_view prefix = "haulway-test", const std::filesystem::path& base = {}) {
        const std::filesystem::path parent = base.empty() ? std::filesystem::temp_directory_path() : base;
        const std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
        std::string name = pattern;  // mkdtemp fills in the Xs, even when it fails
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot create a temporary directory " + pattern + ": " + std::strerror(errno));
        path = name;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path;
};

}  // namespace testsupport
