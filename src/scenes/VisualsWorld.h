#pragma once
// visuals (see VisualsTextures.h): the world's dressing.
namespace engine {
class Scene;
}

namespace visuals {

// The sky and sun, the camera, the ground and roads, the cities' buildings and the trees.
void DressWorld(engine::Scene& scene);

}  // namespace visuals
