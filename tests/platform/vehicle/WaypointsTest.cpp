/*
 * Checks that a path object's children serve as its waypoints, in sibling order and at their world
 * positions.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/Waypoints.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

class WaypointsTest : public testsupport::HeadlessScene {};

TEST_F(WaypointsTest, ChildrenInSiblingOrder) {
    GameObject* path = Create("Path");
    path->transform().SetPosition({10, 0, 0});
    auto* points = path->AddComponent<Waypoints>();
    const char* names[] = {"P0", "P1", "P2"};
    // The local z of each child is its index, so P2 under a parent at x = 10 stands at {10, 0, 2}.
    for (int i = 0; i < 3; ++i) Create(names[i], &path->transform())->transform().SetLocalPosition({0, 0, float(i)});
    ASSERT_EQ(points->count(), 3);
    EXPECT_EQ(points->GetPosition(2), (Vector3{10, 0, 2}));
    // Reordering after the first reads shows that the list follows the hierarchy.
    path->transform().GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(points->GetWaypoint(0)->gameObject().name, "P2");
    EXPECT_EQ(points->items().size(), 3u);
    // An index past either end gives null.
    EXPECT_EQ(points->GetWaypoint(3), nullptr);
    EXPECT_EQ(points->GetWaypoint(-1), nullptr);
}

}  // namespace
