#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

namespace {

// Bullet reads the triangles in place: the shape keeps its own scaled copy and the array that
// points into it, and owns the tree built over them.
struct TriangleMeshShape : btBvhTriangleMeshShape {
    struct Arrays {
        std::vector<btScalar> xyz;
        std::vector<int> indices;
        btTriangleIndexVertexArray view;
    };

    static btStridingMeshInterface* Prepare(Arrays& a) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(a.indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(a.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(a.xyz.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(a.xyz.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = sizeof(btScalar) == sizeof(double) ? PHY_DOUBLE : PHY_FLOAT;
        a.view.addIndexedMesh(part, PHY_INTEGER);
        return &a.view;
    }

    explicit TriangleMeshShape(std::unique_ptr<Arrays> a)
        : btBvhTriangleMeshShape(Prepare(*a), true), arrays(std::move(a)) {}

    std::unique_ptr<Arrays> arrays;
};

}  // namespace

bool MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) return false;
    if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices.size(); }))
        return false;
    points = std::move(vertices);
    triangles = std::move(indices);
    Refresh();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    if (triangles.empty()) return std::make_unique<btEmptyShape>();
    auto arrays = std::make_unique<TriangleMeshShape::Arrays>();
    arrays->xyz.reserve(points.size() * 3);
    for (const Vector3& p : points)
        arrays->xyz.insert(arrays->xyz.end(), {p.x * scale.x, p.y * scale.y, p.z * scale.z});
    arrays->indices.assign(triangles.begin(), triangles.end());
    // A mirrored scale turns every triangle over; the winding does not matter to a mesh that has
    // no inside, so no flip is needed.
    return std::make_unique<TriangleMeshShape>(std::move(arrays));
}

}  // namespace engine
