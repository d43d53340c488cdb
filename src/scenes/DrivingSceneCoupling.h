#pragma once
// The driving scene's coupling aids: the reversing guide (the line to the kingpin on the road
// and its readout) and the on-screen camera button that cycles the chase, cab and rear views.
namespace engine {
class Scene;
class Transform;
}  // namespace engine

void AddCouplingAids(engine::Scene& scene, engine::Transform& canvasRoot);
