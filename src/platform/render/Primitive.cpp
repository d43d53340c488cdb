/*
 * Builds the six stock meshes and wraps them in ready-to-draw objects. CreatePrimitive makes the
 * object, takes its mesh from PrimitiveMesh and gives it the default material. PrimitiveMesh keeps
 * the meshes in a static table that is filled on its first call. Objects of one kind point at the
 * same mesh, so an edit to that mesh reaches all of them.
 */
#include "platform/render/Primitive.h"

#include <array>

#include "platform/engine/Scene.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

std::shared_ptr<Mesh> Capsule() {
    // A cylinder 1 high between two half spheres of radius 0.5: 2 high overall.
    auto body = Mesh::Cylinder(0.5f, 1.0f, 24);
    auto cap = Mesh::Sphere(0.5f, 24, 16);
    // Whole spheres are used, centred on the cylinder's ends at y = 0.5 and -0.5: they reach y = 1
    // and -1, and their inner halves are hidden inside the cylinder.
    std::vector<CombineInstance> parts{{body, 0, Matrix4x4::identity()},
                                       {cap, 0, Matrix4x4::Translate({0, 0.5f, 0})},
                                       {cap, 0, Matrix4x4::Translate({0, -0.5f, 0})}};
    auto mesh = Mesh::Combine(parts, true);
    mesh->name = "Capsule";
    return mesh;
}

const char* NameOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Cube";
}

}  // namespace

const std::shared_ptr<Mesh>& PrimitiveMesh(PrimitiveType type) {
    // Indexed by the enum's value, so the entries must stay in PrimitiveType's order: Cylinder is
    // 2 and finds the third mesh.
    static const std::array<std::shared_ptr<Mesh>, 6> meshes{Mesh::Sphere(0.5f),          Capsule(),
                                                             Mesh::Cylinder(0.5f, 2.0f),  Mesh::Box(Vector3::one()),
                                                             Mesh::Plane(10, 10, 10, 10), Mesh::Quad(1, 1)};
    return meshes[static_cast<std::size_t>(type)];
}

GameObject* CreatePrimitive(Scene& scene, PrimitiveType type, std::string name, Transform* parent) {
    GameObject* go = scene.CreateGameObject(name.empty() ? std::string(NameOf(type)) : std::move(name), parent);
    go->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMesh(type);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Default());
    return go;
}

}  // namespace engine
