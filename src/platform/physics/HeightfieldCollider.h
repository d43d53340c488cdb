#pragma once
// HeightfieldCollider: static ground from a grid of heights (terrain). Always static.
//
// The grid lies in the object's x-z plane starting at the object's origin: sample (column c,
// row r) stands at local (c * cellSize, heights[r * columns + c], r * cellSize). Like
// GroundPlane it stays exact kilometres from the origin, where one huge box does not.
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class HeightfieldCollider : public Collider {
public:
    HeightfieldCollider() { friction = 1.0f; }

    int columns = 2;
    int rows = 2;
    float cellSize = 1.0f;
    std::vector<float> heights;  // rows * columns, row by row; missing samples read as 0

    // The height at local (x, z), interpolated as the collision surface is (two triangles per cell).
    float SampleHeight(float x, float z) const;

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume() const override { return 0; }
    bool CanMove() const override { return false; }
};

}  // namespace engine
