#pragma once
// MeshCollider: static collision against a triangle mesh (combined scenery, baked roads).
//
// The triangles are given in the object's local frame, three indices per triangle; the object's
// scale is applied when the shape is built. A triangle mesh has no inside, so it is always static
// and weighs nothing in a body. Without triangles it collides with nothing.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() { friction = 1.0f; }  // ground, like the heightfield

    // Replaces the triangles; indices out of range or a count that is not a multiple of three
    // are refused (false, nothing changed). Rebuilds the shape at the next fixed step.
    bool SetTriangles(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return points; }
    const std::vector<std::uint32_t>& indices() const { return triangles; }
    std::size_t triangleCount() const { return triangles.size() / 3; }

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume() const override { return 0; }
    bool CanMove() const override { return false; }

private:
    std::vector<Vector3> points;
    std::vector<std::uint32_t> triangles;
};

}  // namespace engine
