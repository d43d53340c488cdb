// Mesh primitives and the helpers that turn meshes into drawn objects, shared by the world's and
// the vehicles' dressing and the cabin's night lights.
#include "scenes/VisualsMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/VisualsTextures.h"

using engine::GameObject;
using engine::Material;
using engine::MaterialPiece;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace visuals {

const std::shared_ptr<Mesh>& UnitBox() {
    static const std::shared_ptr<Mesh> box = Mesh::Box(Vector3::one());
    return box;
}

const std::shared_ptr<Mesh>& UnitCylinder() {  // radius 0.5, height 1, along y
    static const std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 16);
    return cylinder;
}

const std::shared_ptr<Mesh>& UnitSphere() {
    static const std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 16, 10);
    return sphere;
}

// A cone of radius 0.5 and height 1 standing on y = 0.
std::shared_ptr<Mesh> Cone(int segments) {
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    const float slope = 0.5f;  // radius over height
    for (int i = 0; i < segments; ++i) {
        float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2 * engine::Mathf::PI;
        float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2 * engine::Mathf::PI;
        float am = (a0 + a1) / 2;
        Vector3 side = Vector3{std::sin(am), slope, std::cos(am)}.normalized();
        auto base = static_cast<std::uint32_t>(p.size());
        p.push_back({std::sin(a0) * 0.5f, 0, std::cos(a0) * 0.5f});
        p.push_back({0, 1, 0});
        p.push_back({std::sin(a1) * 0.5f, 0, std::cos(a1) * 0.5f});
        for (int k = 0; k < 3; ++k) n.push_back(side);
        uv.insert(uv.end(), {{0, 0}, {0.5f, 1}, {1, 0}});
        // Seen from outside the angle grows to the left: a1, apex, a0 is clockwise.
        t.insert(t.end(), {base + 2, base + 1, base});
    }
    auto mesh = std::make_shared<Mesh>("Cone");
    mesh->SetVertices(std::move(p));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

// A block with its walls' uvs in metres (one facade tile is 8 m by 7 m) and a flat roof:
// sub-mesh 0 the walls, 1 the roof. No floor.
std::shared_ptr<Mesh> BuildingMesh(Vector3 size) {
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> walls, roof;
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, right;
        float width;
    };
    const Face faces[4] = {{{0, 0, -1}, {1, 0, 0}, size.x},
                           {{0, 0, 1}, {-1, 0, 0}, size.x},
                           {{1, 0, 0}, {0, 0, 1}, size.z},
                           {{-1, 0, 0}, {0, 0, -1}, size.z}};
    for (const Face& f : faces) {
        Vector3 centre{f.normal.x * h.x, 0, f.normal.z * h.z};
        Vector3 r = f.right * (f.width * 0.5f);
        auto base = static_cast<std::uint32_t>(p.size());
        p.insert(p.end(),
                 {centre - r, centre - r + Vector3{0, size.y, 0}, centre + r + Vector3{0, size.y, 0}, centre + r});
        for (int k = 0; k < 4; ++k) n.push_back(f.normal);
        float uw = f.width / 8.0f, vh = size.y / 7.0f;
        uv.insert(uv.end(), {{0, 0}, {0, vh}, {uw, vh}, {uw, 0}});
        walls.insert(walls.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto base = static_cast<std::uint32_t>(p.size());
    p.insert(p.end(), {{-h.x, size.y, -h.z}, {-h.x, size.y, h.z}, {h.x, size.y, h.z}, {h.x, size.y, -h.z}});
    for (int k = 0; k < 4; ++k) n.push_back(Vector3::up());
    uv.insert(uv.end(), {{0, 0}, {0, size.z / 8}, {size.x / 8, size.z / 8}, {size.x / 8, 0}});
    roof.insert(roof.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    auto mesh = std::make_shared<Mesh>("Building");
    mesh->SetVertices(std::move(p));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(walls), 0);
    mesh->SetTriangles(std::move(roof), 1);
    return mesh;
}

GameObject* MeshObject(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                       std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials, bool castShadows) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->sharedMaterials = std::move(materials);
    r->shadowCastingMode = castShadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
    return go;
}

GameObject* Combined(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                     const std::vector<MaterialPiece>& pieces, bool castShadows) {
    engine::CombinedMesh c = Mesh::CombineByMaterial(pieces);
    c.mesh->name = name;
    return MeshObject(scene, name, parent, c.mesh, c.materials, castShadows);
}

Matrix4x4 Part(Vector3 centre, Vector3 size, Quaternion rotation) { return Matrix4x4::TRS(centre, rotation, size); }

// ---- wheels ----

// A wheel: a tyre along x (the axle) with a hub on each side; `width` across.
WheelMeshes WheelMesh(float radius, float width) {
    const Quaternion axle = Quaternion::Euler(0, 0, 90);
    auto mesh = Mesh::Combine({{UnitCylinder(), -1, Part({}, {radius * 2, width, radius * 2}, axle)}}, true);
    mesh->SetSubMeshCount(2);
    auto hubs =
        Mesh::Combine({{UnitCylinder(), -1, Part({0, 0, 0}, {radius * 1.2f, width + 0.02f, radius * 1.2f}, axle)},
                       // Lugs, so the spin shows.
                       {UnitBox(), -1, Part({0, radius * 0.3f, 0}, {width + 0.05f, 0.08f, 0.08f})},
                       {UnitBox(), -1, Part({0, -radius * 0.3f, 0}, {width + 0.05f, 0.08f, 0.08f})},
                       {UnitBox(), -1, Part({0, 0, radius * 0.3f}, {width + 0.05f, 0.08f, 0.08f})},
                       {UnitBox(), -1, Part({0, 0, -radius * 0.3f}, {width + 0.05f, 0.08f, 0.08f})}},
                      true);
    mesh->Append(*hubs, -1, Matrix4x4::identity(), 1);
    // In a shadow map a texel is some 10 cm: the hubs stand out of the tyre by a centimetre or
    // two and eight sides miss the circle by under 4 cm, while the drum has a sixth of the
    // triangles, which the rasteriser sets up on the few tiles under the truck.
    auto shadow =
        Mesh::Combine({{Mesh::Cylinder(0.5f, 1.0f, 8), -1, Part({}, {radius * 2, width, radius * 2}, axle)}}, true);
    shadow->name = "Wheel shadow";
    return {mesh, shadow};
}

engine::Transform* AddWheel(engine::Scene& scene, GameObject& owner, Vector3 at, const WheelMeshes& meshes) {
    const Looks& l = TheLooks();
    GameObject* w = MeshObject(scene, "Wheel", &owner.transform(), meshes.look, {l.rubber, l.hub}, true);
    w->GetComponent<engine::MeshRenderer>()->shadowMesh = meshes.shadow;
    w->transform().SetLocalPosition(at);
    return &w->transform();
}

}  // namespace visuals
