/*
 * Draws a route as markers and dots placed over time, and can later lay the same dots along moved
 * points. DrawPath clears the canvas, places the start marker and starts one routine, Straight or
 * Curve, which adds dots with pauses and finishes with the end marker. The dots list links the two
 * halves: PlaceDot fills it, and UpdatePath moves, shows or hides what it holds.
 */
#include "market/RoutePathHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

using engine::Vector2;

namespace {
constexpr float kDotWait = 0.01f;
constexpr float kPi = 3.1415927f;
}  // namespace

float RoutePathHandler::DotWidth() const {
    engine::GameObject* dot = dotPrefab ? dotPrefab.Peek() : nullptr;
    auto* rect = dot ? engine::RectTransform::Of(&dot->transform()) : nullptr;
    return rect ? rect->rect().width : 0.0f;
}

void RoutePathHandler::PlaceMarker(const engine::Prefab& marker, Vector2 position) {
    if (!marker || !parentCanvas) return;
    engine::GameObject* copy = marker.Instantiate(parentCanvas.get());
    if (auto* rect = copy ? engine::RectTransform::Of(&copy->transform()) : nullptr)
        rect->SetAnchoredPosition(position);
}

void RoutePathHandler::PlaceDot(Vector2 position) {
    if (!dotPrefab || !parentCanvas) return;
    engine::GameObject* copy = dotPrefab.Instantiate(parentCanvas.get());
    auto* rect = copy ? engine::RectTransform::Of(&copy->transform()) : nullptr;
    if (!rect) return;
    rect->SetAnchoredPosition(position);
    // Only dots are listed; the markers are not, so UpdatePath leaves them where they were placed.
    dots.emplace_back(rect);
}

Vector2 RoutePathHandler::CalculateBezierPoint(float t, Vector2 p0, Vector2 c1, Vector2 c2, Vector2 p1) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

void RoutePathHandler::DrawPath(const std::vector<engine::RectTransform*>& points) {
    // Stopped before the canvas is cleared, since a routine left running would add the old route's
    // dots to the new drawing.
    StopAllRoutines();
    drawing = false;
    if (parentCanvas) {
        engine::Transform& canvas = *parentCanvas;
        for (int i = canvas.childCount() - 1; i >= 0; --i) {
            engine::GameObject& old = canvas.GetChild(i)->gameObject();
            old.SetActive(false);  // gone from view now; destroyed at the end of the frame
            engine::Destroy(&old);
        }
    }
    // The old dots are destroyed with their drawing; the list follows the drawing.
    dots.clear();
    if (points.empty() || std::any_of(points.begin(), points.end(), [](auto* p) { return p == nullptr; })) {
        if (!points.empty()) engine::Debug::LogError("RoutePathHandler: a route point is missing; nothing drawn");
        return;
    }
    PlaceMarker(startPoint, points[0]->anchoredPosition());
    // A single point gets its start marker alone, and drawing stays false because no routine runs.
    if (points.size() == 1) return;
    drawing = true;
    if (points.size() == 2) {
        StartRoutine(Straight(points[0]->anchoredPosition(), points[1]->anchoredPosition()));
        return;
    }
    // Positions are copied before the routine starts, so the curve does not depend on the point
    // rectangles while it is drawn over many frames.
    std::vector<Vector2> at;
    at.reserve(points.size());
    for (auto* p : points) at.push_back(p->anchoredPosition());
    StartRoutine(Curve(std::move(at)));
}

engine::Routine RoutePathHandler::StraightDots(Vector2 start, Vector2 end) {
    const float width = DotWidth();
    if (width <= 0) engine::Debug::LogError("RoutePathHandler: the dot template has no width; one dot per segment");
    const float length = Vector2::Distance(start, end);
    // Rounding down keeps the spacing at or above the dot's width: length 95 and width 10 give 9
    // gaps of about 10.6 and 10 dots, both ends included.
    const int count = width > 0 ? static_cast<int>(std::floor(length / width)) : 0;
    for (int i = 0; i <= count; ++i) {
        const float fraction =
            count > 0 ? std::clamp(static_cast<float>(i) / static_cast<float>(count), 0.0f, 1.0f) : 0.0f;
        PlaceDot(start + (end - start) * fraction);
        co_await engine::Wait(kDotWait);
    }
}

engine::Routine RoutePathHandler::Straight(Vector2 start, Vector2 end) {
    co_await StraightDots(start, end);
    PlaceMarker(endPoint, end);
    drawing = false;
}

engine::Routine RoutePathHandler::Curve(std::vector<Vector2> points) {
    const float s = std::clamp(curveStrength, 0.0f, 1.0f);
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        const Vector2 p0 = points[i], p1 = points[i + 1], p2 = points[i + 2];
        // c1 lies toward p1 and c2 lies beyond p1 on the way to p2, which bends the piece early.
        // With s = 0.5 and points (0,0), (10,0), (10,10), c1 is (5,0), c2 is (10,5), and the
        // middle of the piece is (6.875, 1.875).
        const Vector2 c1 = p0 + (p1 - p0) * s, c2 = p1 + (p2 - p1) * s;
        const float length = Vector2::Distance(p0, p1);
        // A segment of no length gets its one dot; the step would be infinite.
        const float step = length > 0 && dotSpacing > 0 ? dotSpacing / length : 2.0f;
        float t = 0;
        // The body runs before the test, so a piece gets at least the dot at t = 0. A spacing of
        // 10 on a length of 40 steps by 0.25 and places five dots.
        do {
            PlaceDot(CalculateBezierPoint(t, p0, c1, c2, p1));
            t += step;
            co_await engine::Wait(kDotWait);
        } while (t <= 1);
    }
    // The last segment runs straight into the end marker, as a two-point route does.
    co_await StraightDots(points[points.size() - 2], points.back());
    PlaceMarker(endPoint, points.back());
    drawing = false;
}

void RoutePathHandler::UpdatePath(const std::vector<engine::RectTransform*>& points) {
    // Dots destroyed since they were placed are dropped first, so the indexes below count live
    // ones.
    std::erase_if(dots, [](const engine::Ref<engine::RectTransform>& d) { return !d; });
    if (points.size() < 2 || dots.empty()) return;
    if (std::any_of(points.begin(), points.end(), [](auto* p) { return p == nullptr; })) return;
    // k is the next unused dot; each segment takes as many as it needs and hands the rest on.
    int k = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i]->anchoredPosition(), b = points[i + 1]->anchoredPosition();
        Vector2 w{0, 0};
        if (i + 2 < points.size()) {
            const Vector2 c = points[i + 2]->anchoredPosition();
            const Vector2 u = (b - a).normalized(), v = (c - b).normalized();
            // The sign of the cross product tells which way the route turns at b. Going along
            // (1,0) and then (0,1) gives 1, so w is (0,1); the bow is subtracted, which pushes the
            // dots to the outer side of the turn. The last segment has no turn and keeps w at
            // zero.
            const float cross = u.x * v.y - v.x * u.y;
            const float sign = cross >= 0 ? 1.0f : -1.0f;
            w = Vector2{-u.y, u.x} * sign;
        }
        k = AlignDotsWithCurve(a, b, w, k);
    }
    // Dots left over are hidden and stay in the list, so a longer path later can show them again.
    for (std::size_t j = static_cast<std::size_t>(k); j < dots.size(); ++j) dots[j]->gameObject().SetActive(false);
}

int RoutePathHandler::AlignDotsWithCurve(Vector2 start, Vector2 end, Vector2 curveDirection, int startIndex) {
    const float length = Vector2::Distance(start, end);
    float t = 0;
    int k = std::max(startIndex, 0);
    while (k < static_cast<int>(dots.size())) {
        engine::RectTransform* dot = dots[static_cast<std::size_t>(k)].get();
        if (!dot) {
            ++k;
            continue;
        }
        // The sine is zero at both ends and 1 halfway, so segments still meet at their points. A
        // length of 100 with curveStrength 0.5 bows by 50 in the middle.
        const Vector2 bow = curveDirection * (length * curveStrength) * std::sin(kPi * t);
        dot->SetAnchoredPosition(start + (end - start) * std::clamp(t, 0.0f, 1.0f) - bow);
        dot->gameObject().SetActive(true);
        ++k;
        if (length <= 0) break;  // one dot covers a segment of no length
        // Each dot advances by its own width plus a gap of 2: width 6 on a length of 32 steps t by
        // 0.25.
        t += (dot->rect().width + 2) / length;
        if (!(t <= 1)) break;
    }
    return k;
}
