/*
 * Stores road points with their edge lists and finds shortest routes by Dijkstra's method. Both
 * searches fill an array naming each point's predecessor, which Chain then walks backwards into a
 * route. Points and edge lists are parallel arrays, so a point's number indexes both.
 */
#include "market/RoadGraph.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <utility>

namespace {
// Unreached points start at the largest finite float, so an edge from one never looks shorter.
constexpr float kFar = std::numeric_limits<float>::max();
}  // namespace

int RoadGraph::AddPoint(engine::Vector3 position) {
    points.push_back(position);
    edges.emplace_back();
    return size() - 1;
}

// The length is measured once here and stored in both directions, so the searches do not need the
// positions.
bool RoadGraph::AddConnection(int a, int b) {
    if (!Contains(a) || !Contains(b)) return false;
    const float d = engine::Vector3::Distance(position(a), position(b));
    edges[static_cast<std::size_t>(a)].push_back({b, d});
    edges[static_cast<std::size_t>(b)].push_back({a, d});
    return true;
}

void RoadGraph::Reserve(int count) {
    points.reserve(static_cast<std::size_t>(count));
    edges.reserve(static_cast<std::size_t>(count));
}

// Follows predecessors from end until the start, whose own entry is -1. With previous[3] = 1 and
// previous[1] = 0, a route from 0 to 3 is collected as 3, 1, 0 and then reversed.
std::vector<int> RoadGraph::Chain(const std::vector<int>& previous, int start, int end) {
    if (start == end) return {end};
    if (previous[static_cast<std::size_t>(end)] < 0) return {};  // never reached
    std::vector<int> route;
    for (int at = end; at >= 0; at = previous[static_cast<std::size_t>(at)]) route.push_back(at);
    std::reverse(route.begin(), route.end());
    return route;
}

std::vector<int> RoadGraph::ShortestRoute(int start, int end) const {
    if (!Contains(start) || !Contains(end)) return {};
    const std::size_t n = points.size();
    std::vector<float> distance(n, kFar);
    std::vector<int> previous(n, -1);
    std::vector<char> visited(n, 0);
    // Smallest distance first, then the smallest point number: the linear scan's order.
    using Open = std::pair<float, int>;
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    distance[static_cast<std::size_t>(start)] = 0;
    open.push({0.0f, start});
    while (!open.empty()) {
        const auto [d, u] = open.top();
        open.pop();
        const auto ui = static_cast<std::size_t>(u);
        // Entries are not updated in the heap; a shorter way pushes a second one. A point pushed
        // at 9 and later at 7 settles with the 7, and the 9 is dropped here.
        if (visited[ui] || d != distance[ui]) continue;  // settled, or an older, longer entry
        // When end comes off the heap no open point is nearer, and edge lengths are not negative,
        // so its distance is final.
        if (u == end) break;
        visited[ui] = 1;
        for (const Edge& e : edges[ui]) {
            const auto vi = static_cast<std::size_t>(e.to);
            if (visited[vi]) continue;
            const float alt = d + e.distance;
            // Strictly shorter only: a later route of equal length leaves the predecessor as it
            // is, which keeps the tie-break.
            if (alt < distance[vi]) {
                distance[vi] = alt;
                previous[vi] = u;
                open.push({alt, e.to});
            }
        }
    }
    return Chain(previous, start, end);
}

std::vector<int> RoadGraph::ShortestRouteLinear(int start, int end) const {
    if (!Contains(start) || !Contains(end)) return {};
    const std::size_t n = points.size();
    std::vector<float> distance(n, kFar);
    std::vector<int> previous(n, -1);
    std::vector<char> visited(n, 0);
    distance[static_cast<std::size_t>(start)] = 0;
    for (std::size_t settled = 0; settled < n; ++settled) {
        // The first unvisited point, replaced only by a strictly nearer one.
        int candidate = -1;
        for (std::size_t i = 0; i < n; ++i) {
            if (visited[i]) continue;
            if (candidate < 0 || distance[i] < distance[static_cast<std::size_t>(candidate)])
                candidate = static_cast<int>(i);
        }
        if (candidate < 0 || candidate == end) break;
        const auto ci = static_cast<std::size_t>(candidate);
        visited[ci] = 1;
        for (const Edge& e : edges[ci]) {
            const auto vi = static_cast<std::size_t>(e.to);
            if (visited[vi]) continue;
            // A candidate still at kFar means only unreached points remain. Adding a length to
            // kFar gives nothing smaller than kFar, so such points gain no predecessor and Chain
            // returns an empty route.
            const float alt = distance[ci] + e.distance;
            if (alt < distance[vi]) {
                distance[vi] = alt;
                previous[vi] = candidate;
            }
        }
    }
    return Chain(previous, start, end);
}
