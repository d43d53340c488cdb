// The track builder's lap counter: a lap closes once the truck has gone the whole way round on
// the road, and a short cut across the loop gains nothing.
#include <cmath>
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "scenes/TrackBuilderScene.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

class TrackLapCounterTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // A circle of 100 m radius, sampled every 2 degrees; the last sample repeats the first.
        for (int i = 0; i <= 180; ++i) {
            const float a = static_cast<float>(i) * 2 * Mathf::Deg2Rad;
            centre.push_back({{100 * std::sin(a), 0, 100 * std::cos(a)}, {std::cos(a), 0, -std::sin(a)}, 100 * a});
        }
        truck = Create("Truck");
        counter = Create("TrackLaps")->AddComponent<TrackLapCounter>();
        counter->Begin(truck->transform(), centre);
    }
    // Along the loop from `fromDeg` to `toDeg`, a frame every degree, `offset` metres outwards.
    void Drive(float fromDeg, float toDeg, float offset = 0) {
        for (float d = fromDeg; d <= toDeg; d += 1) {
            const float a = d * Mathf::Deg2Rad, r = 100 + offset;
            truck->transform().SetPosition({r * std::sin(a), 0, r * std::cos(a)});
            Frames(1);
        }
    }

    std::vector<SplineSample> centre;
    GameObject* truck = nullptr;
    TrackLapCounter* counter = nullptr;
};

TEST_F(TrackLapCounterTest, ALapClosesOnceTheWholeLoopIsDrivenBesideTheLine) {
    Drive(0, 350, 4);
    EXPECT_EQ(counter->laps(), 0);
    Drive(351, 365, -4);
    EXPECT_EQ(counter->laps(), 1);
    Drive(366, 725);
    EXPECT_EQ(counter->laps(), 2);
}

TEST_F(TrackLapCounterTest, AShortCutAcrossTheMiddleGainsNothing) {
    Drive(0, 90);
    // Straight across the grass to the far side, then on round to the start.
    for (float t = 0; t <= 1; t += 0.01f) {
        truck->transform().SetPosition(Vector3::Lerp({100, 0, 0}, {-100, 0, 0}, t));
        Frames(1);
    }
    Drive(270, 361);
    EXPECT_EQ(counter->laps(), 0);
    Drive(362, 540);  // the half it skipped, driven on the next time round
    EXPECT_EQ(counter->laps(), 1);
}

}  // namespace
