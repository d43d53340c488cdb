#pragma once
// What the player sees when the driving scene cannot be built (its job list is refused): a
// screen saying so, and after a few seconds the menu again, instead of an empty world.
namespace engine {
class Scene;
}

void AddStartFailureScreen(engine::Scene& scene);
