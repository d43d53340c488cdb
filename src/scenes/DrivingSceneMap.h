#pragma once
// DrivingSceneMap: the driving scene's world as a designer laid it out: the 19 cities of
// JobsManager::AREAS and the roads between them, each road a centre line of straight pieces on
// the ground (y = 0). A world unit is a metre; the game's kilometre is 250 world units, the
// odometer's scale, so a job's DistenceKM is its road length over 250.
//
// The scene builder turns this into objects and colliders; the market's map draws it. Routes
// come from the road graph over every road point (RoadNetwork), the same search the market's
// MapManager runs.
#include <vector>

#include "jobs/JobsManagerTypes.h"
#include "market/RoadGraph.h"
#include "platform/engine/Math.h"
#include "platform/spline/Spline.h"

class DrivingSceneMap {
public:
    using AREAS = JobsManagerTypes::AREAS;

    struct City {
        AREAS area;
        engine::Vector3 position;  // the centre, where the city's roads meet
    };
    struct Road {
        AREAS from;
        AREAS to;
        std::vector<engine::Vector3> points;  // from's centre … to's centre
        double Length() const;
    };
    struct Route {
        bool found = false;
        std::vector<AREAS> cities;            // start … end, every city passed included
        std::vector<engine::Vector3> points;  // the centre line, start city to end city
        double length = 0;                    // metres
    };

    static constexpr float WorldUnitsPerKm = 250.0f;
    static constexpr float RoadWidth = 10.0f;
    // Buildings keep this far from a road's centre line and from a city's centre.
    static constexpr float BuildingClearance = 25.0f;
    static constexpr float CityClearRadius = 60.0f;

    static const std::vector<City>& Cities();  // in AREAS order
    static const std::vector<Road>& Roads();
    static engine::Vector3 CityPosition(AREAS area);
    // The shortest way along the roads: RoadGraph's search over RoadNetwork.
    static Route ShortestRoute(AREAS from, AREAS to);
    // Every road point as one graph: points 0 to 18 are the city centres in AREAS order, then
    // each road's bends in road order; an edge joins each two points a road runs between.
    static const RoadGraph& RoadNetwork();
    // The network's edges in the order they were added (which orders each point's edge list).
    struct RoadLink {
        int a, b;
    };
    static const std::vector<RoadLink>& RoadLinks();
    // Metres from a point (its x and z) to the nearest road centre line as laid (CentreLine).
    static float DistanceToRoad(engine::Vector3 point);

    // A road as it is laid: straight between its points, each bend rounded over CornerRadius
    // metres of both legs, sampled by arc length (a sample every CentreSpacing metres at most,
    // more on the bends). It keeps within a few metres of the points' corners, so routes over
    // the points still run on the road.
    static constexpr float CornerRadius = 30.0f;
    static constexpr float CentreSpacing = 25.0f;
    static const std::vector<engine::SplineSample>& CentreLine(std::size_t road);
};
