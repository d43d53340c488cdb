// The driving scene's small behaviours as built: a knock makes the driven truck blink, two
// cities' walkers stroll their loops off the roads, the arrow sign stands clear of the road.
#include <gtest/gtest.h>
#include <set>

#include "components/FollowPath.h"
#include "components/MeshRendererBlinker.h"
#include "components/TextureScroll.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SceneManager.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Waypoints.h"
#include "scenes/DrivingScene.h"
#include "scenes/DrivingSceneMap.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Vector3;

// Loads the driving scene once per test in SetUp, with no job key stored, and checks behaviours
// that run on their own once the scene is up. The tests find components by type rather than by
// name, then either raise an event or step time and compare the state before and after. Distances
// to the road come from DrivingSceneMap, the same map data the scene is laid out from, so a check
// holds when roads move as long as the scene moves with them.
class DrivingSceneComponentsTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
        engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(3);
    }
};

TEST_F(DrivingSceneComponentsTest, AKnockMakesTheTruckBlink) {
    auto* manager = engine::FindObjectOfType<JobsManager>();
    ASSERT_NE(manager, nullptr);
    engine::VehicleController* truck = manager->TruckController();
    ASSERT_NE(truck, nullptr);
    auto* blinker = truck->GetComponent<MeshRendererBlinker>();
    ASSERT_NE(blinker, nullptr);
    EXPECT_FALSE(blinker->IsBlinking());
    // The damage event is raised by hand, so the link from event to blinker is tested without
    // needing a collision.
    truck->OnDamaged.Invoke(4.0f);
    EXPECT_TRUE(blinker->IsBlinking());
    Step(1.0f);
    EXPECT_FALSE(blinker->IsBlinking()) << "two quick flashes, then over";
}

TEST_F(DrivingSceneComponentsTest, WalkersStrollTheirLoopsInTwoCitiesOffTheRoads) {
    const auto walkers = engine::FindObjectsOfType<FollowPath>();
    ASSERT_EQ(walkers.size(), 4u);
    std::set<std::string> groups;
    std::vector<Vector3> start;
    for (FollowPath* w : walkers) {
        // The parent's name stands for the group. The set folds equal names together, so four
        // walkers must reduce to exactly the two names expected below.
        groups.insert(w->transform().parent()->gameObject().name);
        start.push_back(w->transform().position());
        ASSERT_TRUE(w->waypoints);
        // Each waypoint must lie more than 2 beyond the road's half width, measured from the point
        // to the road.
        for (engine::Transform* p : w->waypoints->items())
            EXPECT_GT(DrivingSceneMap::DistanceToRoad(p->position()), DrivingSceneMap::RoadWidth / 2 + 2)
                << w->gameObject().name;
    }
    EXPECT_EQ(groups, (std::set<std::string>{"Walkers Arkala", "Walkers Chester"}));
    Step(5.0f);
    // Walkers and start were filled in the same order, so k picks a walker and its own starting
    // place.
    for (std::size_t k = 0; k < walkers.size(); ++k) {
        // This is the straight line from the start, not the length walked, so a loop short enough
        // to bring a walker back within five seconds would fail here.
        EXPECT_GT(Vector3::Distance(walkers[k]->transform().position(), start[k]), 4.0f)
            << walkers[k]->gameObject().name;
        EXPECT_EQ(walkers[k]->GetComponent<engine::Animator>()->currentState(), "Walk");
        EXPECT_GE(walkers[k]->currentWaypoint(), 0);
    }
}

TEST_F(DrivingSceneComponentsTest, ArrowSignStandsClearOfTheRoad) {
    auto* scroll = engine::FindObjectOfType<TextureScroll>(true);
    ASSERT_NE(scroll, nullptr);
    // The scroller sits on a child, so the sign's place is read from its parent.
    const Vector3 at = scroll->transform().parent()->position();
    EXPECT_GT(DrivingSceneMap::DistanceToRoad(at), DrivingSceneMap::RoadWidth / 2 + 1);
    // Together with the check above this sets a band: beyond the half width plus 1, yet nearer
    // than one full road width, so the sign stays beside the road.
    EXPECT_LT(DrivingSceneMap::DistanceToRoad(at), DrivingSceneMap::RoadWidth);
    EXPECT_FALSE(scroll->enabled()) << "headless: no board to scroll, so it switched itself off";
}

}  // namespace
