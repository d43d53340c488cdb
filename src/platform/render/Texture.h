#pragma once
// Texture and Texture2D: pictures, either read from a file (PNG, JPEG, TGA, BMP) or made in code
// pixel by pixel.
//
// Pixels are RGBA8, row 0 at the bottom (GetPixel(0, 0) is the bottom-left corner), the way the
// game addresses them. Edits show once Apply() is called, which bumps `version()`: the desktop
// renderer uploads a texture again only when its version moved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
public:
    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    virtual ~Texture() = default;
    int width() const { return w; }
    int height() const { return h; }
    std::uint64_t version() const { return revision; }

protected:
    int w = 0, h = 0;
    std::uint64_t revision = 1;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, std::string textureName = {});

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Makes the pixel edits visible to the renderer.
    void Apply() { ++revision; }
    void Resize(int width, int height);
    const std::vector<std::uint8_t>& rawData() const { return pixels; }  // RGBA8, bottom row first

    // A picture file (PNG, JPEG, TGA, BMP) named after its file. Null, with an error line, when
    // it cannot be read.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);

private:
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine
