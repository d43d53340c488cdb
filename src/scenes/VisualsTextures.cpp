// The pictures and materials of the driving scene. Pictures are generated here (asphalt with its
// lane markings, grass, facades, corrugated steel, bark): the game ships no image files.
#include "scenes/VisualsTextures.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "scenes/DrivingSceneMap.h"

using engine::Color;
using engine::Material;
using engine::Texture2D;

namespace visuals {

// ---- pictures ----

std::uint32_t Hash(std::uint32_t x) {
    // Shifts and odd multipliers are each reversible in 32-bit arithmetic, so different inputs
    // give different results. Zero maps to zero, which is why Rand01 adds a constant first.
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

// Advances the caller's state and returns a value from 0 up to but not including 1. The top 24
// bits fit a float exactly, so the largest result is 16777215 / 16777216 and never rounds up to 1.
float Rand01(std::uint32_t& state) {
    state = Hash(state + 0x9e3779b9u);
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

namespace {

// Value noise that tiles every `period` cells.
float TiledNoise(float x, float y, int period, std::uint32_t seed) {
    auto at = [&](int ix, int iy) {
        // C++ keeps the sign of a remainder, hence the second modulo: with period 4, -1 becomes
        // -1, then 3. Corner 4 becomes 0, which joins the last cell to the first.
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        return static_cast<float>(Hash(static_cast<std::uint32_t>(ix) * 73856093u ^
                                       static_cast<std::uint32_t>(iy) * 19349663u ^ seed) &
                                  0xFFFF) /
               65535.0f;
    };
    // floor comes before the cast because a cast alone rounds towards zero and would put -0.25 in
    // cell 0 instead of -1.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Smoothing flattens the slope at the cell borders, where straight interpolation would show
    // creases; 0.25 becomes 0.15625, while 0 and 1 stay put.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    // Bilinear blend of the four corners, multiplied out: at fx = fy = 1 the terms cancel to d.
    // The result stays within 0 to 1, as the corners do.
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Across the carriageway (u): white edge line, two lanes, a dashed centre line (the gravel
// shoulders and the kerbs are strips of their own). Along it (v): one tile is 12 m, the dash 6 m.
std::shared_ptr<Texture2D> Asphalt() {
    const float width = DrivingSceneMap::RoadWidth;
    return Picture("Asphalt", 256, 256, engine::FilterMode::Bilinear, [width](float u, float v) {
        float m = u * width;  // metres from the left edge
        float n = Fbm(u, v, 11);
        Color asphalt = Shade(Color{0.24f, 0.24f, 0.25f, 1}, 0.85f + 0.3f * n);
        // The lines return before the asphalt does, so paint covers it and carries no noise. Each
        // edge line is 0.2 m wide and starts 0.3 m in from its side, whatever RoadWidth is.
        if ((m > 0.3f && m < 0.5f) || (m > width - 0.5f && m < width - 0.3f)) return Color{0.88f, 0.88f, 0.86f, 1};
        if (std::fabs(m - width / 2) < 0.13f && v < 0.5f) return Color{0.95f, 0.85f, 0.35f, 1};
        return asphalt;
    });
}

std::shared_ptr<Texture2D> Gravel() {
    return Picture("Gravel", 64, 64, engine::FilterMode::Point, [](float u, float v) {
        return Shade(Color{0.46f, 0.42f, 0.36f, 1}, 0.8f + 0.4f * Fbm(u, v, 13));
    });
}

// A kerb's stripes along it (v): red, then white, each half a tile.
std::shared_ptr<Texture2D> KerbStripes() {
    return Picture("KerbStripes", 4, 16, engine::FilterMode::Point, [](float, float v) {
        return v < 0.5f ? Color{0.78f, 0.12f, 0.1f, 1} : Color{0.92f, 0.92f, 0.9f, 1};
    });
}

std::shared_ptr<Texture2D> Grass() {
    return Picture("Grass", 256, 256, engine::FilterMode::Point, [](float u, float v) {
        // Two scales of noise: Fbm blends the two greens in broad patches, and the 64-cell layer,
        // four texels to a cell, varies the brightness. Its period equals its multiplier, so the
        // tile's edges match.
        float n = Fbm(u, v, 3), fine = TiledNoise(u * 64, v * 64, 64, 5);
        Color a{0.30f, 0.45f, 0.17f, 1}, b{0.42f, 0.52f, 0.22f, 1};
        Color c = Color::Lerp(a, b, n);
        return Shade(c, 0.85f + 0.25f * fine);
    });
}

std::shared_ptr<Texture2D> Concrete() {
    return Picture("Concrete", 128, 128, engine::FilterMode::Point, [](float u, float v) {
        float n = Fbm(u, v, 21);
        // Four slabs each way, with a joint over the first 2% of each that darkens the concrete by
        // a quarter.
        bool joint = std::fmod(u * 4.0f, 1.0f) < 0.02f || std::fmod(v * 4.0f, 1.0f) < 0.02f;
        return Shade(Color{0.66f, 0.65f, 0.62f, 1}, (joint ? 0.75f : 1.0f) * (0.9f + 0.2f * n));
    });
}

// Two by two windows (8 m across, two 3.5 m storeys); white walls, tinted by the material.
std::shared_ptr<Texture2D> Facade() {
    return Picture("Facade", 128, 128, engine::FilterMode::Bilinear, [](float u, float v) {
        // Folds the tile into two by two identical cells. At u = 0.75, v = 0.25 both cu and cv are
        // 0.5, inside the window, where glint is exactly 1.
        float cu = std::fmod(u * 2.0f, 1.0f), cv = std::fmod(v * 2.0f, 1.0f);
        bool window = cu > 0.2f && cu < 0.8f && cv > 0.3f && cv < 0.8f;
        bool sill = cu > 0.16f && cu < 0.84f && cv > 0.26f && cv < 0.3f;
        if (window) {
            float glint = 0.8f + 0.4f * cv;
            return Color{0.20f * glint, 0.27f * glint, 0.36f * glint, 1};
        }
        if (sill) return Color{0.6f, 0.6f, 0.6f, 1};
        return Shade(Color::white(), 0.92f + 0.08f * Fbm(u, v, 31));
    });
}

std::shared_ptr<Texture2D> Corrugated() {
    return Picture("Corrugated", 64, 8, engine::FilterMode::Bilinear, [](float u, float) {
        // Sixteen whole waves over 64 texels give four texels a rib and let the tile repeat
        // without a seam. Brightness runs from 0.56 to 1 of white, leaving the hue to the
        // material.
        float s = 0.5f + 0.5f * std::sin(u * 16.0f * 2.0f * engine::Mathf::PI);
        return Shade(Color::white(), 0.78f + 0.22f * s);
    });
}

std::shared_ptr<Texture2D> Bark() {
    return Picture("Bark", 32, 128, engine::FilterMode::Point, [](float u, float v) {
        // One period serves both axes, so the noise repeats four times along v; 32 is a multiple
        // of 8, so the ends still meet. Cells are four texels square.
        float n = TiledNoise(u * 8, v * 32, 8, 41);
        return Shade(Color{0.45f, 0.32f, 0.2f, 1}, 0.7f + 0.45f * n);
    });
}

}  // namespace

// Adds four layers of noise with periods 4, 8, 16 and 32, each half as strong as the one before.
// Scaling u and v by the layer's own period makes the sum tile over 0 to 1.
float Fbm(float u, float v, std::uint32_t seed) {
    float sum = 0, amp = 0.5f;
    for (int o = 0, period = 4; o < 4; ++o, period *= 2, amp *= 0.5f)
        sum += amp * TiledNoise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                                seed + static_cast<std::uint32_t>(o));
    // The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so dividing by that brings the
    // range to 0 to 1, which the callers' brightness factors count on.
    return sum / 0.9375f;
}

// ---- materials, made once and shared by every scene load ----

std::shared_ptr<Material> Lit(const char* name, Color c, float gloss, std::shared_ptr<Texture2D> tex) {
    // Makes a new material on each call, even for a repeated name; sharing comes from keeping the
    // pointer, as TheLooks does. Without a texture the plain colour shows.
    auto m = Material::Create("Standard", name, c);
    m->SetFloat("_Glossiness", gloss);
    if (tex) m->SetMainTexture(std::move(tex));
    return m;
}

// Built on the first call and kept until the program ends. Changing one of these materials changes
// every object that wears it, and DressTrailer recognises slots by these very pointers, so code
// that dresses a trailer must use them and not copies.
const Looks& TheLooks() {
    static const Looks looks = [] {
        Looks l;
        l.grass = Lit("Grass", Color::white(), 0.05f, Grass());
        l.road = Lit("Road", Color::white(), 0.1f, Asphalt());
        l.shoulder = Lit("Shoulder", Color::white(), 0.05f, Gravel());
        l.kerb = Lit("Kerb", Color::white(), 0.15f, KerbStripes());
        l.plaza = Lit("Plaza", Color::white(), 0.1f, Concrete());
        l.roof = Lit("Roof", {0.35f, 0.33f, 0.32f, 1}, 0.1f, Concrete());
        l.glass = Lit("Glass", {0.08f, 0.11f, 0.15f, 1}, 0.95f);
        l.steel = Lit("Steel", {0.55f, 0.57f, 0.6f, 1}, 0.5f);
        l.darkSteel = Lit("DarkSteel", {0.16f, 0.16f, 0.17f, 1}, 0.3f);
        l.chrome = Lit("Chrome", {0.8f, 0.82f, 0.85f, 1}, 0.9f);
        l.rubber = Lit("Rubber", {0.07f, 0.07f, 0.07f, 1}, 0.05f);
        l.hub = Lit("Hub", {0.7f, 0.7f, 0.72f, 1}, 0.6f);
        // Unlit, so the lamps keep their full colour whatever the scene's light.
        l.headlight = Material::Create("Unlit/Color", "Headlight", {1.0f, 0.97f, 0.85f, 1});
        l.taillight = Material::Create("Unlit/Color", "Taillight", {0.85f, 0.08f, 0.05f, 1});
        l.wood = Lit("Wood", {0.55f, 0.42f, 0.28f, 1}, 0.05f, Bark());
        l.leaves = Lit("Leaves", {0.16f, 0.34f, 0.14f, 1}, 0.05f);
        l.trunk = Lit("Trunk", {0.36f, 0.26f, 0.17f, 1}, 0.05f);
        l.tank = Lit("Tank", {0.78f, 0.8f, 0.82f, 1}, 0.85f);
        // One picture serves three materials, each tinting the near-white ribs with its own
        // colour; the facades below share theirs in the same way.
        auto corrugated = Corrugated();
        l.containerBlue = Lit("ContainerBlue", {0.15f, 0.35f, 0.65f, 1}, 0.3f, corrugated);
        l.containerOrange = Lit("ContainerOrange", {0.85f, 0.42f, 0.12f, 1}, 0.3f, corrugated);
        l.reefer = Lit("Reefer", {0.93f, 0.93f, 0.92f, 1}, 0.4f, corrugated);
        auto facade = Facade();
        for (Color c : {Color{0.86f, 0.8f, 0.7f, 1}, Color{0.72f, 0.5f, 0.4f, 1}, Color{0.75f, 0.78f, 0.8f, 1},
                        Color{0.9f, 0.86f, 0.62f, 1}, Color{0.62f, 0.66f, 0.58f, 1}})
            l.facades.push_back(Lit("Facade", c, 0.15f, facade));
        for (Color c : {Color{0.7f, 0.1f, 0.1f, 1}, Color{0.1f, 0.2f, 0.6f, 1}, Color{0.85f, 0.85f, 0.85f, 1},
                        Color{0.15f, 0.15f, 0.15f, 1}, Color{0.2f, 0.5f, 0.25f, 1}})
            l.cars.push_back(Lit("Car", c, 0.7f));
        l.sky = Material::Create("Skybox/Procedural", "Sky");
        l.sky->SetFloat("_Exposure", 1.3f);
        l.sky->SetFloat("_SunSize", 0.04f);
        l.engineLoop = engine::AudioClip::EngineLoop("TruckEngine", 1.0f);
        return l;
    }();
    return looks;
}

}  // namespace visuals
