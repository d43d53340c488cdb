#include "scenes/DrivingSceneMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

using AREAS = JobsManagerTypes::AREAS;

// City centres, in AREAS order. The map spans about 9 km by 6.2 km around the origin; the
// grid's spacing of some 2.2 km keeps one delivery to a few minutes of driving.
const DrivingSceneMap::City kCities[] = {
    {AREAS::Arkala, {0, 0, 1000}},
    {AREAS::Chester, {2200, 0, 1100}},
    {AREAS::Penshaw, {4400, 0, 1000}},
    {AREAS::MillerVille, {2200, 0, -900}},
    {AREAS::Wealdstone, {4400, 0, -1000}},
    {AREAS::Lancaster, {3500, 0, -3000}},
    {AREAS::Warlington, {1100, 0, -3100}},
    {AREAS::Erstonia, {-1275, 0, -3000}},
    {AREAS::Nearon, {-2200, 0, -1100}},
    {AREAS::Solaris, {-4400, 0, -1000}},
    {AREAS::Norwich, {-4400, 0, 1000}},
    {AREAS::Aerilon, {0, 0, -1000}},
    {AREAS::Tardide, {-4400, 0, -3000}},
    {AREAS::Frostford, {-2200, 0, 3100}},
    {AREAS::Bradford, {-2200, 0, 900}},
    {AREAS::Broori, {4400, 0, 2950}},
    {AREAS::Wingston, {2200, 0, 3050}},
    {AREAS::Woodpine, {0, 0, 2900}},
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

double DrivingSceneMap::Road::Length() const {
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = double(points[i].x) - points[i - 1].x, dz = double(points[i].z) - points[i - 1].z;
        total += std::sqrt(dx * dx + dz * dz);
    }
    return total;
}

const std::vector<DrivingSceneMap::City>& DrivingSceneMap::Cities() {
    static const std::vector<City> cities(std::begin(kCities), std::end(kCities));
    return cities;
}

const std::vector<DrivingSceneMap::Road>& DrivingSceneMap::Roads() {
    static const std::vector<Road> roads(std::begin(kRoads), std::end(kRoads));
    return roads;
}

engine::Vector3 DrivingSceneMap::CityPosition(AREAS area) {
    for (const City& c : Cities())
        if (c.area == area) return c.position;
    return {};
}

DrivingSceneMap::Route DrivingSceneMap::ShortestRoute(AREAS from, AREAS to) {
    const std::size_t n = Cities().size();
    const auto index = [](AREAS a) { return static_cast<std::size_t>(a); };
    Route route;
    if (index(from) >= n || index(to) >= n) return route;

    std::vector<double> dist(n, std::numeric_limits<double>::infinity());
    std::vector<int> viaRoad(n, -1);
    std::vector<bool> reversed(n, false);
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    dist[index(from)] = 0;
    open.push({0.0, index(from)});
    const std::vector<Road>& roads = Roads();
    while (!open.empty()) {
        auto [d, u] = open.top();
        open.pop();
        if (d > dist[u]) continue;
        for (std::size_t r = 0; r < roads.size(); ++r) {
            const Road& road = roads[r];
            std::size_t v;
            bool backwards;
            if (index(road.from) == u) { v = index(road.to); backwards = false; }
            else if (index(road.to) == u) { v = index(road.from); backwards = true; }
            else continue;
            const double alt = d + road.Length();
            if (alt < dist[v]) {
                dist[v] = alt;
                viaRoad[v] = static_cast<int>(r);
                reversed[v] = backwards;
                open.push({alt, v});
            }
        }
    }
    if (!std::isfinite(dist[index(to)])) return route;

    // Walk back from the end, collecting each road's points the way they are driven.
    std::vector<std::vector<engine::Vector3>> legs;
    std::size_t at = index(to);
    route.cities.push_back(to);
    while (at != index(from)) {
        const Road& road = roads[static_cast<std::size_t>(viaRoad[at])];
        std::vector<engine::Vector3> leg = road.points;
        if (reversed[at]) std::reverse(leg.begin(), leg.end());
        legs.push_back(std::move(leg));
        at = reversed[at] ? index(road.to) : index(road.from);
        route.cities.push_back(static_cast<AREAS>(at));
    }
    std::reverse(route.cities.begin(), route.cities.end());
    std::reverse(legs.begin(), legs.end());
    route.points.push_back(CityPosition(from));
    for (const auto& leg : legs) route.points.insert(route.points.end(), leg.begin() + 1, leg.end());
    route.length = dist[index(to)];
    route.found = true;
    return route;
}

float DrivingSceneMap::DistanceToRoad(engine::Vector3 point) {
    float best = std::numeric_limits<float>::max();
    for (const Road& road : Roads()) {
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const engine::Vector3 a = road.points[i - 1], b = road.points[i];
            const float abx = b.x - a.x, abz = b.z - a.z;
            const float len2 = abx * abx + abz * abz;
            float t = len2 > 0 ? ((point.x - a.x) * abx + (point.z - a.z) * abz) / len2 : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            const float dx = point.x - (a.x + abx * t), dz = point.z - (a.z + abz * t);
            best = std::min(best, std::sqrt(dx * dx + dz * dz));
        }
    }
    return best;
}
