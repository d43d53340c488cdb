#pragma once
// FontCache: DejaVu Sans (regular and bold) rasterised by stb_truetype into one 2048 x 2048
// single-channel atlas, glyph by glyph at the pixel sizes the labels ask for. A glyph is
// rasterised once per size; when the atlas runs full it is emptied at the start of the next frame
// and refilled by what is on screen.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

class FontCache {
public:
    enum Face { Regular = 0, Bold = 1 };

    struct Glyph {
        // The bitmap's box relative to the pen on the baseline, pixels, y up.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;  // pixels
        bool hasBitmap = false;
    };
    struct Metrics {
        float ascent, descent, lineGap;  // per pixel of font size (descent negative)
    };

    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Loads the font files; false, with `error`, when the regular face cannot be read.
    bool Init(std::string& error);
    void BeginFrame();
    const Glyph& Get(Face face, int pixelSize, std::uint32_t codepoint);
    float Kerning(Face face, int pixelSize, std::uint32_t a, std::uint32_t b);
    Metrics metrics(Face face) const { return faces[face].metrics; }
    GLuint texture() const { return atlas; }

    static constexpr int kAtlasSize = 2048;

private:
    struct FaceData {
        std::vector<unsigned char> file;
        void* info = nullptr;  // stbtt_fontinfo
        Metrics metrics{0.93f, -0.24f, 0};
        bool loaded = false;
        // Kerning of a code point pair in font units (the pair is the key, first in the high half):
        // looked up once, as labels are laid out again every frame.
        std::unordered_map<std::uint64_t, int> kerning;
    };
    bool Load(FaceData& face, const std::string& path, std::string& error);
    void Clear();

    FaceData faces[2];
    GLuint atlas = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool full = false;
    std::vector<unsigned char> bitmap;  // scratch for one glyph
};

}  // namespace engine
