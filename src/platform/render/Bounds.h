#pragma once
// Bounds: an axis-aligned box by centre and half-size (extents).
#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 centre, Vector3 size) : center(centre), extents(size * 0.5f) {}
    bool operator==(const Bounds&) const = default;

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    void Encapsulate(Vector3 p) {
        Vector3 lo = min(), hi = max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // Whether the two boxes share a point (touching counts).
    bool Intersects(const Bounds& b) const {
        return std::abs(center.x - b.center.x) <= extents.x + b.extents.x &&
               std::abs(center.y - b.center.y) <= extents.y + b.extents.y &&
               std::abs(center.z - b.center.z) <= extents.z + b.extents.z;
    }
    // The box around everything this one passes through when moved along `by`.
    Bounds Swept(Vector3 by) const {
        Bounds b = *this;
        b.Encapsulate(Bounds(center + by, size()));
        return b;
    }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The squared distance from p to the nearest point of the box; 0 inside it.
    float SqrDistance(Vector3 p) const {
        const Vector3 d{std::max(std::abs(p.x - center.x) - extents.x, 0.0f),
                        std::max(std::abs(p.y - center.y) - extents.y, 0.0f),
                        std::max(std::abs(p.z - center.z) - extents.z, 0.0f)};
        return d.sqrMagnitude();
    }
};

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(Vector3 from, Vector3 dir) : origin(from), direction(dir.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
