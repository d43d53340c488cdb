/*
 * Levels a heightfield along a sampled line and builds the ground mesh from the result.
 * CarveHeightfield walks a rectangle of grid points around the line, asks NearestOnLine for the
 * distance and line height at each, and blends the stored height towards the road. Stored heights
 * are relative to the terrain's origin while samples are in world space, so the origin is
 * subtracted before the two are compared. UpdateHeightfieldMesh reads the heights back through
 * SampleHeight, so it has to run after a carve for the drawn ground to follow.
 */
#include "platform/spline/TerrainCarve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Transform.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/Mesh.h"

namespace engine {

namespace {

// The nearest point of the samples' centre line to (x, z): its distance in the ground plane
// and the centre line's height there.
struct Nearest {
    float distance = std::numeric_limits<float>::max();
    float height = 0;
};

// Projects the point onto each segment in x and z, with t clamped so that past an end the end
// itself counts. Fewer than two samples leave the distance at the float maximum.
Nearest NearestOnLine(const std::vector<SplineSample>& samples, float x, float z) {
    Nearest best;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Vector3 a = samples[i - 1].position, b = samples[i].position;
        const float abx = b.x - a.x, abz = b.z - a.z;
        const float len2 = abx * abx + abz * abz;
        // Two samples straight above one another have no length in the plane; t = 0 then avoids a
        // division by zero and takes the first one's height.
        const float t = len2 > 0 ? std::clamp(((x - a.x) * abx + (z - a.z) * abz) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = std::hypot(x - (a.x + abx * t), z - (a.z + abz * t));
        if (d < best.distance) best = {d, a.y + (b.y - a.y) * t};
    }
    return best;
}

}  // namespace

int CarveHeightfield(HeightfieldCollider& terrain, const std::vector<SplineSample>& samples, float width,
                     float shoulder, float depth) {
    if (samples.size() < 2 || terrain.columns < 2 || terrain.rows < 2 || terrain.cellSize <= 0) return 0;
    const std::size_t total = static_cast<std::size_t>(terrain.columns) * static_cast<std::size_t>(terrain.rows);
    // Missing heights become zero first, because the loop below indexes the full grid.
    if (terrain.heights.size() < total) terrain.heights.resize(total, 0.0f);
    const Vector3 origin = terrain.transform().position();
    // Level a cell further than the width: the ground between samples is their triangles, so a
    // sample just outside the road, left on the bank, would tilt the ground up through the road.
    const float half = std::max(width, 0.0f) * 0.5f + terrain.cellSize, bank = std::max(shoulder, 0.0f),
                reach = half + bank;

    // Only the cells within reach of the line's bounds are looked at.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (const SplineSample& s : samples) {
        minX = std::min(minX, s.position.x - origin.x);
        maxX = std::max(maxX, s.position.x - origin.x);
        minZ = std::min(minZ, s.position.z - origin.z);
        maxZ = std::max(maxZ, s.position.z - origin.z);
    }
    // Rounded outwards, then clamped to the grid. A line wholly off one side leaves the first
    // index above the last, so the loops do nothing.
    const int c0 = std::max(0, static_cast<int>(std::floor((minX - reach) / terrain.cellSize)));
    const int c1 = std::min(terrain.columns - 1, static_cast<int>(std::ceil((maxX + reach) / terrain.cellSize)));
    const int r0 = std::max(0, static_cast<int>(std::floor((minZ - reach) / terrain.cellSize)));
    const int r1 = std::min(terrain.rows - 1, static_cast<int>(std::ceil((maxZ + reach) / terrain.cellSize)));

    int changed = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const float x = origin.x + static_cast<float>(c) * terrain.cellSize,
                        z = origin.z + static_cast<float>(r) * terrain.cellSize;
            const Nearest n = NearestOnLine(samples, x, z);
            if (n.distance >= reach) continue;
            float& h = terrain.heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(terrain.columns) +
                                       static_cast<std::size_t>(c)];
            const float road = n.height - origin.y - depth;
            float k = 1;  // 1 on the road, down to 0 at the shoulder's outer edge
            if (n.distance > half && bank > 0) {
                // With width 10, cells of 2 and shoulder 3, half is 7 and reach is 10. At distance
                // 8.5, f is 0.5 and k is 0.5, so the height moves halfway to the road.
                const float f = (n.distance - half) / bank;
                k = 1 - f * f * (3 - 2 * f);
            }
            const float next = h + (road - h) * k;
            if (next != h) {
                h = next;
                ++changed;
            }
        }
    // Heights are written straight into the array, so the collider is refreshed once at the end,
    // and only if something moved.
    if (changed > 0) terrain.Refresh();
    return changed;
}

void UpdateHeightfieldMesh(const HeightfieldCollider& terrain, Mesh& mesh, float uvTile) {
    const int cols = std::max(terrain.columns, 2), rows = std::max(terrain.rows, 2);
    std::vector<Vector3> p;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    p.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    uv.reserve(p.capacity());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float x = static_cast<float>(c) * terrain.cellSize, z = static_cast<float>(r) * terrain.cellSize;
            p.push_back({x, terrain.SampleHeight(x, z), z});
            uv.push_back({x / uvTile, z / uvTile});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            // Vertices run row by row. With 3 columns the first cell has i00 = 0, i10 = 1, i01 = 3
            // and i11 = 4, giving triangles 0-3-1 and 1-3-4.
            const auto i00 = static_cast<std::uint32_t>(r * cols + c), i10 = i00 + 1;
            const auto i01 = static_cast<std::uint32_t>((r + 1) * cols + c), i11 = i01 + 1;
            // Split along (c + 1, r)-(c, r + 1), as the collision surface is; wound to face up.
            t.insert(t.end(), {i00, i01, i10, i10, i01, i11});
        }
    mesh.Clear();
    mesh.SetVertices(std::move(p));
    mesh.SetUVs(std::move(uv));
    mesh.SetTriangles(std::move(t));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

std::shared_ptr<Mesh> BuildHeightfieldMesh(const HeightfieldCollider& terrain, float uvTile) {
    auto mesh = std::make_shared<Mesh>("Terrain");
    UpdateHeightfieldMesh(terrain, *mesh, uvTile);
    return mesh;
}

}  // namespace engine
