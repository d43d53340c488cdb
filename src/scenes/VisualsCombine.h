#pragma once
// The driving world's static meshes combined per material within each square cell of the map:
// a cell costs one draw per material it shows, and the renderer, which culls object by object on
// their bounds, still drops the cells behind the camera or past the far plane.
//
// Only looks are combined. The world's colliders are the scene builder's own (road slabs flush
// with the ground, building boxes, the ground plane), built headless too, so the physics the tests
// prove is the physics the window plays; the visual meshes are no collision shapes (the road
// ribbon floats a few centimetres over the ground, plazas are discs with an edge).
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace VisualsCombine {

// Large, because the renderer's cost here is per object and per draw, not per vertex (a cell's
// woods are a few thousand triangles): 1600 m cells give the fewest of both, and the cells behind
// the camera and past its 1800 m far plane are still dropped. 400 m cells, one object per
// material, doubled the objects the renderer sorts and culls each frame.
inline constexpr float CellSize = 1600.0f;

// Combines every static mesh of the scene, that is every drawn mesh on an object holding only its
// looks and colliders with no Rigidbody on it or above it, under a new root "Combined World":
// one child per cell ("Cell x,z", at the cell's centre) with an XCombiner over the meshes whose
// bounds' centre lies in it. Null when the scene shows no static mesh.
engine::GameObject* CombineStaticMeshes(engine::Scene& scene, float cellSize = CellSize);

}  // namespace VisualsCombine
