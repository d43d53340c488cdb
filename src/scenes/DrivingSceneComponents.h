#pragma once
// The driving scene's small behaviours: every truck blinks red when it takes a knock, people
// stroll round the plazas of two cities, and a road sign's arrows run along its board on the road
// out of the free-driving start.
//
// The walkers and the sign are built for the game logic in every run; a drawing backend dresses
// them through the hooks below (the desktop does, headless runs leave them empty), each called
// once, while the scene is built, for what it names.
#include <functional>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

struct DrivingSceneComponents {
    // A walker: its object stands at its feet, facing +z; its pivots "Hips", "LeftLeg",
    // "RightLeg", "LeftArm", "RightArm" and "Head" are children the animator turns. `look` picks
    // a clothing colour.
    static inline std::function<void(engine::GameObject& walker, int look)> Walker;
    // The sign: two posts and a "Board" child (4 x 1.2 m, facing -z, centred on Board); the
    // scroll slides the main texture of the first renderer on or under Board.
    static inline std::function<void(engine::GameObject& sign)> Sign;
};

// Adds them to the built scene; `trucks` are the scene's truck objects.
void AddDrivingSceneComponents(engine::Scene& scene, const std::vector<engine::Ref<engine::Transform>>& trucks);

// Sets the hooks above to the desktop's looks (scenes/VisualsComponents.cpp).
void InstallDrivingSceneComponentVisuals();

// The walkers' animator states ("Walk", "Idle", "Wave") for a figure with the pivots above.
void AddWalkerStates(engine::GameObject& walker);
