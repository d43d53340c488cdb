#pragma once
// DrivingSceneVisuals: hooks that dress the driving scene's objects in meshes. The scene builder
// makes the bodies, colliders, components and UI; the render side sets these hooks before the
// scene is built (the desktop backend does, headless runs leave them empty) and each is called
// once for what it names, right after that object is complete.
#include <functional>

#include "jobs/JobsManagerTypes.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct DrivingSceneVisuals {
    // Roadside detail (kerbs, shoulders, lamp posts) goes on this layer, which the driving camera
    // draws out to DetailReach only: farther off such things are under a pixel across, and a
    // software rasteriser would still pay for every triangle of them.
    static constexpr int DetailLayer = 8;
    static constexpr float DetailReach = 600.0f;

    // After the map (terrain, the roads' surfaces, the cities and their buildings) is built.
    static inline std::function<void(engine::Scene&)> World;
    // Each truck object, with its index in the scene's truck array.
    static inline std::function<void(engine::GameObject& truck, int model)> Truck;
    // Each trailer, as its template is instantiated.
    static inline std::function<void(engine::GameObject& trailer, JobsManagerTypes::TrailersTypes type)> Trailer;
};
