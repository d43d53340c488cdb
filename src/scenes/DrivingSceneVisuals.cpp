// The driving scene's looks: ground, roads, cities and trees as a few large batched meshes; the
// trucks' and trailers' bodies, wheels and lights; the sun, the sky and the chase camera. Only a
// backend that draws installs these (SceneVisuals.h); the scene's logic never depends on them.
// The work lives in the visuals files: VisualsTextures (pictures, materials), VisualsMeshes
// (primitives), VisualsWorld and VisualsVehicles (the dressing).
#include "scenes/DrivingSceneVisuals.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/DrivingSceneComponents.h"
#include "scenes/SceneVisuals.h"
#include "scenes/VisualsLiveries.h"
#include "scenes/VisualsVehicles.h"
#include "scenes/VisualsWorld.h"

void InstallSceneVisuals() {
    visuals::InstallLiveries();
    DrivingSceneVisuals::World = [](engine::Scene& scene) { visuals::DressWorld(scene); };
    DrivingSceneVisuals::Truck = [](engine::GameObject& truck, int model) { visuals::DressTruck(truck, model); };
    DrivingSceneVisuals::Trailer = [](engine::GameObject& trailer, JobsManagerTypes::TrailersTypes type) {
        visuals::DressTrailer(trailer, type);
    };
    InstallDrivingSceneComponentVisuals();
}
