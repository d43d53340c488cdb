/*
 * Turns a grid of heights into a Bullet terrain shape and answers height queries on the same
 * surface. Both read missing samples as 0, and SampleHeight picks its triangle by the diagonal
 * Bullet uses, so a queried height agrees with what a body rests on.
 */
#include "platform/physics/HeightfieldCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace engine {

namespace {

// Bullet's heightfield reads its samples in place and centres itself on its bounds; this holder
// keeps the samples alive and shifts the field so that sample (0, 0) sits at the origin.
struct HeightfieldShape : btCompoundShape {
    // Declared before field, so it is destroyed after the terrain that points into it.
    std::vector<float> samples;
    std::unique_ptr<btHeightfieldTerrainShape> field;
};

}  // namespace

float HeightfieldCollider::SampleHeight(float x, float z) const {
    if (columns < 2 || rows < 2 || cellSize <= 0) return 0;
    auto at = [&](int c, int r) {
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        const std::size_t i =
            static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
        return i < heights.size() ? heights[i] : 0.0f;
    };
    const float fx = std::clamp(x / cellSize, 0.0f, static_cast<float>(columns - 1));
    const float fz = std::clamp(z / cellSize, 0.0f, static_cast<float>(rows - 1));
    // The far edge belongs to the last cell: with 3 columns and fx = 2, c becomes 1 and u becomes
    // 1.
    const int c = std::min(static_cast<int>(fx), columns - 2), r = std::min(static_cast<int>(fz), rows - 2);
    const float u = fx - c, v = fz - r;
    // Bullet splits each cell along the diagonal from (c + 1, r) to (c, r + 1).
    const float h00 = at(c, r), h10 = at(c + 1, r), h01 = at(c, r + 1), h11 = at(c + 1, r + 1);
    // Each triangle is a plane through its three corners. With h00 0, h10 1, h01 2, h11 5 and u =
    // v = 0.75, the second one gives 5 - 0.75 - 1 = 3.25.
    if (u + v <= 1) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    return h11 + (h01 - h11) * (1 - u) + (h10 - h11) * (1 - v);
}

std::unique_ptr<btCollisionShape> HeightfieldCollider::CreateShape(Vector3 scale) const {
    auto built = std::make_unique<HeightfieldShape>();
    const int cols = std::max(columns, 2), rws = std::max(rows, 2);
    built->samples.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rws), 0.0f);
    std::copy_n(heights.begin(), std::min(heights.size(), built->samples.size()), built->samples.begin());
    const auto [lo, hi] = std::minmax_element(built->samples.begin(), built->samples.end());
    // A flat grid would have bounds of no thickness, so the top is raised a little; middle below
    // uses the same two values, which keeps the samples at their own heights.
    const float minHeight = *lo, maxHeight = std::max(*hi, *lo + 1e-3f);
    built->field = std::make_unique<btHeightfieldTerrainShape>(cols, rws, built->samples.data(), 1.0f, minHeight,
                                                               maxHeight, 1, PHY_FLOAT, false);
    built->field->setLocalScaling(
        btVector3(cellSize * std::fabs(scale.x), std::fabs(scale.y), cellSize * std::fabs(scale.z)));
    built->field->setUseDiamondSubdivision(false);
    const btVector3 middle(0.5f * (cols - 1) * cellSize * std::fabs(scale.x),
                           0.5f * (minHeight + maxHeight) * std::fabs(scale.y),
                           0.5f * (rws - 1) * cellSize * std::fabs(scale.z));
    built->addChildShape(btTransform(btQuaternion::getIdentity(), middle), built->field.get());
    return built;
}

}  // namespace engine
