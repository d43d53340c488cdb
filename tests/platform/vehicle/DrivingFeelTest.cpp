// How the truck feels to a driver: it holds its lane with no input, the wheel returns to centre,
// a key tapped at speed steers gently, and the handbrake holds the rig on a slope.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "platform/vehicle/TruckScene.h"  // this folder's fixture

using namespace engine;

namespace {

// Rig() sets truck, and trailer when one is asked for. Heading() reads through truck, so Rig() has
// to run first.
class DrivingFeelTest : public testsupport::TruckScene {
protected:
    // The truck at `at` facing +z tipped up by `slopeDeg`, with a trailer coupled if asked.
    void Rig(bool withTrailer, Vector3 at = {}, float slopeDeg = 0) {
        // A negative turn about x raises the +z end, which is the truck's nose.
        const Quaternion pitch = Quaternion::Euler(-slopeDeg, 0, 0);
        truck = Truck(at);
        truck->transform().SetRotation(pitch);
        if (withTrailer) {
            // Lets the truck settle on its wheels first, because the trailer is placed from where
            // the fifth wheel then is.
            Step(0.5f);
            trailer = Trailer({});
            // The trailer goes 5.5 behind the fifth wheel, measured along the slope by turning the
            // offset with pitch. It starts 0.1 high and gets a second to drop before coupling.
            trailer->transform().SetPositionAndRotation(
                FifthWheel(*truck) + Vector3{0, 0.1f, 0} - pitch * Vector3{0, 0, 5.5f}, pitch);
            Step(1.0f);
            trailer->Couple(*truck);
            // ASSERT macros return from the function they stand in, so Rig() has to return void.
            ASSERT_TRUE(trailer->attached());
        }
        Step(1.0f);
    }
    float Heading() const { return truck->transform().eulerAngles().y; }
    // Maps an angle difference to -180..180, so that crossing north reads as a small turn: from
    // 359.9 to 0.1 is -359.8, which becomes 0.2.
    static float Wrap(float deg) { return std::remainder(deg, 360.0f); }

    VehicleController* truck = nullptr;
    TrailerUnit* trailer = nullptr;
};

struct RigCase {
    std::string name;
    bool trailer;
};
void PrintTo(const RigCase& c, std::ostream* os) { *os << c.name; }

class LaneTest : public DrivingFeelTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(LaneTest, HoldsItsLaneOnAStraightRoadWithNoSteering) {
    const Vector3 start{300, 0, 1000};
    Road(start - Vector3{0, 0, 40}, 1500);
    Rig(GetParam().trailer, start);
    const float heading = Heading();
    float worst = 0;
    // Forty seconds at 60 frames a second. At 60 km/h that is about 667 m, so the 500 m check
    // below leaves room for pulling away.
    for (int i = 0; i < 40 * 60; ++i) {
        HoldSpeed(*truck, 60, 0);
        Frames(1);
        // Tracks the largest sideways drift over the run, so a weave that ends back in the lane
        // still counts.
        worst = std::max(worst, std::fabs(truck->transform().position().x - start.x));
    }
    EXPECT_GT(truck->transform().position().z - start.z, 500.0f);
    EXPECT_LT(worst, 0.2f);
    EXPECT_LT(std::fabs(Wrap(Heading() - heading)), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Rigs, LaneTest, ::testing::Values(RigCase{"Truck", false}, RigCase{"CoupledRig", true}),
                         [](const auto& param) { return param.param.name; });

TEST_F(DrivingFeelTest, WheelReturnsToCentreOnceTheKeyIsLetGo) {
    Rig(false);
    for (int i = 0; i < 5 * 60; ++i) {
        HoldSpeed(*truck, 20, 0);
        Frames(1);
    }
    for (int i = 0; i < 60; ++i) {
        HoldSpeed(*truck, 20, 1);
        Frames(1);
    }
    // Proves the wheel really was turned; otherwise the centring check below could pass without
    // any steering.
    ASSERT_GT(truck->rig()->steeringAngleDeg(), 5.0f);
    for (int i = 0; i < 20; ++i) {  // a third of a second
        HoldSpeed(*truck, 20, 0);
        Frames(1);
    }
    EXPECT_NEAR(truck->rig()->steeringAngleDeg(), 0.0f, 0.01f);
    // Taken after the wheel is centred, so the turn made while steering is not counted.
    const float heading = Heading();
    for (int i = 0; i < 3 * 60; ++i) {
        HoldSpeed(*truck, 20, 0);
        Frames(1);
    }
    EXPECT_LT(std::fabs(Wrap(Heading() - heading)), 1.0f) << "still turning after the wheel came back";
}

// The same quarter-second tap of a steering key: a real turn at walking pace, a lane change's
// worth at motorway speed, never a swerve.
TEST_F(DrivingFeelTest, KeyTappedAtSpeedSteersGently) {
    struct Tap {
        float kmh;
        float minTurnDeg, maxTurnDeg;
    };
    for (const Tap& tap : {Tap{8, 0.5f, 30.0f}, Tap{80, 0.05f, 1.5f}}) {
        SCOPED_TRACE(tap.kmh);
        // Each speed needs a fresh scene inside one test body, so the fixture is cycled by hand.
        // It must end set up, because the framework calls TearDown() once more after the test.
        TearDown();
        SetUp();
        Road({0, 0, -20}, 2000);
        Rig(false);
        // Both taps share one fixture object, so a value left by the first run is cleared before
        // the second.
        speedIntegral = 0;
        // Stops within 0.5 km/h of the target, with a limit of 60 seconds so that a truck that
        // cannot reach it does not loop forever.
        for (int i = 0; i < 60 * 60 && truck->speedKmh() < tap.kmh - 0.5f; ++i) {
            HoldSpeed(*truck, tap.kmh, 0);
            Frames(1);
        }
        const float heading = Heading();
        for (int i = 0; i < 15; ++i) {
            HoldSpeed(*truck, tap.kmh, 1);
            Frames(1);
        }
        // Two seconds without steering let the wheel return and the turn finish before the heading
        // is read.
        for (int i = 0; i < 2 * 60; ++i) {
            HoldSpeed(*truck, tap.kmh, 0);
            Frames(1);
        }
        const float turned = Wrap(Heading() - heading);
        // The difference is signed, so this also fails if the truck turned the wrong way.
        EXPECT_GT(turned, tap.minTurnDeg);
        EXPECT_LT(turned, tap.maxTurnDeg);
        // All wheels still on the ground shows that the tap did not tip the truck.
        EXPECT_EQ(truck->wheelsOnGround(), truck->wheelCount());
    }
}

// Space used as the brake at speed stops the truck in its lane instead of spinning it.
TEST_F(DrivingFeelTest, HandbrakeAtSpeedStopsInAStraightLine) {
    Road({0, 0, -20}, 2000);
    Rig(false);
    for (int i = 0; i < 30 * 60 && truck->speedKmh() < 60; ++i) {
        truck->SetInput(1, 0, 0, false);
        Frames(1);
    }
    // The loop can also end on its time limit, so this confirms there is real speed to stop from.
    ASSERT_GE(truck->speedKmh(), 59.0f);
    const float heading = Heading();
    for (int i = 0; i < 15 * 60; ++i) {
        truck->SetInput(0, 0, 0, true);
        Frames(1);
    }
    EXPECT_LT(std::fabs(truck->speedKmh()), 0.5f);
    EXPECT_LT(std::fabs(Wrap(Heading() - heading)), 3.0f);
    // The truck was placed at x = 0, so its x is the drift out of the lane.
    EXPECT_LT(std::fabs(truck->transform().position().x), 0.5f);
}

class SlopeTest : public DrivingFeelTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(SlopeTest, HandbrakeHoldsTheRigOnATenPercentSlope) {
    // A ten percent slope is rise over run, so the angle is atan(0.1), about 5.7 degrees.
    const float slope = std::atan(0.10f) * Mathf::Rad2Deg;
    GameObject* hill = Create("Hill");
    hill->transform().SetRotation(Quaternion::Euler(-slope, 0, 0));
    // The box is 2 thick and centred 1 below the hill's origin, so its top face passes through
    // that origin and tilts about it.
    Box(hill, {40, 2, 120}, {0, -1, 0});
    truck = nullptr;
    Rig(GetParam().trailer, {0, 1.0f, 0}, slope);
    // Two seconds on the handbrake take up suspension movement, which would otherwise count as
    // creep.
    for (int i = 0; i < 2 * 60; ++i) {
        truck->SetInput(0, 0, 0, true);
        Frames(1);
    }
    const Vector3 parked = truck->transform().position();
    for (int i = 0; i < 10 * 60; ++i) {
        truck->SetInput(0, 0, 0, true);
        Frames(1);
    }
    EXPECT_LT(Vector3::Distance(parked, truck->transform().position()), 0.02f);
    // Let go, it rolls back down.
    for (int i = 0; i < 5 * 60; ++i) {
        truck->SetInput(0, 0, 0, false);
        Frames(1);
    }
    // Downhill is towards -z. Rolling away once released shows that the handbrake was what held
    // the rig, not friction or a stuck body.
    EXPECT_LT(truck->transform().position().z, parked.z - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Rigs, SlopeTest, ::testing::Values(RigCase{"Truck", false}, RigCase{"CoupledRig", true}),
                         [](const auto& param) { return param.param.name; });

}  // namespace
