#pragma once
namespace engine {
class Scene;
}  // namespace engine

// The wallet bar with the level in the top left corner of the driving HUD, on a canvas of its
// own above the job screens, so a delivery's pay and experience visibly add up.
void AddDrivingPlayer(engine::Scene& scene);
