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

// 400 m: a software rasteriser pays for every triangle it is handed, so the cells must be small
// enough to cull well; 1600 m cells drew twice the triangles (25,000 against 12,000 a frame in
// the first job), and the frame took longer.
inline constexpr float CellSize = 400.0f;

// Combines every static mesh of the scene, that is every drawn mesh on an object holding only its
// looks and colliders with no Rigidbody on it or above it, under a new root "Combined World":
// one child per cell ("Cell x,z", at the cell's centre) with an XCombiner over the meshes whose
// bounds' centre lies in it. Null when the scene shows no static mesh.
engine::GameObject* CombineStaticMeshes(engine::Scene& scene, float cellSize = CellSize);

}  // namespace VisualsCombine
