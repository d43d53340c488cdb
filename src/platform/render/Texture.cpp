#include "platform/render/Texture.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

// stb_image, private to this file so no other user of stb collides with it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    return cache;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Texture2D::Texture2D(int width, int height, std::string textureName) {
    name = std::move(textureName);
    Resize(width, height);
}

void Texture2D::Resize(int width, int height) {
    w = std::max(width, 1);
    h = std::max(height, 1);
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    ++revision;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::Fill(Color c) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(x, y, c);
}

void Texture2D::Register(const std::shared_ptr<Texture2D>& texture) {
    if (texture && !texture->name.empty()) Cache()[texture->name] = texture;
}

void Texture2D::ClearCache() { Cache().clear(); }

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    int width = 0, height = 0, comp = 0;
    stbi_set_flip_vertically_on_load(1);  // bottom row first
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &comp, 4);
    if (!data) {
        Debug::LogError("Texture2D: cannot read the picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(width, height, std::filesystem::path(path).stem().string());
    std::copy(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, tex->pixels.begin());
    stbi_image_free(data);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::Find(const std::string& textureName) {
    auto& cache = Cache();
    if (auto it = cache.find(textureName); it != cache.end()) return it->second;
    // Content names only: nothing that climbs out of assets/ or starts at the root.
    if (!textureName.empty() && textureName.find("..") == std::string::npos && textureName.front() != '/') {
        namespace fs = std::filesystem;
        for (const char* ext : {".png", ".jpg", ".tga", ".bmp"}) {
            fs::path p = fs::path(Resources::AssetsDirectory()) / "textures" / (textureName + ext);
            std::error_code ec;
            if (!fs::is_regular_file(p, ec)) continue;
            auto tex = LoadFromFile(p.string());
            if (!tex) return nullptr;
            tex->name = textureName;
            cache[textureName] = tex;
            return tex;
        }
    }
    Debug::LogError("Texture2D: no texture named '" + textureName + "'");
    return nullptr;
}

std::shared_ptr<Texture2D> Texture2D::Solid(const std::string& textureName, Color c) {
    auto tex = std::make_shared<Texture2D>(4, 4, textureName);
    tex->Fill(c);
    Register(tex);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::Checker(const std::string& textureName, int size, int cells, Color a, Color b) {
    size = std::max(size, 2);
    cells = std::clamp(cells, 1, size);
    auto tex = std::make_shared<Texture2D>(size, size, textureName);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) tex->SetPixel(x, y, (((x * cells / size) + (y * cells / size)) % 2) ? b : a);
    Register(tex);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::Gradient(const std::string& textureName, int height, Color bottom, Color top) {
    height = std::max(height, 2);
    auto tex = std::make_shared<Texture2D>(1, height, textureName);
    tex->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < height; ++y) tex->SetPixel(0, y, Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(height - 1)));
    Register(tex);
    return tex;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4, "white");
        t->Fill(Color::white());
        return t;
    }();
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const std::shared_ptr<Texture2D> black = [] {
        auto t = std::make_shared<Texture2D>(4, 4, "black");
        t->Fill(Color::black());
        return t;
    }();
    return black;
}

}  // namespace engine
