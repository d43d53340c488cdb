// A character walking its waypoints: every waypoint is passed whether an action names it or not,
// an action plays its state and faces its direction, the animator's speed follows the scanned
// actions, and the walk ends standing at the last point.
#include <gtest/gtest.h>

#include "components/FollowPath.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/Waypoints.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Vector3;

class FollowPathTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::GameObject* path = Create("Path");
        points = path->AddComponent<engine::Waypoints>();
        // From the walker's start at the origin these points make three straight legs of 2 m each,
        // with a right-angle turn after the first and the second.
        for (Vector3 p : {Vector3(0, 0, 2), Vector3(2, 0, 2), Vector3(2, 0, 4)})
            Create("Point", &path->transform())->transform().SetPosition(p);
        walker = Create("Walker");
        // Kept inactive during set-up, so that each test can finish the actions and the speed
        // before it activates the walker and the walk begins.
        walker->SetActive(false);
        animator = walker->AddComponent<engine::Animator>();
        // Each state's callback records its name whenever it poses, so a state that played and was
        // replaced can still be found afterwards. The name is copied into the callback because the
        // loop variable changes on each pass.
        for (const char* state : {"Walk", "Wave", "Idle"})
            animator->states.push_back(
                {state, [this, name = std::string(state)](engine::Animator&, float) { posed.push_back(name); }, {}});
        follow = walker->AddComponent<FollowPath>();
        follow->waypoints = points;
        follow->speed = 4;
    }
    // Runs until the walker stands at its last point (or gives up after a minute).
    void WalkToTheEnd() {
        // currentWaypoint goes one past the last index when the walk is over: with three points it
        // ends at 3, equal to count().
        for (int i = 0; i < 3600 && follow->currentWaypoint() < points->count(); ++i) Frames(1);
    }
    engine::Waypoints* points = nullptr;
    engine::GameObject* walker = nullptr;
    engine::Animator* animator = nullptr;
    FollowPath* follow = nullptr;
    std::vector<std::string> posed;
};

TEST_F(FollowPathTest, WaypointsNoActionNamesAreStillPassed) {
    CharacterAction elsewhere;
    elsewhere.waypointIndex = 7;  // names no waypoint of the path
    elsewhere.animationState = "Wave";
    elsewhere.animationSpeed = 0.5f;
    follow->actions.push_back(std::move(elsewhere));
    walker->SetActive(true);
    Frames(1);
    EXPECT_TRUE(follow->moving());
    EXPECT_EQ(animator->currentState(), "Walk");
    WalkToTheEnd();
    EXPECT_EQ(follow->currentWaypoint(), 3);
    EXPECT_LT(Vector3::Distance(walker->transform().position(), {2, 0, 4}), follow->reachThreshold);
    EXPECT_EQ(animator->currentState(), "Walk") << "no action: it keeps its walk";
    EXPECT_FLOAT_EQ(animator->speed, 0.5f) << "the last scanned action's speed";
    const Vector3 stood = walker->transform().position();
    Step(1);
    EXPECT_EQ(walker->transform().position(), stood) << "after the last point it stands";
}

TEST_F(FollowPathTest, AnActionPlaysItsStateFacesItsDirectionThenTheWalkGoesOn) {
    engine::GameObject* shop = Create("Shop");
    shop->transform().SetPosition({10, 0, 0});
    int waved = 0;
    // Listed in reverse so that the scan order shows. At waypoint 0 all three entries are scanned
    // and the speed ends at 3; at waypoint 1 the scan sets 0.25, then 2, and stops there; at
    // waypoint 2 the first entry matches and leaves 0.25.
    struct Planned {
        int index;
        const char* state;
        float speed;
    } planned[] = {{2, "Idle", 0.25f}, {1, "Wave", 2.0f}, {0, "Idle", 3.0f}};
    for (const Planned& s : planned) {
        CharacterAction a;
        a.waypointIndex = s.index;
        a.animationState = s.state;
        a.animationSpeed = s.speed;
        follow->actions.push_back(std::move(a));
    }
    // Entry 1 of the list is also the one for waypoint 1, so the direction, root motion and
    // listener all belong to the Wave action.
    follow->actions[1].direction = &shop->transform();
    follow->actions[1].isRootMotion = true;
    follow->actions[1].OnAction.AddPersistentListener([&] { ++waved; });

    walker->SetActive(true);
    // Stops as soon as the walker is bound for waypoint 2, while the animator still has the speed
    // set at waypoint 1. Arriving at waypoint 2 would change it to 0.25.
    for (int i = 0; i < 3600 && follow->currentWaypoint() < 2; ++i) Frames(1);
    ASSERT_EQ(follow->currentWaypoint(), 2);
    EXPECT_EQ(waved, 1);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f) << "the scan stopped at the matching action";
    EXPECT_TRUE(animator->applyRootMotion);
    const Vector3 facing = walker->transform().forward();
    // From about (2, 0, 2) the shop lies in direction (8, 0, -2), whose normalised x is 8 / 8.25 =
    // 0.97, inside the tolerance around 1.
    EXPECT_NEAR(facing.x, 1.0f, 0.05f) << "faces the shop";
    WalkToTheEnd();
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->speed, 0.25f);
    EXPECT_EQ(waved, 1);
    EXPECT_NE(std::find(posed.begin(), posed.end(), "Wave"), posed.end());
}

TEST_F(FollowPathTest, AFastWalkerArrivesInsteadOfPacingAroundItsPoint) {
    follow->speed = 45;  // 0.75 m a frame: steps of it would overshoot 2 m by 0.25, over and over
    walker->SetActive(true);
    // The helper gives up after its frame limit, so a walker that kept pacing would fail the check
    // below rather than hang the test.
    WalkToTheEnd();
    EXPECT_EQ(follow->currentWaypoint(), 3);
}

TEST_F(FollowPathTest, NoWaypointsNoMove) {
    follow->waypoints = {};
    walker->SetActive(true);
    Step(1);
    EXPECT_EQ(walker->transform().position(), Vector3());
    EXPECT_FALSE(follow->moving());
}

}  // namespace
