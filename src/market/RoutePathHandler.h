#pragma once
// RoutePathHandler: draws a route on the map as a trail of dots between a start marker and an
// end marker, one dot per 0.01 s so the route is seen to grow. Two points give a straight trail;
// more give one curved piece per segment, each bending toward the point after it, and the last
// segment straight to the end marker. UpdatePath re-lays the existing dots along a polyline with
// bowed segments and creates none.
//
// Positions are anchored positions of UI rectangles: the points, the markers and the dots must
// share one reference frame (the same parent rectangle geometry). Everything under parentCanvas
// belongs to the current drawing and is destroyed by the next DrawPath.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class RoutePathHandler : public engine::Component {
public:
    engine::Prefab startPoint;  // UI rectangle templates
    engine::Prefab endPoint;
    engine::Prefab dotPrefab;  // its width is the straight trail's least spacing; must be positive
    engine::Ref<engine::RectTransform> parentCanvas;
    float dotSpacing = 10;  // the curve's step, in units of a segment's length
    float curveStrength = 0.5f;
    std::vector<engine::Ref<engine::RectTransform>> dots;  // the current drawing's dots, in the order placed

    // Draws a new route through the points (one or more; none draws nothing).
    void DrawPath(const std::vector<engine::RectTransform*>& points);
    void UpdatePath(const std::vector<engine::RectTransform*>& points);
    int AlignDotsWithCurve(engine::Vector2 start, engine::Vector2 end, engine::Vector2 curveDirection, int startIndex);
    static engine::Vector2 CalculateBezierPoint(float t, engine::Vector2 p0, engine::Vector2 c1, engine::Vector2 c2,
                                                engine::Vector2 p1);
    void PlaceDot(engine::Vector2 position);

    // A drawing routine is still placing dots.
    bool IsDrawing() const { return drawing; }
    // The dot template's width, or 0 without a template.
    float DotWidth() const;

protected:
    void OnDisable() override { drawing = false; }

private:
    engine::Routine Straight(engine::Vector2 start, engine::Vector2 end);
    engine::Routine Curve(std::vector<engine::Vector2> points);
    engine::Routine StraightDots(engine::Vector2 start, engine::Vector2 end);
    void PlaceMarker(const engine::Prefab& marker, engine::Vector2 position);
    bool drawing = false;
};
