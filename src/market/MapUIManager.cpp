/*
 * Converts distances on the map picture to metres and reports the length of TestingPoints. Update
 * asks ChainMoved whether there is anything to measure, sums the legs with CalculateDistance, and
 * formats the total. The event follows only when the text differs from the last one.
 */
#include "market/MapUIManager.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"

float MapUIManager::ConvertToRealWorldDistance(const engine::RectTransform& uiPoint1,
                                               const engine::RectTransform& uiPoint2) const {
    if (!xLeft || !xRight || !yTop || !yBottom) {
        engine::Debug::LogError("MapUIManager: the map's edge markers are not assigned");
        return 0;
    }
    // Swapped markers give a negative span, but the sign drops out when the leg is squared below.
    const float spanX = xRight->anchoredPosition().x - xLeft->anchoredPosition().x;
    const float spanY = yTop->anchoredPosition().y - yBottom->anchoredPosition().y;
    if (spanX == 0 || spanY == 0) {
        engine::Debug::LogError("MapUIManager: the map's edge markers span nothing");
        return 0;
    }
    const engine::Vector2 p1 = uiPoint1.anchoredPosition(), p2 = uiPoint2.anchoredPosition();
    // With a span of 800 and sizeX 4000, points 80 apart are 400 metres apart on this axis; with
    // 300 on the other, the result is 500.
    const float dx = std::fabs(p2.x - p1.x) / spanX * sizeX;
    const float dy = std::fabs(p2.y - p1.y) / spanY * sizeY;
    return std::sqrt(dx * dx + dy * dy);
}

float MapUIManager::CalculateDistance(const std::vector<engine::Ref<engine::RectTransform>>& points) const {
    if (points.size() < 2) {
        engine::Debug::LogError("Atleast two points are required to calculate distance");
        return -1;
    }
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i - 1] && points[i]) total += ConvertToRealWorldDistance(*points[i - 1], *points[i]);
    return total;
}

bool MapUIManager::ChainMoved() {
    bool moved = !measuredOnce || measured.size() != TestingPoints.size();
    measured.resize(TestingPoints.size());
    // Runs to the end even after a difference is found, because it also stores the positions for
    // the next comparison.
    for (std::size_t i = 0; i < TestingPoints.size(); ++i) {
        const engine::Vector2 at = TestingPoints[i] ? TestingPoints[i]->anchoredPosition() : engine::Vector2{NAN, NAN};
        if (!(at == measured[i])) moved = true;  // NaN never equals: a missing point is measured again
        measured[i] = at;
    }
    measuredOnce = true;
    return moved;
}

void MapUIManager::Update() {
    if (TestingPoints.empty()) {
        // A chain that is filled again after being empty is then measured even if its points are
        // where they were.
        measuredOnce = false;
        return;
    }
    if (!ChainMoved()) return;
    const float d = CalculateDistance(TestingPoints);
    std::string text;
    // A total of 1250 is reported as 1.25 with km true; 640 stays in metres.
    const bool km = d >= 1000;
    if (km) {
        text = engine::FormatHashPattern(d / 1000, 2, 7);
        engine::Debug::Log("Total Distance -> " + text + " KM");
    } else {
        text = engine::FormatHashPattern(d, 2, 7);
        engine::Debug::Log("Total Distance -> " + engine::FormatGeneral(d) + " meters");
    }
    // A move too small to change the text is logged but raises no event.
    if (text == TestDistance) return;
    TestDistance = text;
    OnDistanceChanged.Invoke(TestDistance, km);
}
