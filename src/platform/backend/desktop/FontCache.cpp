#include "platform/backend/desktop/FontCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/backend/desktop/GpuResources.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <fontconfig/fontconfig.h>
#include <stb/stb_truetype.h>

namespace engine {
namespace {

std::uint64_t Key(int face, int size, std::uint32_t cp) {
    return (static_cast<std::uint64_t>(face) << 56) | (static_cast<std::uint64_t>(size & 0xFFFF) << 32) | cp;
}

stbtt_fontinfo* Info(void* p) { return static_cast<stbtt_fontinfo*>(p); }

// The file fontconfig picks for `pattern` ("DejaVu Sans:style=Book"), or "" when it has none.
// Only a TrueType face of the family asked for is taken: a substitute of another family would
// change how every label measures.
std::string Match(const char* pattern, const char* family) {
    std::string path;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return path;
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(nullptr, wanted, &result)) {
        FcChar8* file = nullptr;
        FcChar8* foundFamily = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(foundFamily)) == family) {
            path = reinterpret_cast<const char*>(file);
            if (!path.ends_with(".ttf")) path.clear();
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
    return path;
}

// Where the label font is: fontconfig's answer, else the Debian package's folder.
std::string FontFile(const char* pattern, const char* fileName) {
    std::string path = Match(pattern, "DejaVu Sans");
    return path.empty() ? std::string(HAULWAY_FONT_DIR) + "/" + fileName : path;
}

}  // namespace

FontCache::~FontCache() {
    for (FaceData& f : faces) delete Info(f.info);
    if (atlas) glDeleteTextures(1, &atlas);
}

bool FontCache::Load(FaceData& face, const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the font " + path;
        return false;
    }
    face.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto* info = new stbtt_fontinfo;
    if (!stbtt_InitFont(info, face.file.data(), stbtt_GetFontOffsetForIndex(face.file.data(), 0))) {
        delete info;
        error = "cannot read the font " + path;
        return false;
    }
    face.info = info;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    // Sizes are em sizes (a 14-point label has a 14-pixel em), as the game's labels give them.
    float perEm = stbtt_ScaleForMappingEmToPixels(info, 1.0f);
    face.metrics = {ascent * perEm, descent * perEm, gap * perEm};
    face.loaded = true;
    return true;
}

bool FontCache::Init(std::string& error) {
    if (!Load(faces[Regular], FontFile("DejaVu Sans:style=Book", "DejaVuSans.ttf"), error)) return false;
    std::string boldError;
    if (!Load(faces[Bold], FontFile("DejaVu Sans:style=Bold", "DejaVuSans-Bold.ttf"), boldError))
        faces[Bold].loaded = false;  // bold falls back to regular
    glGenTextures(1, &atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    std::vector<unsigned char> zero(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    return true;
}

void FontCache::Clear() {
    glyphs.clear();
    shelfX = shelfY = 1;
    shelfHeight = 0;
    full = false;
}

void FontCache::BeginFrame() {
    if (full) Clear();  // old texels stay until overwritten; no glyph refers to them any more
}

const FontCache::Glyph& FontCache::Get(Face face, int pixelSize, std::uint32_t codepoint) {
    if (!faces[face].loaded) face = Regular;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto [it, fresh] = glyphs.try_emplace(Key(face, pixelSize, codepoint));
    Glyph& g = it->second;
    if (!fresh) return g;
    stbtt_fontinfo* info = Info(faces[face].info);
    int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    if (index == 0 && codepoint != ' ') index = stbtt_FindGlyphIndex(info, 0xFFFD);
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    g.advance = advance * scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return g;
    // Shelf packing with a one-texel gutter so linear filtering never bleeds between glyphs.
    if (shelfX + w + 1 > kAtlasSize) {
        shelfX = 1;
        shelfY += shelfHeight + 1;
        shelfHeight = 0;
    }
    if (shelfY + h + 1 > kAtlasSize) {
        full = true;  // drawn blank this frame; the atlas starts afresh next frame
        return g;
    }
    bitmap.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    stbtt_MakeGlyphBitmap(info, bitmap.data(), w, h, w, scale, scale, index);
    // The atlas keeps rows top-down as stb writes them: v grows downwards in the bitmap.
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX, shelfY, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    const float inv = 1.0f / kAtlasSize;
    g.x0 = static_cast<float>(x0);
    g.x1 = static_cast<float>(x1);
    g.y0 = static_cast<float>(-y1);  // stb's y grows down from the baseline
    g.y1 = static_cast<float>(-y0);
    g.u0 = shelfX * inv;
    g.u1 = (shelfX + w) * inv;
    g.v0 = (shelfY + h) * inv;  // bottom of the glyph
    g.v1 = shelfY * inv;        // top
    g.hasBitmap = true;
    shelfX += w + 1;
    shelfHeight = std::max(shelfHeight, h);
    return g;
}

float FontCache::Kerning(Face face, int pixelSize, std::uint32_t a, std::uint32_t b) {
    if (!faces[face].loaded) face = Regular;
    FaceData& data = faces[face];
    stbtt_fontinfo* info = Info(data.info);
    auto [it, fresh] = data.kerning.try_emplace((static_cast<std::uint64_t>(a) << 32) | b);
    if (fresh) it->second = stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b));
    float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    return it->second * scale;
}

}  // namespace engine
