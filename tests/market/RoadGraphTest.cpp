#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "market/MapManager.h"
#include "market/RoadGraph.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Vector3;

// The graph of the route cases: points on the x axis, so an edge's length is the gap.
struct Case {
    const char* name;
    std::vector<Vector3> points;
    std::vector<std::pair<int, int>> edges;
    int start, end;
    std::vector<int> route;
};

class RoadGraphRouteTest : public ::testing::TestWithParam<Case> {};

TEST_P(RoadGraphRouteTest, BothSearchesFindTheRoute) {
    const Case& c = GetParam();
    RoadGraph graph;
    for (Vector3 p : c.points) graph.AddPoint(p);
    for (auto [a, b] : c.edges) ASSERT_TRUE(graph.AddConnection(a, b));
    EXPECT_EQ(graph.ShortestRoute(c.start, c.end), c.route);
    EXPECT_EQ(graph.ShortestRouteLinear(c.start, c.end), c.route);
}

// Edge lengths are the distances between the points, so the cases are laid out in space.
const Vector3 A{0, 0, 0}, B{1, 0, 0}, C{2, 0, 0};
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadGraphRouteTest,
    ::testing::Values(
        // A-B-C (1 + 1) against the detour A-D-C (2 x 2.24).
        Case{"ShortHopsBeatTheDetour", {A, B, C, {1, 0, 2}}, {{0, 1}, {1, 2}, {0, 3}, {3, 2}}, 0, 2, {0, 1, 2}},
        // A-B-D and A-C-D are equally long; B comes before C in the point order.
        Case{"TieGoesToTheEarlierPoint",
             {{0, 0, 0}, {1, 1, 0}, {1, -1, 0}, {2, 0, 0}},
             {{0, 2}, {0, 1}, {2, 3}, {1, 3}},
             0,
             3,
             {0, 1, 3}},
        // A-C direct and A-B-C both measure 2: the route found first stays.
        Case{"EqualRouteFoundFirstStays", {A, B, C}, {{0, 1}, {1, 2}, {0, 2}}, 0, 2, {0, 2}},
        Case{"NoEdgesNoRoute", {A, B, C}, {}, 0, 2, {}}, Case{"StartIsEnd", {A, B, C}, {}, 1, 1, {1}},
        Case{"ParallelEdgesChangeNothing", {A, B}, {{0, 1}, {0, 1}}, 0, 1, {0, 1}},
        Case{"OtherComponentUnreachable", {A, B, C, {3, 0, 0}}, {{0, 1}, {2, 3}}, 0, 3, {}},
        Case{"NotAPoint", {A, B}, {{0, 1}}, 0, 7, {}}),
    [](const testing::TestParamInfo<Case>& testInfo) { return std::string(testInfo.param.name); });

// Random road networks: jittered grids with integer coordinates (so many routes tie exactly)
// and random missing roads (so some points are cut off). The heap must settle points in the
// linear scan's order and keep the same predecessors, so both give the same route every time.
TEST(RoadGraphTest, HeapAndLinearScanAgreeOnRandomNetworks) {
    std::mt19937 random(20261225u);
    int compared = 0, unreachable = 0;
    for (int round = 0; round < 300; ++round) {
        const int w = 2 + static_cast<int>(random() % 7), h = 2 + static_cast<int>(random() % 7);
        const bool jitter = round % 3 != 0;
        RoadGraph graph;
        std::vector<int> order(static_cast<std::size_t>(w * h));
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), random);  // point numbers are not grid order
        std::vector<Vector3> at(order.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at[static_cast<std::size_t>(order[static_cast<std::size_t>(y * w + x)])] =
                    Vector3{static_cast<float>(x * 10 + (jitter ? static_cast<int>(random() % 3) : 0)), 0,
                            static_cast<float>(y * 10 + (jitter ? static_cast<int>(random() % 3) : 0))};
        for (Vector3 p : at) graph.AddPoint(p);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int here = order[static_cast<std::size_t>(y * w + x)];
                if (x + 1 < w && random() % 5)
                    graph.AddConnection(here, order[static_cast<std::size_t>(y * w + x + 1)]);
                if (y + 1 < h && random() % 5)
                    graph.AddConnection(here, order[static_cast<std::size_t>((y + 1) * w + x)]);
                if (x + 1 < w && y + 1 < h && random() % 4 == 0)
                    graph.AddConnection(here, order[static_cast<std::size_t>((y + 1) * w + x + 1)]);
            }
        for (int q = 0; q < 8; ++q) {
            const int s = static_cast<int>(random() % order.size()), e = static_cast<int>(random() % order.size());
            const std::vector<int> heap = graph.ShortestRoute(s, e);
            ASSERT_EQ(heap, graph.ShortestRouteLinear(s, e)) << "round " << round << ", " << s << " to " << e;
            ++compared;
            unreachable += heap.empty();
        }
    }
    EXPECT_EQ(compared, 2400);
    EXPECT_GT(unreachable, 0);  // the cut-off case was exercised
}

class MapManagerTest : public testsupport::HeadlessScene {
protected:
    engine::Transform* Point(const std::string& name, Vector3 at) {
        engine::GameObject* go = Create(name);
        go->transform().SetPosition(at);
        return &go->transform();
    }
};

TEST_F(MapManagerTest, RoutesAreListsOfRoadPointsAndEdgesLiveInBothLists) {
    engine::Transform* a = Point("A", {0, 0, 0});
    engine::Transform* b = Point("B", {3, 4, 0});
    engine::Transform* c = Point("C", {3, 4, 12});
    engine::Transform* stray = Point("Stray", {1, 1, 1});
    auto* map = Create("Map")->AddComponent<MapManager>();
    for (auto* p : {a, b, c}) map->roadPoints.emplace_back(p);
    Frames(1);
    map->AddConnection(*a, *b);
    map->AddConnection(*a, *b);
    map->AddConnection(*b, *c);
    ASSERT_EQ(map->Connections(*a).size(), 2u);
    EXPECT_EQ(map->Connections(*a)[0].connectedPoint.get(), b);
    EXPECT_FLOAT_EQ(map->Connections(*a)[0].distance, 5);
    ASSERT_EQ(map->Connections(*b).size(), 3u);
    EXPECT_EQ(map->Connections(*b)[2].connectedPoint.get(), c);
    EXPECT_FLOAT_EQ(map->Connections(*c)[0].distance, 12);

    const auto route = map->CalculateShortestRoute(*a, *c);
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0].get(), a);
    EXPECT_EQ(route[1].get(), b);
    EXPECT_EQ(route[2].get(), c);
    ASSERT_EQ(map->CalculateShortestRoute(*b, *b).size(), 1u);

    // A point off the graph is refused with a line, never a crash.
    map->AddConnection(*a, *stray);
    EXPECT_TRUE(log->ContainsSubstring("\"Stray\" is not a road point"));
    EXPECT_TRUE(map->CalculateShortestRoute(*a, *stray).empty());
    EXPECT_TRUE(map->Connections(*stray).empty());
}

TEST_F(MapManagerTest, AnUnreachableEndGivesAnEmptyRouteAndALine) {
    engine::Transform* a = Point("A", {0, 0, 0});
    engine::Transform* b = Point("B", {1, 0, 0});
    auto* map = Create("Map")->AddComponent<MapManager>();
    map->roadPoints = {engine::Ref<engine::Transform>(a), engine::Ref<engine::Transform>(b)};
    Frames(1);
    EXPECT_TRUE(map->CalculateShortestRoute(*a, *b).empty());
    EXPECT_TRUE(log->ContainsSubstring("no road leads from \"A\" to \"B\""));
}

}  // namespace
