#pragma once
// visuals (see VisualsTextures.h): mesh primitives and the helpers that make drawn objects of them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace engine {
class GameObject;
class Material;
class Scene;
class Transform;
}  // namespace engine

namespace visuals {

const std::shared_ptr<engine::Mesh>& UnitBox();
const std::shared_ptr<engine::Mesh>& UnitCylinder();  // radius 0.5, height 1, along y
const std::shared_ptr<engine::Mesh>& UnitSphere();
// A cone of radius 0.5 and height 1 standing on y = 0.
std::shared_ptr<engine::Mesh> Cone(int segments);
// A block with its walls' uvs in metres (one facade tile is 8 m by 7 m) and a flat roof:
// sub-mesh 0 the walls, 1 the roof. No floor.
std::shared_ptr<engine::Mesh> BuildingMesh(engine::Vector3 size);

engine::GameObject* MeshObject(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                               std::shared_ptr<engine::Mesh> mesh,
                               std::vector<std::shared_ptr<engine::Material>> materials, bool castShadows);
// The pieces combined into one mesh with a sub-mesh per material.
engine::GameObject* Combined(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                             const std::vector<engine::MaterialPiece>& pieces, bool castShadows);
// A unit primitive's placement: centred at `centre`, scaled to `size`.
engine::Matrix4x4 Part(engine::Vector3 centre, engine::Vector3 size,
                       engine::Quaternion rotation = engine::Quaternion::identity());

// A wheel: a tyre along x (the axle) with a hub on each side; `width` across. Its shadow is cast
// by a plain eight-sided drum of the tyre's size.
struct WheelMeshes {
    std::shared_ptr<engine::Mesh> look, shadow;
};
WheelMeshes WheelMesh(float radius, float width);
engine::Transform* AddWheel(engine::Scene& scene, engine::GameObject& owner, engine::Vector3 at,
                            const WheelMeshes& meshes);

}  // namespace visuals
