/*
 * Stores pictures as four bytes a pixel and converts to and from float colours at the edges.
 * Resize sets the size and the buffer together, and the pixel methods rely on that match. SetPixel
 * and Fill leave the version alone, so a batch of edits needs one Apply() at its end.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Debug.h"

// stb_image, private to this file so no other user of stb collides with it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

namespace engine {
namespace {

// Adding 0.5 before the cut rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Texture2D::Texture2D(int width, int height, std::string textureName) {
    name = std::move(textureName);
    Resize(width, height);
}

void Texture2D::Resize(int width, int height) {
    // At least 1 x 1, so the clamps in GetPixel have a valid range and a pixel to read.
    w = std::max(width, 1);
    h = std::max(height, 1);
    // The old picture is dropped, not scaled: the result is opaque white.
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    ++revision;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const std::uint8_t* p =
        &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Writes outside the picture are ignored, whereas GetPixel reads the nearest edge pixel.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p =
        &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::Fill(Color c) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(x, y, c);
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    int width = 0, height = 0, comp = 0;
    stbi_set_flip_vertically_on_load(1);  // bottom row first
    // The final 4 asks for RGBA whatever the file holds; `comp` receives the file's own channel
    // count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &comp, 4);
    if (!data) {
        Debug::LogError("Texture2D: cannot read the picture " + path + ": " +
                        (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(width, height, std::filesystem::path(path).stem().string());
    // The constructor has already sized the buffer to width x height x 4, so the copy fits
    // exactly.
    std::copy(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, tex->pixels.begin());
    stbi_image_free(data);
    return tex;
}

}  // namespace engine
