// The road graph's shortest-route search on growing networks: the binary heap against the linear
// scan it replaces, on the same graphs and queries, with the routes checked equal. The networks
// are jittered grids of roads (some missing) with the points numbered in random order, queried
// corner to corner so the search settles nearly every point.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "market/RoadGraph.h"

namespace {

struct Network {
    RoadGraph graph;
    int start = 0, end = 0;
};

const Network& NetworkOf(int points) {
    static std::map<int, Network> made;
    auto it = made.find(points);
    if (it != made.end()) return it->second;
    Network& n = made[points];
    std::mt19937 random(static_cast<unsigned>(points));
    const int w = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(points))));
    const int h = (points + w - 1) / w;
    std::vector<int> number(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) number[static_cast<std::size_t>(i)] = i;
    std::shuffle(number.begin(), number.end(), random);
    std::vector<engine::Vector3> at(static_cast<std::size_t>(points));
    std::uniform_real_distribution<float> jitter(-30, 30);
    for (int i = 0; i < points; ++i)
        at[static_cast<std::size_t>(number[static_cast<std::size_t>(i)])] = engine::Vector3{
            static_cast<float>(i % w) * 100 + jitter(random), 0, static_cast<float>(i / w) * 100 + jitter(random)};
    n.graph.Reserve(points);
    for (const auto& p : at) n.graph.AddPoint(p);
    auto id = [&](int x, int y) { return number[static_cast<std::size_t>(y * w + x)]; };
    for (int i = 0; i < points; ++i) {
        const int x = i % w, y = i / w;
        if (x + 1 < w && i + 1 < points && random() % 10) n.graph.AddConnection(id(x, y), id(x + 1, y));
        if (y + 1 < h && i + w < points && random() % 10) n.graph.AddConnection(id(x, y), id(x, y + 1));
    }
    n.start = id(0, 0);
    n.end = id((points - 1) % w, (points - 1) / w);
    return n;
}

void BM_ShortestRouteHeap(benchmark::State& state) {
    const Network& n = NetworkOf(static_cast<int>(state.range(0)));
    std::size_t length = 0;
    for (auto _ : state) {
        const std::vector<int> route = n.graph.ShortestRoute(n.start, n.end);
        length = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["route_points"] = static_cast<double>(length);
}

void BM_ShortestRouteLinear(benchmark::State& state) {
    const Network& n = NetworkOf(static_cast<int>(state.range(0)));
    const std::vector<int> heap = n.graph.ShortestRoute(n.start, n.end);
    std::vector<int> route;
    for (auto _ : state) {
        route = n.graph.ShortestRouteLinear(n.start, n.end);
        benchmark::DoNotOptimize(route.data());
    }
    if (route != heap) state.SkipWithError("the linear scan and the heap found different routes");
    state.counters["route_points"] = static_cast<double>(route.size());
}

}  // namespace

BENCHMARK(BM_ShortestRouteHeap)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShortestRouteLinear)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// Quadratic: one pass at the largest size says enough.
BENCHMARK(BM_ShortestRouteLinear)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
