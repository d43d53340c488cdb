#pragma once
// RoadGraph: an undirected graph over road points with straight-line edge lengths, and the
// game's one shortest-route search. Points are numbered in the order they were added, and that
// order is the tie-break of the search: among points at the same distance from the start, the
// one added first is settled first, and among equally short routes the one found first stays.
//
// Two forms of the same search give the same route on every graph: ShortestRoute keeps the
// open points in a binary heap ordered by (distance, point number), O((n + e) log n);
// ShortestRouteLinear scans every point for the next one to settle, O(n² + e), and is kept as
// the reference the heap is checked and measured against.
//
// Distances are 32-bit floats summed in route order, so both forms add the same numbers in the
// same order and compare them exactly.
#include <vector>

#include "platform/engine/Math.h"

class RoadGraph {
public:
    struct Edge {
        int to = -1;
        float distance = 0;  // straight-line length between the two points when the edge was added
    };

    int AddPoint(engine::Vector3 position);
    // Adds the edge to both points' lists, a's first. A pair added twice gives two parallel edges
    // of equal length, which changes no route. False, with nothing added, for a point that is not
    // in the graph.
    bool AddConnection(int a, int b);

    int size() const { return static_cast<int>(points.size()); }
    bool Contains(int point) const { return point >= 0 && point < size(); }
    engine::Vector3 position(int point) const { return points[static_cast<std::size_t>(point)]; }
    const std::vector<Edge>& Edges(int point) const { return edges[static_cast<std::size_t>(point)]; }
    void Reserve(int count);

    // The route from start to end, both included: [start, ..., end]; [end] when they are the same
    // point; empty when end cannot be reached from start, or either is not a point of the graph.
    std::vector<int> ShortestRoute(int start, int end) const;
    std::vector<int> ShortestRouteLinear(int start, int end) const;

private:
    static std::vector<int> Chain(const std::vector<int>& previous, int start, int end);
    std::vector<engine::Vector3> points;
    std::vector<std::vector<Edge>> edges;
};
