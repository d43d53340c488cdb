#pragma once
// MapManager: the road graph over a scene's road points (objects placed along the roads) and
// shortest routes between them. The points' array order is the search's tie-break (see
// RoadGraph, which does the search for every caller of the game).
//
// The adjacency lists are made when the component awakes, one per road point; connections may
// be added from then on (an AddConnection before that makes them first). Road points appended to
// the array later get their lists on the next call. Edge lengths are the
// straight-line distances between the points' world positions when the edge is added, and are
// not recomputed if the points move.
#include <unordered_map>
#include <vector>

#include "market/RoadGraph.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class MapManager : public engine::Component {
public:
    // One directed half of an edge.
    struct Connection {
        engine::Ref<engine::Transform> connectedPoint;
        float distance = 0;
    };

    std::vector<engine::Ref<engine::Transform>> roadPoints;

    // Adds an undirected edge. A point that is not a road point is refused with an error line.
    void AddConnection(engine::Transform& pointA, engine::Transform& pointB);
    // [startPoint, ..., endPoint]; [endPoint] when they are the same point. When endPoint cannot
    // be reached, or either is not a road point, the route is empty and a line says so.
    std::vector<engine::Ref<engine::Transform>> CalculateShortestRoute(engine::Transform& startPoint,
                                                                       engine::Transform& endPoint);
    // The adjacency list of a road point (empty for anything else).
    const std::vector<Connection>& Connections(const engine::Transform& point);
    // The point's number in roadPoints, or -1.
    int IndexOf(const engine::Transform& point);
    const RoadGraph& graph() {
        EnsureLists();
        return roads;
    }

protected:
    void Awake() override { EnsureLists(); }

private:
    void EnsureLists();
    std::unordered_map<const engine::Transform*, int> index;
    std::vector<std::vector<Connection>> connections;  // by road point number
    RoadGraph roads;
};
