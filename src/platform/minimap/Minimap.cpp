/*
 * Keeps the minimap's markers and lines in world space and converts points to map space on
 * request. LateUpdate refreshes the markers that follow a transform, while fixed ones keep the
 * position they were added with. MapPosition and ClipToDisc supply the geometry for placing points
 * and trimming segments to a disc.
 */
#include "platform/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

void Minimap::SetTarget(Transform* value) { followed = Ref<Transform>(value); }

int Minimap::AddItem(Transform* follow, const Sprite& sprite, float size, Color color) {
    Item item;
    item.id = ++lastId;
    item.follow = Ref<Transform>(follow);
    // Tells a marker whose transform has gone, which LateUpdate drops, from a fixed marker that
    // had none.
    item.following = true;
    item.position = follow ? follow->position() : Vector3::zero();
    item.sprite = sprite;
    item.size = size;
    item.color = color;
    items.push_back(std::move(item));
    return lastId;
}

int Minimap::AddItem(Vector3 worldPosition, const Sprite& sprite, float size, Color color) {
    Item item;
    item.id = ++lastId;
    item.position = worldPosition;
    item.sprite = sprite;
    item.size = size;
    item.color = color;
    items.push_back(std::move(item));
    return lastId;
}

bool Minimap::RemoveItem(int id) {
    return std::erase_if(items, [id](const Item& i) { return i.id == id; }) > 0;
}

const Minimap::Item* Minimap::FindItem(int id) const {
    for (const Item& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

void Minimap::AddLine(std::vector<Vector3> points, float widthMetres, Color color) {
    if (points.size() < 2) return;
    lines.push_back({std::move(points), widthMetres, color});
}

Vector2 Minimap::MapPosition(Vector3 world) const {
    Vector3 centre = followed ? followed->position() : Vector3::zero();
    Vector3 offset = world - centre;
    float x = offset.x, y = offset.z;  // east right, north up
    if (rotateWithTarget && followed) {
        // Turn the map so that the target's heading points up the screen.
        Vector3 f = followed->forward();
        // The angle is measured from north towards east. For a target facing east it is 90
        // degrees, so a point at (1,0) turns to (0,1), straight up.
        float heading = std::atan2(f.x, f.z);
        float c = std::cos(heading), s = std::sin(heading);
        float rx = x * c - y * s, ry = x * s + y * c;
        x = rx;
        y = ry;
    }
    float scale = worldRadius > 0 ? mapRadius / worldRadius : 0.0f;
    return {x * scale, y * scale};
}

// Solves |from + t*d| = radius for t and keeps the part within 0 to 1. From (-2,0) to (2,0) with
// radius 1, t runs from 0.25 to 0.75, giving (-1,0) to (1,0). When it returns false, both ends are
// unchanged.
bool Minimap::ClipToDisc(Vector2& from, Vector2& to, float radius) {
    const Vector2 d = to - from;
    const float a = Vector2::Dot(d, d);
    const float c = Vector2::Dot(from, from) - radius * radius;
    if (a < 1e-9f) return c <= 0;  // a point
    const float b = 2 * Vector2::Dot(from, d);
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return false;
    const float root = std::sqrt(discriminant);
    const float t0 = std::max(0.0f, (-b - root) / (2 * a)), t1 = std::min(1.0f, (-b + root) / (2 * a));
    // The line meets the circle only outside the segment, or just touches it.
    if (t0 >= t1) return false;
    const Vector2 start = from;
    from = start + d * t0;
    to = start + d * t1;
    return true;
}

void Minimap::LateUpdate() {
    // Items whose transform is gone mark nothing any more; the rest take their transform's pose.
    std::erase_if(items, [](const Item& i) { return i.following && !i.follow; });
    // Relies on the erase above: each following item left has a live transform to read.
    for (Item& i : items)
        if (i.following) i.position = i.follow->position();
}

}  // namespace engine
