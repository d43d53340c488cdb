/*
 * Maps points between world, viewport and screen space from the camera's pose, lens fields and
 * viewport rectangle. World points go through the view and projection matrices to viewport
 * coordinates, and pixelRect then turns those into pixels; the way back undoes the same steps.
 * Nothing is cached, so a change to a field or to the Transform shows in the next call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams;
    GetAllCameras(cams);
    return cams;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out = enabledList.Items();
    // Insertion sort: a handful of cameras, stable, and no temporary buffer (this runs every frame).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        std::size_t j = i;
        // The strict comparison leaves cameras of equal depth in the order the enabled list holds
        // them.
        for (; j > 0 && c->depth < out[j - 1]->depth; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

// Finds both candidates in one pass. A tagged camera at depth 5 wins over an untagged one at depth
// 0; on equal depth the first in the list stays.
Camera* Camera::main() {
    Camera* best = nullptr;
    Camera* tagged = nullptr;
    for (Camera* c : enabledList.Items()) {
        if (c->gameObject().CompareTag("MainCamera") && (!tagged || c->depth < tagged->depth)) tagged = c;
        if (!best || c->depth < best->depth) best = c;
    }
    return tagged ? tagged : best;
}

bool Camera::WithinCullDistance(int layer, const Bounds& worldBox) const {
    // A layer outside the table has no limit, so its objects pass.
    if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return true;
    const float reach = layerCullDistances[static_cast<std::size_t>(layer)];
    // Squares are compared to spare a root: with a reach of 10, a box 12 away gives 144 > 100 and
    // is dropped.
    return reach <= 0 || worldBox.SqrDistance(transform().position()) <= reach * reach;
}

float Camera::FarCornerDistance() const {
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize, w = h * a;
        return std::sqrt(farClipPlane * farClipPlane + w * w + h * h);
    }
    // The far plane's half height is far * t and its half width far * t * a. At 90 degrees and
    // aspect 1, t is 1 and the corner lies at far * sqrt(3).
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return farClipPlane * std::sqrt(1.0f + t * t * (1.0f + a * a));
}

// Clamps the edges, not the width: x -0.5 with width 1 on an 800 pixel screen gives 0 to 400, the
// part that is on the screen.
Rect Camera::pixelRect() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * sw, y0 * sh, (x1 - x0) * sw, (y1 - y0) * sh};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport counts as square, which keeps the projection free of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The camera's pose without scale, inverted.
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

// Returns z as the distance ahead, not as clip depth, so ViewportToWorldPoint can take the result
// back. In perspective a point behind the camera comes out mirrored in x and y, so check z > 0
// first.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    float w = std::fabs(clip.w) > 1e-20f ? clip.w : 1e-20f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The point at distance z ahead of the camera under the viewport point.
    float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1;
    Vector3 view;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        view = {ndcX * w, ndcY * h, viewport.z};
    } else {
        float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // The view widens with distance: at 90 degrees and aspect 1, viewport (1, 0.5) at z 10
        // becomes (10, 0, 10) in camera space.
        view = {ndcX * tanHalf * aspect() * viewport.z, ndcY * tanHalf * viewport.z, viewport.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0, vy = r.height > 0 ? (screen.y - r.y) / r.height : 0;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    if (orthographic) {
        Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
        return Ray(origin, transform().forward());
    }
    Vector3 origin = transform().position();
    Vector3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    Ray ray(origin, through - origin);
    // The near plane is measured along forward, so a slanted ray must travel farther to reach it:
    // with near 0.3 and a cosine of 0.5, the origin moves 0.6.
    ray.origin = ray.GetPoint(nearClipPlane / std::max(Vector3::Dot(ray.direction, transform().forward()), 1e-6f));
    return ray;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0, vy = r.height > 0 ? (screen.y - r.y) / r.height : 0;
    return ViewportPointToRay({vx, vy, 0});
}

}  // namespace engine
