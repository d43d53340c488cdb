/*
 * Holds the fixed layout of the driving world and answers questions about it: where a city lies,
 * how the roads join, which way is shortest and how far a point is from a road. Two constant
 * tables feed it all; accessors copy or derive from them once, on first use, and then return the
 * same object by reference. A road has two forms here: its corner points, used for the graph and
 * for lengths, and a rounded, sampled centre line, used for the distance test. City enum values
 * double as indexes into the graph, so enum and city table must keep one order.
 */
#include "scenes/DrivingSceneMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using AREAS = JobsManagerTypes::AREAS;

// City centres, in AREAS order. The map spans about 9 km by 6.2 km around the origin; the
// grid's spacing of some 2.2 km keeps one delivery to a few minutes of driving.
const DrivingSceneMap::City kCities[] = {
    {AREAS::Arkala, {0, 0, 1000}},         {AREAS::Chester, {2200, 0, 1100}},     {AREAS::Penshaw, {4400, 0, 1000}},
    {AREAS::MillerVille, {2200, 0, -900}}, {AREAS::Wealdstone, {4400, 0, -1000}}, {AREAS::Lancaster, {3500, 0, -3000}},
    {AREAS::Warlington, {1100, 0, -3100}}, {AREAS::Erstonia, {-1275, 0, -3000}},  {AREAS::Nearon, {-2200, 0, -1100}},
    {AREAS::Solaris, {-4400, 0, -1000}},   {AREAS::Norwich, {-4400, 0, 1000}},    {AREAS::Aerilon, {0, 0, -1000}},
    {AREAS::Tardide, {-4400, 0, -3000}},   {AREAS::Frostford, {-2200, 0, 3100}},  {AREAS::Bradford, {-2200, 0, 900}},
    {AREAS::Broori, {4400, 0, 2950}},      {AREAS::Wingston, {2200, 0, 3050}},    {AREAS::Woodpine, {0, 0, 2900}},
    {AREAS::Kirkwall, {-4400, 0, 3000}},
};

// Every road from city to city, as its centre line. Most bend once half-way, so that no two
// roads read alike; Tardide to Erstonia runs dead straight for exactly 3125 m (12.5 km).
const DrivingSceneMap::Road kRoads[] = {
    {AREAS::Kirkwall, AREAS::Frostford, {{-4400, 0, 3000}, {-3307, 0, 3200}, {-2200, 0, 3100}}},
    {AREAS::Frostford, AREAS::Woodpine, {{-2200, 0, 3100}, {-1116, 0, 2821}, {0, 0, 2900}}},
    {AREAS::Woodpine, AREAS::Wingston, {{0, 0, 2900}, {1086, 0, 3175}, {2200, 0, 3050}}},
    {AREAS::Wingston, AREAS::Broori, {{2200, 0, 3050}, {3294, 0, 2860}, {4400, 0, 2950}}},
    {AREAS::Norwich, AREAS::Bradford, {{-4400, 0, 1000}, {-3307, 0, 790}, {-2200, 0, 900}}},
    {AREAS::Bradford, AREAS::Arkala, {{-2200, 0, 900}, {-1105, 0, 1070}, {0, 0, 1000}}},
    {AREAS::Arkala, AREAS::Chester, {{0, 0, 1000}, {1107, 0, 900}, {2200, 0, 1100}}},
    {AREAS::Chester, AREAS::Penshaw, {{2200, 0, 1100}, {3308, 0, 1220}, {4400, 0, 1000}}},
    {AREAS::Solaris, AREAS::Nearon, {{-4400, 0, -1000}, {-3294, 0, -910}, {-2200, 0, -1100}}},
    {AREAS::Nearon, AREAS::Aerilon, {{-2200, 0, -1100}, {-1091, 0, -1250}, {0, 0, -1000}}},
    {AREAS::Aerilon, AREAS::MillerVille, {{0, 0, -1000}, {1093, 0, -790}, {2200, 0, -900}}},
    {AREAS::MillerVille, AREAS::Wealdstone, {{2200, 0, -900}, {3295, 0, -1070}, {4400, 0, -1000}}},
    {AREAS::Tardide, AREAS::Erstonia, {{-4400, 0, -3000}, {-1275, 0, -3000}}},
    {AREAS::Erstonia, AREAS::Warlington, {{-1275, 0, -3000}, {-94, 0, -3200}, {1100, 0, -3100}}},
    {AREAS::Warlington, AREAS::Lancaster, {{1100, 0, -3100}, {2293, 0, -2870}, {3500, 0, -3000}}},
    {AREAS::Kirkwall, AREAS::Norwich, {{-4400, 0, 3000}, {-4570, 0, 2000}, {-4400, 0, 1000}}},
    {AREAS::Norwich, AREAS::Solaris, {{-4400, 0, 1000}, {-4270, 0, 0}, {-4400, 0, -1000}}},
    {AREAS::Solaris, AREAS::Tardide, {{-4400, 0, -1000}, {-4550, 0, -2000}, {-4400, 0, -3000}}},
    {AREAS::Frostford, AREAS::Bradford, {{-2200, 0, 3100}, {-2040, 0, 2000}, {-2200, 0, 900}}},
    {AREAS::Bradford, AREAS::Nearon, {{-2200, 0, 900}, {-2340, 0, -100}, {-2200, 0, -1100}}},
    {AREAS::Nearon, AREAS::Erstonia, {{-2200, 0, -1100}, {-1585, 0, -1976}, {-1275, 0, -3000}}},
    {AREAS::Woodpine, AREAS::Arkala, {{0, 0, 2900}, {-130, 0, 1950}, {0, 0, 1000}}},
    {AREAS::Arkala, AREAS::Aerilon, {{0, 0, 1000}, {150, 0, 0}, {0, 0, -1000}}},
    {AREAS::Aerilon, AREAS::Warlington, {{0, 0, -1000}, {408, 0, -2124}, {1100, 0, -3100}}},
    {AREAS::Wingston, AREAS::Chester, {{2200, 0, 3050}, {2340, 0, 2075}, {2200, 0, 1100}}},
    {AREAS::Chester, AREAS::MillerVille, {{2200, 0, 1100}, {2030, 0, 100}, {2200, 0, -900}}},
    {AREAS::MillerVille, AREAS::Lancaster, {{2200, 0, -900}, {2978, 0, -1871}, {3500, 0, -3000}}},
    {AREAS::Broori, AREAS::Penshaw, {{4400, 0, 2950}, {4250, 0, 1975}, {4400, 0, 1000}}},
    {AREAS::Penshaw, AREAS::Wealdstone, {{4400, 0, 1000}, {4560, 0, 0}, {4400, 0, -1000}}},
    {AREAS::Wealdstone, AREAS::Lancaster, {{4400, 0, -1000}, {3822, 0, -1943}, {3500, 0, -3000}}},
};

}  // namespace

// Adds up the straight pieces over x and z, corner to corner, so the rounding of the laid bends is
// not taken into account. Kirkwall to Frostford gives about 1111.1 + 1111.5 = 2222.7 m, which is
// 8.9 of the game's kilometres. Fewer than two points give 0.
double DrivingSceneMap::Road::Length() const {
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = double(points[i].x) - points[i - 1].x, dz = double(points[i].z) - points[i - 1].z;
        total += std::sqrt(dx * dx + dz * dz);
    }
    return total;
}

const std::vector<DrivingSceneMap::City>& DrivingSceneMap::Cities() {
    // Copied from the table on the first call; the vector then lives unchanged until the program
    // ends, so callers may keep the reference.
    static const std::vector<City> cities(std::begin(kCities), std::end(kCities));
    return cities;
}

const std::vector<DrivingSceneMap::Road>& DrivingSceneMap::Roads() {
    static const std::vector<Road> roads(std::begin(kRoads), std::end(kRoads));
    return roads;
}

// Looks for the stored area instead of using it as an index. An area that is not in the table
// gives a default vector, with no sign that the search failed.
engine::Vector3 DrivingSceneMap::CityPosition(AREAS area) {
    for (const City& c : Cities())
        if (c.area == area) return c.position;
    return {};
}

// Points must be added in the very order RoadLinks numbers them, or the links would join the wrong
// places. The 19 cities take 0 to 18 and the 29 bends 19 to 47.
const RoadGraph& DrivingSceneMap::RoadNetwork() {
    static const RoadGraph network = [] {
        RoadGraph graph;
        for (const City& c : Cities()) graph.AddPoint(c.position);
        // A road's first and last points are left out because they are city centres, already in
        // the graph; adding them again would shift the number of every later bend.
        for (const Road& road : Roads())
            for (std::size_t i = 1; i + 1 < road.points.size(); ++i) graph.AddPoint(road.points[i]);
        for (const RoadLink& link : RoadLinks()) graph.AddConnection(link.a, link.b);
        return graph;
    }();
    return network;
}

// Walks each road from its start city through its bends to its end city and links neighbours.
// Kirkwall to Frostford gives Kirkwall-19 and 19-Frostford, and the next road's bend is 20.
// Tardide to Erstonia has no bend, so it gives one direct link and uses up no number.
const std::vector<DrivingSceneMap::RoadLink>& DrivingSceneMap::RoadLinks() {
    static const std::vector<RoadLink> links = [] {
        std::vector<RoadLink> out;
        int bend = static_cast<int>(Cities().size());  // bends are numbered after the cities, road by road
        for (const Road& road : Roads()) {
            int previous = static_cast<int>(road.from);
            for (std::size_t i = 1; i < road.points.size(); ++i) {
                const int next = i + 1 == road.points.size() ? static_cast<int>(road.to) : bend++;
                out.push_back({previous, next});
                previous = next;
            }
        }
        return out;
    }();
    return links;
}

// Runs the graph search between two city indexes, then turns the point numbers back into cities,
// positions and a length. When there is no route, the result is empty with found still false, so
// callers must test found first.
DrivingSceneMap::Route DrivingSceneMap::ShortestRoute(AREAS from, AREAS to) {
    Route route;
    const RoadGraph& network = RoadNetwork();
    const int cityCount = static_cast<int>(Cities().size());
    const int start = static_cast<int>(from), end = static_cast<int>(to);
    // The enum values are about to be used as graph indexes, so a value outside the city table is
    // turned away here.
    if (start < 0 || start >= cityCount || end < 0 || end >= cityCount) return route;
    const std::vector<int> found = network.ShortestRoute(start, end);
    if (found.empty()) return route;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const int point = found[i];
        // Numbers below the city count are cities; the rest are bends, which belong to the route's
        // line but not to its list of cities.
        if (point < cityCount) route.cities.push_back(static_cast<AREAS>(point));
        route.points.push_back(network.position(point));
        if (i > 0) {
            const engine::Vector3 a = network.position(found[i - 1]), b = network.position(point);
            const double dx = double(b.x) - a.x, dz = double(b.z) - a.z;
            route.length += std::sqrt(dx * dx + dz * dz);
        }
    }
    route.found = true;
    return route;
}

// The first call rounds and samples every road, later calls only look one up. The index is the
// road's place in Roads(); one past the end gives a shared empty list, so the returned reference
// is valid either way.
const std::vector<engine::SplineSample>& DrivingSceneMap::CentreLine(std::size_t road) {
    static const std::vector<std::vector<engine::SplineSample>> lines = [] {
        std::vector<std::vector<engine::SplineSample>> out;
        for (const Road& r : Roads())
            out.push_back(engine::Spline::RoundedPolyline(r.points, CornerRadius).Sample(CentreSpacing, 2.0f));
        return out;
    }();
    static const std::vector<engine::SplineSample> none;
    return road < lines.size() ? lines[road] : none;
}

// Tests the samples of every road on each call, so the cost grows with the whole map. With no
// roads the result would stay at the largest float.
float DrivingSceneMap::DistanceToRoad(engine::Vector3 point) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < Roads().size(); ++i)
        best = std::min(best, engine::DistanceToSamples(CentreLine(i), point));
    return best;
}
