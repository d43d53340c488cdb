#pragma once
// visuals: the driving scene's looks, split by job (VisualsTextures, VisualsMeshes, VisualsWorld,
// VisualsVehicles); only a backend that draws installs them (SceneVisuals.h). This part: the
// seeded noise the pictures and the scattering share, and the materials every look draws with.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class AudioClip;
class Material;
class Texture2D;
}  // namespace engine

namespace visuals {

std::uint32_t Hash(std::uint32_t x);
// A step of a seeded sequence: the next number in [0, 1).
float Rand01(std::uint32_t& state);

// ---- materials, made once and shared by every scene load ----

struct Looks {
    std::shared_ptr<engine::Material> grass, road, shoulder, kerb, plaza, roof, glass, steel, darkSteel, chrome, rubber, hub, headlight, taillight,
        wood, leaves, trunk, tank, containerBlue, containerOrange, reefer, sky;
    std::vector<std::shared_ptr<engine::Material>> facades, cars;
    std::shared_ptr<engine::AudioClip> engineLoop;
};

std::shared_ptr<engine::Material> Lit(const char* name, engine::Color c, float gloss = 0.2f,
                                      std::shared_ptr<engine::Texture2D> tex = nullptr);
const Looks& TheLooks();

}  // namespace visuals
