// A screenshot that could not be written is an error, never an empty file.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/backend/desktop/Screenshot.h"
#include "support/TempDir.h"

namespace {

// The failing cases check both halves of the error text, the system's reason and the path.
TEST(ScreenshotTest, WritesAPngOrSaysWhyNot) {
    // Three bytes per pixel, so 4 by 2 needs 24; the last check passes only 3.
    const std::vector<unsigned char> pixels(4 * 2 * 3, 200);
    testsupport::TempDir dir;
    const std::string good = dir.path + "/shot.png";
    std::string error;
    ASSERT_TRUE(engine::WritePng(good, 4, 2, pixels, error)) << error;
    std::ifstream in(good, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");

    struct Case {
        std::string path;
        const char* why;
    };
    // On Linux /dev/full opens normally and fails on writing, so that error must be caught after
    // the open.
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {dir.path + "/no/such/dir/shot.png", "No such file or directory"},
        {dir.path, "Is a directory"},
    };
    for (const Case& c : cases) {
        // Cleared so that text left by the previous case cannot satisfy the searches below.
        error.clear();
        EXPECT_FALSE(engine::WritePng(c.path, 4, 2, pixels, error)) << c.path;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    // This path was written above, so only the pixel count can make the call fail.
    EXPECT_FALSE(engine::WritePng(good, 4, 2, std::vector<unsigned char>(3), error)) << "too few pixels";
}

}  // namespace
