// The driving world's roads as one graph: the routes the autopilot and the HUD ask for.
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "scenes/DrivingSceneMap.h"

namespace {

TEST(DrivingMapRouteTest, CityRoutesRunOverTheRoadPoints) {
    using AREAS = JobsManagerTypes::AREAS;
    const RoadGraph& network = DrivingSceneMap::RoadNetwork();
    EXPECT_EQ(network.size(), 19 + 29);  // the cities, then one bend on each of the 29 roads that bend
    const auto straight = DrivingSceneMap::ShortestRoute(AREAS::Tardide, AREAS::Erstonia);
    ASSERT_TRUE(straight.found);
    EXPECT_EQ(straight.cities, (std::vector<AREAS>{AREAS::Tardide, AREAS::Erstonia}));
    EXPECT_NEAR(straight.length, 3125.0, 0.01);
    const auto same = DrivingSceneMap::ShortestRoute(AREAS::Chester, AREAS::Chester);
    ASSERT_TRUE(same.found);
    EXPECT_EQ(same.points.size(), 1u);
    EXPECT_FALSE(DrivingSceneMap::ShortestRoute(AREAS::Chester, static_cast<AREAS>(40)).found);
    // Every city pair: the heap and the reference agree on the real map too.
    for (int s = 0; s < 19; ++s)
        for (int e = 0; e < 19; ++e)
            ASSERT_EQ(network.ShortestRoute(s, e), network.ShortestRouteLinear(s, e)) << s << " " << e;
}

// The roads as laid keep the graph's routes on the tarmac: every point a route runs through lies
// within a few metres of the laid centre line (a bend is rounded just inside its corner), and
// the laid line has no hard corner left anywhere.
TEST(DrivingMapRouteTest, LaidRoadsRoundEveryBendCloseToTheRoadPoints) {
    const auto& roads = DrivingSceneMap::Roads();
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const auto& line = DrivingSceneMap::CentreLine(i);
        ASSERT_GE(line.size(), 2u);
        EXPECT_LT(engine::Vector3::Distance(line.front().position, roads[i].points.front()), 1e-3f);
        EXPECT_LT(engine::Vector3::Distance(line.back().position, roads[i].points.back()), 1e-3f);
        float worstGap = 0, worstTurn = 0;
        for (const engine::Vector3& p : roads[i].points)
            worstGap = std::max(worstGap, engine::DistanceToSamples(line, p));
        for (std::size_t k = 1; k < line.size(); ++k)
            worstTurn = std::max(worstTurn, engine::Vector3::Angle(line[k - 1].tangent, line[k].tangent));
        EXPECT_LT(worstGap, DrivingSceneMap::RoadWidth / 2 - 1.5f)
            << "road " << i;  // a truck on the point is on the road
        EXPECT_LT(worstTurn, 2.5f) << "road " << i;
    }
}

}  // namespace
