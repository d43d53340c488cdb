#pragma once
// The driving world's static meshes combined per material within each square cell of the map:
// a cell costs one draw per material it shows, and the renderer, which culls object by object on
// their bounds, still drops the cells behind the camera or past the far plane.
//
// Only looks are combined. The world's colliders are the scene builder's own (road slabs flush
// with the ground, building boxes, the ground plane), built headless too, so the physics the tests
// prove is the physics the window plays; the visual meshes are no collision shapes (the road
// ribbon floats a few centimetres over the ground, plazas are discs with an edge).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Bounds.h"

namespace engine {
class GameObject;
class MeshRenderer;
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
// bounds' centre lies in it, and a CellStreamer on the root over the cells. Null when the scene
// shows no static mesh.
engine::GameObject* CombineStaticMeshes(engine::Scene& scene, float cellSize = CellSize);

// Switches a cell's renderers off while the main camera is too far from the cell to show any of
// it, and on again before it can: the renderer looks at every enabled renderer each frame, and
// most of the map's cells lie past the far plane (some 440 of the 1,190 renderers are within
// reach where the first job starts). A cell is shown while its box is within the camera's reach
// (Camera::FarCornerDistance) and `margin`, and hidden only past twice the margin, so a camera
// going to and fro at the edge does not switch it every frame; with no camera every cell shows.
// The shadow map's casters lie within a few hundred metres of the camera, well inside its reach.
//
// The cells stand still (only static looks are combined), so their boxes are taken once. It runs
// after the camera has been placed for the frame (the chase camera's LateUpdate comes first: its
// object is made before the world is combined); the margin covers a frame's travel of anything
// that places the camera later. The cells' renderers are its own to switch: nothing else does.
class CellStreamer : public engine::Component {
public:
    float margin = 100.0f;  // metres

    // A cell of these renderers, where their boxes are now.
    void AddCell(const std::vector<engine::MeshRenderer*>& renderers);
    int shownCells() const;

protected:
    void LateUpdate() override;

private:
    struct Cell {
        engine::Bounds box;
        std::vector<engine::Ref<engine::MeshRenderer>> renderers;
        bool shown = true;
    };
    std::vector<Cell> cells;
};

}  // namespace VisualsCombine
