#pragma once
// MeshCollider: static ground from a triangle mesh (a baked road, a carved ramp). Always static:
// triangle soups have no inside, so only rays and convex shapes meet them, never another mesh.
//
// Vertices are in the object's local frame; the shape is built from a copy at the next fixed
// step after the collider is enabled (call Refresh() after changing them later). Triangles face
// whichever way: Bullet's triangle test is two-sided, and a wheel ray sees either side.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() { friction = 1.0f; }

    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> triangles;  // three indices per triangle; a bad index drops its triangle

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume() const override { return 0; }
    bool CanMove() const override { return false; }
};

}  // namespace engine
