#pragma once
// MapUIManager: the map picture's scale. Four edge markers span the mapped area on the picture,
// sizeX by sizeY metres of the world; a distance between two map points converts to metres by
// that span on each axis. The chain TestingPoints is measured whenever it moves and reported in
// TestDistance ("1.25" for 1.25 km, "640" for 640 metres), in the log and to OnDistanceChanged.
//
// Positions are anchored positions: the markers and the points share one reference frame.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class MapUIManager : public engine::Component {
public:
    float sizeX = 4000;  // metres across the mapped area
    float sizeY = 4000;
    engine::Ref<engine::RectTransform> xLeft, xRight, yTop, yBottom;
    std::vector<engine::Ref<engine::RectTransform>> TestingPoints;
    std::string TestDistance;
    // The new TestDistance and whether it is in kilometres.
    engine::EventList<const std::string&, bool> OnDistanceChanged;

    // Metres between two map points; 0, with an error line, when the edge markers are missing or
    // span nothing.
    float ConvertToRealWorldDistance(const engine::RectTransform& uiPoint1,
                                     const engine::RectTransform& uiPoint2) const;
    // Metres along the chain; -1, with an error line, for fewer than two points.
    float CalculateDistance(const std::vector<engine::Ref<engine::RectTransform>>& points) const;

protected:
    void Update() override;

private:
    // Measures again only when a point or the chain changed: the report is a log line.
    bool ChainMoved();
    std::vector<engine::Vector2> measured;
    bool measuredOnce = false;
};
