#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {

namespace {

// Bullet's triangle shape reads its mesh in place and builds its tree in its constructor: the
// mesh is a base of the shape, so it is filled first and outlives the tree.
struct OwnedTriangles {
    btTriangleMesh mesh{true, false};  // 32-bit indices, 3-component vertices

    OwnedTriangles(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles, Vector3 scale) {
        const std::size_t n = vertices.size();
        auto at = [&](std::uint32_t k) {
            return btVector3(vertices[k].x * scale.x, vertices[k].y * scale.y, vertices[k].z * scale.z);
        };
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            if (a >= n || b >= n || c >= n) continue;
            mesh.addTriangle(at(a), at(b), at(c), false);
        }
    }
};

struct TriangleMeshShape : OwnedTriangles, btBvhTriangleMeshShape {
    TriangleMeshShape(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles, Vector3 scale)
        : OwnedTriangles(vertices, triangles, scale), btBvhTriangleMeshShape(&mesh, true) {}
};

bool AnyTriangle(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        if (triangles[i] < vertices.size() && triangles[i + 1] < vertices.size() && triangles[i + 2] < vertices.size())
            return true;
    return false;
}

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    // Bullet cannot build a tree over nothing.
    if (!AnyTriangle(vertices, triangles)) return std::make_unique<btEmptyShape>();
    return std::make_unique<TriangleMeshShape>(vertices, triangles, scale);
}

}  // namespace engine
