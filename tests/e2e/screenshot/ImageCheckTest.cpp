/*
 * Checks the picture measurements and the two parsers against small pictures painted in memory, so
 * no image files are needed. Picture supplies a half flat, half graded image whose halves give
 * clearly different answers, which also exposes a region read upside down. The other pictures are
 * built inside their tests, with sizes and colours picked to fall on a known side of each limit.
 */
#include <gtest/gtest.h>

#include "ImageCheck.h"
#include "platform/render/Texture.h"

namespace {

using screenshot::Region;

// A 40 x 20 picture: the top half flat grey, the bottom half a gradient (rows run bottom first).
engine::Texture2D Picture() {
    // The gradient varies red by column and green by row with blue held at 0.2, so it never
    // contains the grey, whose blue is 0.5.
    engine::Texture2D t(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            t.SetPixel(x, y,
                       y >= 10 ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{x / 40.0f, y / 10.0f, 0.2f, 1});
    return t;
}

TEST(ScreenshotCheckTest, RegionsAreMeasuredFromTheTopLeft) {
    auto t = Picture();
    const Region top{0, 0, 1, 0.5f}, bottom{0, 0.5f, 1, 1};
    EXPECT_EQ(screenshot::DistinctColours(t, top), 1);
    EXPECT_FLOAT_EQ(screenshot::LuminanceSpread(t, top), 0.0f);
    EXPECT_GT(screenshot::DistinctColours(t, bottom), 50);
    EXPECT_GT(screenshot::LuminanceSpread(t, bottom), 10.0f);
    // The whole picture adds exactly one colour to the gradient's: the grey.
    EXPECT_EQ(screenshot::DistinctColours(t, {0, 0, 1, 1}), screenshot::DistinctColours(t, bottom) + 1);
}

TEST(ScreenshotCheckTest, BrightSpotsAreSeparateGroupsOfLightOnADarkerPicture) {
    engine::Texture2D night(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) night.SetPixel(x, y, {0.05f, 0.05f, 0.08f, 1});
    auto square = [&](int x0, int y0, int size, engine::Color c) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) night.SetPixel(x, y, c);
    };
    square(1, 1, 3, {1, 0.8f, 0.5f, 1});
    square(10, 10, 4, {1, 1, 1, 1});
    // The two squares share pixel (13, 13), so the flood fill joins them into one group of 16 + 9
    // - 1 = 24 pixels.
    square(13, 13, 3, {1, 1, 1, 1});           // touches the last one: the same spot
    square(25, 2, 2, {1, 1, 1, 1});            // four pixels: too small to count
    // Its luminance is about 76, under the default threshold of 110.
    square(20, 15, 3, {0.3f, 0.3f, 0.3f, 1});  // lighter, not bright
    EXPECT_EQ(screenshot::BrightSpots(night, {}), 2);
    EXPECT_LT(screenshot::MeanLuminance(night, {}), 40.0f);
    // The left fifth holds only the square at columns 1 to 3.
    EXPECT_EQ(screenshot::BrightSpots(night, {0, 0, 0.2f, 1}), 1);

    // A bright picture has no spots however light its pixels: nothing stands out of it.
    engine::Texture2D noon(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) noon.SetPixel(x, y, {0.9f, 0.9f, 0.9f, 1});
    // The mean is about 229.5, so with the margin of 50 the cut is about 279.5, above the 255 a
    // pixel can have.
    EXPECT_EQ(screenshot::BrightSpots(noon, {}), 0);
    EXPECT_NEAR(screenshot::MeanLuminance(noon, {}), 0.9f * 255, 1.0f);
}

TEST(ScreenshotCheckTest, ColourBitsMergeNearColours) {
    engine::Texture2D t(2, 1);
    t.SetPixel(0, 0, {100 / 255.0f, 0, 0, 1});
    t.SetPixel(1, 0, {101 / 255.0f, 0, 0, 1});
    EXPECT_EQ(screenshot::DistinctColours(t, {}, 8), 2);
    // Five bits drop the lowest three: 100 and 101 both become 12.
    EXPECT_EQ(screenshot::DistinctColours(t, {}, 5), 1);
}

TEST(ScreenshotCheckTest, CountsPixelsOfAnotherColourButNotAnotherAlpha) {
    auto a = Picture(), b = Picture();
    EXPECT_EQ(screenshot::DifferingPixels(a, b), 0);
    b.SetPixel(3, 15, {0.5f, 0.5f, 0.5f, 0.2f});  // in the grey half: alpha only
    EXPECT_EQ(screenshot::DifferingPixels(a, b), 0);
    b.SetPixel(3, 15, {0.5f, 0.5f, 0.52f, 1});
    // The very last pixel of the buffer, so a comparison that stops early would miss it.
    b.SetPixel(39, 19, {0, 0, 0, 1});
    EXPECT_EQ(screenshot::DifferingPixels(a, b), 2);
    // One row shorter: the size mismatch is reported as -1, not as a count.
    EXPECT_EQ(screenshot::DifferingPixels(a, engine::Texture2D(40, 19)), -1);
}

TEST(ScreenshotCheckTest, ParsesOnlyWellFormedRegions) {
    Region r;
    EXPECT_TRUE(screenshot::ParseRegion("0.3,0.02,0.7,0.1", r));
    EXPECT_FLOAT_EQ(r.x1, 0.7f);
    // In order: empty, too few numbers, x0 past x1, a value above 1, trailing text, and no
    // numbers.
    for (const char* bad : {"", "0.3,0.02,0.7", "0.7,0.0,0.3,0.1", "0,0,1,1.5", "0,0,1,1x", "a,b,c,d"})
        EXPECT_FALSE(screenshot::ParseRegion(bad, r)) << bad;
}

TEST(ScreenshotCheckTest, ParsesOnlyPlainColourCounts) {
    int n = -1;
    EXPECT_TRUE(screenshot::ParseCount("400", n));
    EXPECT_EQ(n, 400);
    EXPECT_TRUE(screenshot::ParseCount("0", n));
    EXPECT_EQ(n, 0);
    for (const char* bad : {"", "abc", "-5", "+5", " 5", "5 ", "40x", "4.5", "99999999999"}) {
        // Reset for each text, so the check below shows that a refused count leaves the output
        // alone.
        n = 7;
        EXPECT_FALSE(screenshot::ParseCount(bad, n)) << bad;
        EXPECT_EQ(n, 7) << bad;
    }
}

}  // namespace
