#pragma once
// visuals: the driving scene's looks, split by job (VisualsTextures, VisualsMeshes, VisualsWorld,
// VisualsVehicles); only a backend that draws installs them (SceneVisuals.h). This part: the
// seeded noise the pictures and the scattering share, and the materials every look draws with.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine

namespace visuals {

std::uint32_t Hash(std::uint32_t x);
// A step of a seeded sequence: the next number in [0, 1).
float Rand01(std::uint32_t& state);
// Seeded noise in [0, 1] that tiles over the unit square.
float Fbm(float u, float v, std::uint32_t seed);

// A picture made pixel by pixel: `pixel(u, v)` with u, v the texel centre in (0, 1). Noise
// pictures read the same with the nearest texel (Point, the cheapest lookup); pictures with
// lines and edges (road markings, windows) keep Bilinear.
template <class F>
std::shared_ptr<engine::Texture2D> Picture(const char* name, int w, int h, engine::FilterMode filter, F&& pixel) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, name);
    tex->filterMode = filter;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel(x, y,
                          pixel((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
    tex->Apply();
    return tex;
}

// ---- materials, made once and shared by every scene load ----

struct Looks {
    std::shared_ptr<engine::Material> grass, road, shoulder, kerb, plaza, roof, glass, steel, darkSteel, chrome, rubber,
        hub, headlight, taillight, wood, leaves, trunk, tank, containerBlue, containerOrange, reefer, sky;
    std::vector<std::shared_ptr<engine::Material>> facades, cars;
    std::shared_ptr<engine::AudioClip> engineLoop;
};

std::shared_ptr<engine::Material> Lit(const char* name, engine::Color c, float gloss = 0.2f,
                                      std::shared_ptr<engine::Texture2D> tex = nullptr);
const Looks& TheLooks();

}  // namespace visuals
