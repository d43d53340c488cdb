/*
 * Keeps the scene's road points, their adjacency lists and a RoadGraph in step under one shared
 * numbering. Lookups by point go through IndexOf, which first calls EnsureLists to take in newly
 * appended points. The graph does the search on numbers, and CalculateShortestRoute turns its
 * answer back into scene objects.
 */
#include "market/MapManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void MapManager::EnsureLists() {
    // Points appended after the lists were made get theirs now; the earlier ones keep their
    // numbers and edges.
    for (std::size_t i = connections.size(); i < roadPoints.size(); ++i) {
        // With three lists made and five road points, the loop handles only points 3 and 4.
        const engine::Transform* point = roadPoints[i].get();
        // Keep the numbering even for a missing or repeated point, so the tie-break order holds.
        const int number = roads.AddPoint(point ? point->position() : engine::Vector3{});
        // One list for each point added to the graph, even a missing one, so that a number fits
        // roadPoints, connections and the graph alike.
        connections.emplace_back();
        if (!point) {
            engine::Debug::LogError("MapManager: road point " + std::to_string(i) + " is missing");
            continue;
        }
        // emplace leaves an existing entry alone, so a repeated point resolves to its first number
        // and its later slot gets no edges from AddConnection.
        if (!index.emplace(point, number).second)
            engine::Debug::LogError("MapManager: road point \"" + point->gameObject().name +
                                    "\" is listed twice; the first counts");
    }
}

int MapManager::IndexOf(const engine::Transform& point) {
    EnsureLists();
    auto it = index.find(&point);
    return it == index.end() ? -1 : it->second;
}

// The reference can dangle once newly appended road points make the outer vector grow, so do not
// keep it across such calls.
const std::vector<MapManager::Connection>& MapManager::Connections(const engine::Transform& point) {
    static const std::vector<Connection> none;
    const int i = IndexOf(point);
    return i < 0 ? none : connections[static_cast<std::size_t>(i)];
}

void MapManager::AddConnection(engine::Transform& pointA, engine::Transform& pointB) {
    const int a = IndexOf(pointA), b = IndexOf(pointB);
    if (a < 0 || b < 0) {
        engine::Debug::LogError("MapManager: \"" + (a < 0 ? pointA : pointB).gameObject().name +
                                "\" is not a road point; the connection is not added");
        return;
    }
    roads.AddConnection(a, b);
    // The length is read back from the edge just added to the graph, so both halves here and the
    // search use the same figure.
    const float d = roads.Edges(a).back().distance;
    connections[static_cast<std::size_t>(a)].push_back({engine::Ref<engine::Transform>(&pointB), d});
    connections[static_cast<std::size_t>(b)].push_back({engine::Ref<engine::Transform>(&pointA), d});
}

std::vector<engine::Ref<engine::Transform>> MapManager::CalculateShortestRoute(engine::Transform& startPoint,
                                                                               engine::Transform& endPoint) {
    const int start = IndexOf(startPoint), end = IndexOf(endPoint);
    std::vector<engine::Ref<engine::Transform>> route;
    if (start < 0 || end < 0) {
        engine::Debug::LogError("MapManager: \"" + (start < 0 ? startPoint : endPoint).gameObject().name +
                                "\" is not a road point; no route");
        return route;
    }
    const std::vector<int> found = roads.ShortestRoute(start, end);
    if (found.empty()) {
        engine::Debug::LogWarning("MapManager: no road leads from \"" + startPoint.gameObject().name + "\" to \"" +
                                  endPoint.gameObject().name + "\"");
        return route;
    }
    route.reserve(found.size());
    // The graph's numbers are positions in roadPoints, so reordering that array after the lists
    // are made would return the wrong objects.
    for (int i : found) route.push_back(roadPoints[static_cast<std::size_t>(i)]);
    return route;
}
