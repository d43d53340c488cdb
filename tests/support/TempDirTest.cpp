/*
 * Checks the life of a temporary directory: unique and empty when made, placed under a given base,
 * removed with its contents, and reported by an exception when it cannot be made.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(TempDir, IsFreshAndGoesWithItsContents) {
    std::string kept;
    {
        testsupport::TempDir first("haulway-tempdir");
        testsupport::TempDir second("haulway-tempdir");
        ASSERT_TRUE(fs::is_directory(first.path));
        EXPECT_NE(first.path, second.path);
        EXPECT_TRUE(fs::is_empty(first.path));
        EXPECT_EQ(fs::path(first.path).filename().string().rfind("haulway-tempdir-", 0), 0u) << first.path;
        // Nested content makes the removal prove itself recursive, as a plain remove fails on a
        // directory that is not empty.
        fs::create_directories(fs::path(first.path) / "a" / "b");
        std::ofstream(fs::path(first.path) / "a" / "b" / "file") << "x";
        kept = first.path;
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDir, GoesUnderTheBaseItIsGiven) {
    testsupport::TempDir base;
    testsupport::TempDir inner("inner", base.path);
    EXPECT_EQ(fs::path(inner.path).parent_path(), fs::path(base.path));
    EXPECT_TRUE(fs::is_directory(inner.path));
}

TEST(TempDir, ThrowsWithThePathWhenTheDirectoryCannotBeMade) {
    testsupport::TempDir base;
    const fs::path missing = fs::path(base.path) / "missing";
    try {
        // mkdtemp creates only the last path level, so the absent parent makes it fail. The
        // message must show the pattern with its Xs intact.
        testsupport::TempDir dir("x", missing);
        ADD_FAILURE() << "made " << dir.path;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((missing / "x-XXXXXX").string()), std::string::npos) << e.what();
    }
}
