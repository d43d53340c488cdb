// The driving world's roads as one graph: the routes the autopilot and the HUD ask for.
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
        for (int e = 0; e < 19; ++e) ASSERT_EQ(network.ShortestRoute(s, e), network.ShortestRouteLinear(s, e)) << s << " " << e;
}

}  // namespace
