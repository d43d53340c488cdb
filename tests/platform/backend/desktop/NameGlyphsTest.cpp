// Every character a player name may hold has a glyph in the font the desktop draws labels with,
// so an accepted name never shows as boxes.
#include <gtest/gtest.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_truetype.h>

#include "player/NameRules.h"

TEST(NameGlyphsTest, EveryAllowedNameCharacterIsInTheLabelFont) {
    std::ifstream file(std::string(HAULWAY_FONT_DIR) + "/DejaVuSans.ttf", std::ios::binary);
    ASSERT_TRUE(file) << "the label font is missing";
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    ASSERT_TRUE(stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)));
    int allowed = 0;
    for (char32_t c = 0; c < 0x30000; ++c) {
        if (!NameRules::AllowedCharacter(c)) continue;
        ++allowed;
        EXPECT_NE(stbtt_FindGlyphIndex(&font, static_cast<int>(c)), 0) << std::hex << "U+" << static_cast<unsigned>(c);
    }
    EXPECT_GT(allowed, 900);
}
