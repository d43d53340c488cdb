// Trigger volumes: every overlap starts and ends exactly once, on both sides, and only where a
// moving body takes part.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

// Test component that writes down each trigger callback in the order it arrives, with the other
// object's name and the simulation time, so a test can check order and timing as well as counts.
struct Recorder : Component {
    struct Entry {
        bool enter;
        std::string other;
        float time;
    };
    std::vector<Entry> entries;
    int enters() const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](auto& e) { return e.enter; }));
    }
    // Entries hold nothing but enters and exits, so the exits are whatever is left: 2 entries with
    // 1 enter give 1 exit.
    int exits() const { return static_cast<int>(entries.size()) - enters(); }
    void OnTriggerEnter(Collider& other) override { entries.push_back({true, other.gameObject().name, Time::time()}); }
    void OnTriggerExit(Collider& other) override { entries.push_back({false, other.gameObject().name, Time::time()}); }
};

class TriggerTest : public testsupport::HeadlessScene {
protected:
    // Creates an object with a box collider and no Rigidbody, which is what makes it static here.
    // The size is the full edge length: a size of 4 at the origin puts the faces at -2 and 2.
    GameObject* StaticBox(const std::string& name, Vector3 at, Vector3 size, bool trigger) {
        GameObject* go = Create(name);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // A weightless ball coasting along +x.
    GameObject* Ball(const std::string& name, Vector3 at, float speed, bool trigger = false) {
        GameObject* go = Create(name);
        go->transform().SetPosition(at);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = trigger;
        auto* rb = go->AddComponent<Rigidbody>();
        // Without gravity the ball stays on its starting line, so its x is simply the start plus
        // speed times time, and the expected times below can be worked out by hand.
        rb->SetUseGravity(false);
        rb->SetVelocity({speed, 0, 0});
        return go;
    }
};

TEST_F(TriggerTest, BodyPassingThroughABoxEntersAndExitsOnceOnBothSides) {
    GameObject* gate = StaticBox("Gate", {0, 0, 0}, {4, 4, 4}, true);
    auto* gateLog = gate->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {-10, 0, 0}, 5.0f);
    auto* ballLog = ball->AddComponent<Recorder>();

    Step(4.0f);  // 20 m: from 10 m before the gate centre to 10 m past it

    // An assertion rather than an expectation, because the lines below index entries 0 and 1.
    ASSERT_EQ(gateLog->entries.size(), 2u);
    EXPECT_TRUE(gateLog->entries[0].enter);
    EXPECT_EQ(gateLog->entries[0].other, "Ball");
    EXPECT_FALSE(gateLog->entries[1].enter);
    // The ball's surface meets the box face at x = -2.5 (t = 1.5 s) and leaves at x = 2.5 (2.5 s).
    EXPECT_NEAR(gateLog->entries[0].time, 1.5f, 0.1f);
    // At 5 m/s the tolerance of 0.1 s equals half a metre of travel.
    EXPECT_NEAR(gateLog->entries[1].time, 2.5f, 0.1f);
    ASSERT_EQ(ballLog->entries.size(), 2u);
    EXPECT_EQ(ballLog->entries[0].other, "Gate");
    EXPECT_TRUE(ballLog->entries[0].enter);
    EXPECT_FALSE(ballLog->entries[1].enter);
    // The ball went through, not bounced off.
    EXPECT_GT(ball->transform().position().x, 9.0f);
}

TEST_F(TriggerTest, StayingInsideReportsNothingMore) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {10, 10, 10}, true);
    auto* events = zone->AddComponent<Recorder>();
    // The ball starts at the zone's centre and never crosses a face. An overlap that exists from
    // the very first step must still give one enter, and a resting body must not give it again.
    Ball("Ball", {0, 0, 0}, 0.0f);
    Step(3.0f);
    EXPECT_EQ(events->enters(), 1);
    EXPECT_EQ(events->exits(), 0);
}

// One pairing of a zone and a ball that overlap from the start. The enters are counted on the
// zone, whichever of the two is the trigger.
struct Meeting {
    const char* name;
    bool zoneIsTrigger;
    bool ballIsTrigger;
    bool ballMoves;  // false: the ball has no Rigidbody
    int expectedEnters;
};
// A pair reports when at least one side is a trigger and at least one side has a Rigidbody. The
// first three rows meet both conditions; the fourth has a trigger but no body, and the last has a
// body but no trigger.
const Meeting Meetings[] = {
    {"StaticTriggerMovingSolid", true, false, true, 1},
    {"StaticSolidMovingTrigger", false, true, true, 1},
    {"StaticTriggerMovingTrigger", true, true, true, 1},
    {"StaticTriggerStaticSolid", true, false, false, 0},
    {"TwoSolids", false, false, true, 0},
};

// Takes the object builders from TriggerTest and adds only the parameter, since TEST_P needs a
// fixture with the parameter interface.
class TriggerMeetingTest : public TriggerTest, public testing::WithParamInterface<Meeting> {};

TEST_P(TriggerMeetingTest, WhoMeetsWhom) {
    const Meeting& c = GetParam();
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, c.zoneIsTrigger);
    auto* events = zone->AddComponent<Recorder>();
    // Both versions overlap the zone, which spans -1 to 1 on each axis: the sphere has radius 0.5
    // at the centre, the static box spans 0 to 1 in x. The difference is the Rigidbody, not
    // motion, as the ball's speed is 0.
    if (c.ballMoves)
        Ball("Ball", {0, 0, 0}, 0.0f, c.ballIsTrigger);
    else
        StaticBox("Ball", {0.5f, 0, 0}, {1, 1, 1}, c.ballIsTrigger);
    Step(0.5f);
    EXPECT_EQ(events->enters(), c.expectedEnters);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerMeetingTest, testing::ValuesIn(Meetings),
                         [](const testing::TestParamInfo<Meeting>& meeting) {
                             // Uses the row's name as the test suffix. GoogleTest requires these
                             // to be unique and made of letters, digits or underscores.
                             return std::string(meeting.param.name);
                         });

TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    GameObject* truck = Create("Truck");
    auto* rb = truck->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* truckLog = truck->AddComponent<Recorder>();
    truck->AddComponent<BoxCollider>();  // the chassis
    GameObject* hitch = Create("Hitch", &truck->transform());
    // The hitch has no Rigidbody of its own and moves with the truck's. Its offset puts it right
    // on the point's centre at z = -3, so the two overlap without anything moving.
    hitch->transform().SetLocalPosition({0, 0, -3});
    auto* hitchTrigger = hitch->AddComponent<BoxCollider>();
    hitchTrigger->isTrigger = true;
    auto* hitchLog = hitch->AddComponent<Recorder>();

    GameObject* point = StaticBox("Point", {0, 0, -3}, {1, 1, 1}, true);
    auto* pointLog = point->AddComponent<Recorder>();
    Step(0.2f);

    // Exactly one enter also means that the chassis does not touch the point; otherwise the point
    // would hear of a second collider.
    ASSERT_EQ(pointLog->enters(), 1);
    // The reported object is the one that carries the collider, not the one that carries the body,
    // so the name is "Hitch" and not "Truck".
    EXPECT_EQ(pointLog->entries[0].other, "Hitch");
    EXPECT_EQ(hitchLog->enters(), 1);
    EXPECT_EQ(hitchLog->entries[0].other, "Point");
    // The body's object hears its child's overlap, once, and not its own trigger's overlap
    // with its own chassis.
    ASSERT_EQ(truckLog->enters(), 1);
    EXPECT_EQ(truckLog->entries[0].other, "Point");
}

TEST_F(TriggerTest, TriggerMovesWithItsBody) {
    GameObject* gate = StaticBox("Gate", {20, 0, 0}, {2, 2, 2}, true);
    auto* events = gate->AddComponent<Recorder>();
    GameObject* car = Ball("Car", {0, 0, 0}, 10.0f);
    GameObject* sensor = Create("Sensor", &car->transform());
    sensor->transform().SetLocalPosition({0, 0, 5});  // beside the car, level with the gate only at x = 20
    sensor->AddComponent<SphereCollider>()->isTrigger = true;
    // Moved before the first step, so the simulation only meets the gate here. It now spans z = 4
    // to 6, while the car's own sphere of radius 0.5 runs along z = 0 and misses it; only the
    // sensor can set it off.
    gate->transform().SetPosition({20, 0, 5});
    // 3 s at 10 m/s carries the sensor from x = 0 to x = 30. It is level with the gate's centre
    // after 2 s and well past it at the end, so both the enter and the exit fall within the run.
    Step(3.0f);
    EXPECT_EQ(events->enters(), 1);
    EXPECT_EQ(events->exits(), 1);
    ASSERT_FALSE(events->entries.empty());
    EXPECT_EQ(events->entries[0].other, "Sensor");
}

TEST_F(TriggerTest, DisabledColliderEndsSilentlyAndEntersAnewWhenEnabled) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {10, 10, 10}, true);
    auto* events = zone->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.0f);
    Step(0.2f);
    ASSERT_EQ(events->enters(), 1);

    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    Step(0.2f);
    // Disabling a collider drops the overlap without an exit, so enters and exits need not pair
    // up. Code that counts occupants from these callbacks has to allow for it.
    EXPECT_EQ(events->exits(), 0);
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    Step(0.2f);
    EXPECT_EQ(events->enters(), 2);
    EXPECT_EQ(events->exits(), 0);
}

TEST_F(TriggerTest, CallbackThatDeactivatesItsOwnObjectIsSafe) {
    struct OneShot : Component {
        int fired = 0;
        void OnTriggerEnter(Collider&) override {
            ++fired;
            // Switches off the receiver while the enters of this step are still being handed out,
            // which is the case under test.
            gameObject().SetActive(false);
        }
    };
    GameObject* finish = StaticBox("Finish", {0, 0, 0}, {2, 2, 2}, true);
    auto* shot = finish->AddComponent<OneShot>();
    // The balls span x = -0.7 to 0.3 and -0.3 to 0.7, both inside the finish box from the start.
    // They also overlap each other, but both are solid, so that gives no trigger callback.
    Ball("First", {-0.2f, 0, 0}, 0.0f);
    Ball("Second", {0.2f, 0, 0}, 0.0f);
    Step(0.5f);
    // Both balls began to overlap in the same step; the second enter reaches an inactive object.
    EXPECT_EQ(shot->fired, 1);
    EXPECT_FALSE(finish->activeSelf());
}

TEST_F(TriggerTest, StaticTriggerMovedByCodeIsFollowed) {
    GameObject* marker = StaticBox("Marker", {100, 0, 0}, {2, 2, 2}, true);
    auto* events = marker->AddComponent<Recorder>();
    Ball("Truck", {0, 0, 0}, 0.0f);
    Step(0.2f);
    EXPECT_EQ(events->enters(), 0);
    // Neither object has any velocity, so the new overlap comes from the transform write alone.
    // The marker has no body; the truck's Rigidbody makes the pair count.
    marker->transform().SetPosition({0, 0, 0});
    Step(0.2f);
    EXPECT_EQ(events->enters(), 1);

    // Moving only a parent moves the static child too.
    GameObject* holder = Create("Holder");
    GameObject* pad = StaticBox("Pad", {200, 0, 0}, {2, 2, 2}, true);
    pad->transform().SetParent(&holder->transform());
    auto* padEvents = pad->AddComponent<Recorder>();
    Step(0.2f);
    EXPECT_EQ(padEvents->enters(), 0);
    // The pad sits 200 from its holder, so moving the holder to -200 brings the pad to x = 0, onto
    // the truck.
    holder->transform().SetPosition({-200, 0, 0});
    Step(0.2f);
    EXPECT_EQ(padEvents->enters(), 1);

    // Handed to another parent, the pad follows that one: moving the new parent takes it away.
    GameObject* carrier = Create("Carrier");
    pad->transform().SetParent(&carrier->transform());
    Step(0.2f);
    // The holder is still at -200, so the pad's offset from it is 200. No exit here shows that
    // changing parents keeps the world position: keeping the offset instead would have thrown the
    // pad to x = 200 and ended the overlap.
    EXPECT_EQ(padEvents->exits(), 0);
    carrier->transform().SetPosition({50, 0, 0});
    Step(0.2f);
    EXPECT_EQ(padEvents->exits(), 1);
    holder->transform().SetPosition({0, 0, 0});  // the old parent no longer carries it
    Step(0.2f);
    EXPECT_EQ(padEvents->enters(), 1);
}

}  // namespace
