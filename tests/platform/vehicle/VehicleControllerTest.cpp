// The truck: a coupled rig at highway speed, brakes, reverse, fuel, damage, the player vehicle.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TruckScene.h"  // this folder's fixture
#include "platform/vehicle/VehicleInputSettings.h"

using namespace engine;

namespace {

// Both pointers stay null until a test places a truck itself or calls CoupledRig, which fills the
// two. Input given through SetInput stays in force over later frames, so several tests set it once
// and then just step.
class VehicleControllerTest : public testsupport::TruckScene {
protected:
    // A truck with a trailer coupled at its fifth wheel, standing still.
    void CoupledRig() {
        truck = Truck({0, 0, 0});
        // The truck has to settle before FifthWheel is read, because the trailer is placed from
        // that point, 0.1 above it. The next second lets the trailer come to rest before coupling.
        Step(0.5f);
        trailer = Trailer(FifthWheel(*truck) + Vector3{0, 0.1f, 0});
        Step(1.0f);
        trailer->Couple(*truck);
        ASSERT_TRUE(trailer->attached());
        Step(0.5f);
    }
    // Full throttle straight ahead until `kmh`; false if it takes longer than `limit` seconds.
    bool AccelerateTo(float kmh, float limit) {
        // The limit is counted in frames of 1/60 s, so 40 seconds allow 2400 tries. Speed is read
        // after each frame, and the throttle is still down on return.
        for (int i = 0; i < limit * 60; ++i) {
            truck->SetInput(1, 0, 0, false);
            Frames(1);
            if (truck->speedKmh() >= kmh) return true;
        }
        return false;
    }
    // Needed beside the limits below, because std::max(hitchMax, NaN) keeps the old maximum and a
    // broken simulation could pass them unnoticed.
    static bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    VehicleController* truck = nullptr;
    TrailerUnit* trailer = nullptr;
};

TEST_F(VehicleControllerTest, CoupledRigHoldsACourseOfTurnsAtSixtyForTwoMinutes) {
    CoupledRig();
    ASSERT_TRUE(AccelerateTo(60, 40));

    // Long bends both ways, S-bends and full-lock swerves, at a steady 60 km/h.
    struct Leg {
        float steer, seconds;
    };
    // The legs add up to 120 seconds, so the 7200 frames go through the list about once. Positive
    // steer is to the right.
    const std::vector<Leg> course = {{0, 4},     {1, 9},    {0, 3},     {-1, 9},   {0, 2},   {0.6f, 6},
                                     {-0.6f, 6}, {0.6f, 6}, {-0.6f, 6}, {1, 5},    {-1, 5},  {0, 3},
                                     {-1, 12},   {1, 12},   {0, 4},     {0.4f, 8}, {-1, 10}, {0, 10}};
    // `slowest` starts far above any real speed so that the first frame replaces it.
    float hitchMax = 0, tiltMax = 0, slowest = 1e9f, fastest = 0, turned = 0;
    int wheelOffRun = 0, wheelOffRunMax = 0;
    std::size_t leg = 0;
    float legTime = 0;
    float lastHeading = truck->transform().eulerAngles().y;
    const int frames = 120 * 60;
    for (int i = 0; i < frames; ++i) {
        if (legTime >= course[leg].seconds) {
            // The wrap keeps the index valid should the list be made shorter than the run.
            leg = (leg + 1) % course.size();
            legTime = 0;
        }
        legTime += 1.0f / 60.0f;
        HoldSpeed(*truck, 60, course[leg].steer);
        Frames(1);

        ASSERT_TRUE(trailer->attached()) << "frame " << i;
        ASSERT_TRUE(Finite(truck->transform().position()) && Finite(trailer->transform().position())) << "frame " << i;
        ASSERT_TRUE(Finite(truck->GetRigidbody()->velocity()) && Finite(trailer->GetRigidbody()->angularVelocity()));
        hitchMax = std::max(hitchMax, trailer->hitchError());
        tiltMax = std::max({tiltMax, Tilt(truck->transform()), Tilt(trailer->transform())});
        slowest = std::min(slowest, truck->speedKmh());
        fastest = std::max(fastest, truck->speedKmh());
        const bool allDown =
            truck->wheelsOnGround() == truck->wheelCount() && trailer->wheelsOnGround() == trailer->wheelCount();
        // Counts consecutive frames with some wheel of either vehicle in the air, and starts again
        // at zero once all are down. Single hops are tolerated; a run of 15 frames, 0.25 s, is
        // not.
        wheelOffRun = allDown ? 0 : wheelOffRun + 1;
        wheelOffRunMax = std::max(wheelOffRunMax, wheelOffRun);
        const float heading = truck->transform().eulerAngles().y;
        float delta = std::fabs(heading - lastHeading);
        // Headings wrap at 360: going from 359 to 1 gives a difference of 358, and the smaller of
        // 358 and 2 is the real turn. Sizes are added without sign, so left and right bends don't
        // cancel out.
        turned += std::min(delta, 360.0f - delta);
        lastHeading = heading;
    }
    EXPECT_LT(hitchMax, 0.05f);
    EXPECT_LT(tiltMax, 8.0f);       // no flip, hardly any lean
    EXPECT_LT(wheelOffRunMax, 15);  // no wheel off the road for a quarter second
    EXPECT_GT(slowest, 55.0f);
    EXPECT_LT(fastest, 65.0f);
    EXPECT_GT(turned, 720.0f);  // it really went round bends
    EXPECT_FALSE(trailer->legsOnGround());
}

TEST_F(VehicleControllerTest, CoupledRigBrakesFromSixtyInAStraightLine) {
    CoupledRig();
    ASSERT_TRUE(AccelerateTo(60, 40));
    const Vector3 start = truck->transform().position();
    const float heading = truck->transform().eulerAngles().y;
    int frames = 0;
    // Braking ends at 0.5 km/h rather than at zero, since a brake held at a standstill puts the
    // truck into reverse. The frame bound, 20 seconds, ends the loop if the brakes fail to stop
    // the rig.
    while (truck->speedKmh() > 0.5f && frames < 20 * 60) {
        truck->SetInput(0, 1, 0, false);
        Frames(1);
        ++frames;
        ASSERT_LT(trailer->hitchError(), 0.05f);
    }
    const float distance = Vector3::Distance(start, truck->transform().position());
    EXPECT_LT(distance, 45.0f);  // 60 km/h at 4 m/s^2 or better
    // 60 km/h is 16.7 m/s, and stopping from that within 15 m would take about 9.3 m/s^2.
    EXPECT_GT(distance, 15.0f);  // not an impossible wall of friction
    EXPECT_NEAR(truck->transform().eulerAngles().y, heading, 2.0f);
    const float articulation = Vector3::Angle(truck->transform().forward(), trailer->transform().forward());
    EXPECT_LT(articulation, 3.0f);  // no jackknife
}

TEST_F(VehicleControllerTest, BrakeHeldAtAStandstillReversesAndThrottleBrakesIt) {
    truck = Truck({0, 0, 0});
    Step(1.0f);
    for (int i = 0; i < 6 * 60; ++i) {
        truck->SetInput(0, 1, 0, false);
        Frames(1);
    }
    EXPECT_TRUE(truck->reversing());
    // speedKmh is signed: negative while rolling backwards, so the top reverse speed is checked as
    // a lower bound.
    EXPECT_LT(truck->speedKmh(), -10.0f);
    EXPECT_GT(truck->speedKmh(), -16.0f);  // the reverse gear's top speed
    EXPECT_LT(truck->transform().position().z, -5.0f);

    // The accelerator brakes a reversing truck, then drives it forward.
    int framesToStop = 0;
    // The 300-frame bound just ends the loop. The expectation below is stricter: the truck must
    // have stopped within 120 frames, two seconds.
    while (truck->speedKmh() < -0.3f && framesToStop < 300) {
        truck->SetInput(1, 0, 0, false);
        Frames(1);
        ++framesToStop;
    }
    EXPECT_LT(framesToStop, 120);
    // Full throttle is still set from the loop, so these two seconds carry the truck out of
    // reverse and forward.
    Step(2.0f);
    EXPECT_FALSE(truck->reversing());
    EXPECT_GT(truck->speedKmh(), 2.0f);
}

TEST_F(VehicleControllerTest, SteeringRightTurnsRight) {
    truck = Truck({0, 0, 0});
    Step(0.5f);
    for (int i = 0; i < 8 * 60; ++i) {
        truck->SetInput(0.5f, 0, 1, false);
        Frames(1);
    }
    EXPECT_GT(truck->transform().eulerAngles().y, 20.0f);  // heading swung towards +x
    // The truck starts facing +z, which puts +x on its right. The sideways position confirms the
    // direction independently of the wrapping heading angle.
    EXPECT_GT(truck->transform().position().x, 2.0f);
}

TEST_F(VehicleControllerTest, FuelDrainsWithLoadAndAnEmptyTankStopsTheEngine) {
    truck = Truck({0, 0, 0});
    // A tank this small runs dry within the minute that the loop below allows.
    truck->fuelTank.capacity = 2.0f;
    truck->fuelTank.level = 2.0f;
    Step(0.5f);
    ASSERT_TRUE(truck->engineRunning());

    // Idling for a second against a second at full throttle.
    float before = truck->fuelTank.level;
    // Both drains are taken as the drop in level over one second, so `idle` can be compared
    // directly with the per-second idleDrain.
    truck->SetInput(0, 0, 0, false);
    Step(1.0f);
    const float idle = before - truck->fuelTank.level;
    before = truck->fuelTank.level;
    truck->SetInput(1, 0, 0, false);
    Step(1.0f);
    const float full = before - truck->fuelTank.level;
    EXPECT_NEAR(idle, truck->fuelTank.idleDrain, 0.005f);
    EXPECT_GT(full, 5 * idle);

    // Full throttle is still applied from the measurement above, which empties the tank faster
    // than idling would.
    int frames = 0;
    while (truck->engineRunning() && frames++ < 60 * 60) Frames(1);
    EXPECT_FALSE(truck->engineRunning());
    // Compared exactly: the level has to end at zero itself, not a fraction below it after the
    // last drain.
    EXPECT_EQ(truck->fuelTank.level, 0.0f);

    // No drive without the engine: the truck rolls out.
    const float coasting = truck->speedKmh();
    // The throttle is still fully open here, so the loss of speed shows that the stopped engine
    // gives no drive.
    Step(3.0f);
    EXPECT_LT(truck->speedKmh(), coasting);
    truck->StartEngine();
    EXPECT_FALSE(truck->engineRunning());  // nothing to burn

    // Fuel must be in before StartEngine, which has just left the engine off with an empty tank.
    truck->fuelTank.level = truck->fuelTank.capacity;  // a refill
    truck->StartEngine();
    EXPECT_TRUE(truck->engineRunning());
    const float slow = truck->speedKmh();
    // Speed rises again without a new SetInput, as the earlier full throttle still holds.
    Step(2.0f);
    EXPECT_GT(truck->speedKmh(), slow);
}

// A run into a wall at `kmh`: a knock below the damage threshold leaves the truck whole.
struct Knock {
    float kmh;
    bool damaged;
};
// Must stay in Knock's namespace, where GoogleTest finds it by argument-dependent lookup;
// otherwise a failure prints the raw bytes of the struct.
void PrintTo(const Knock& k, std::ostream* out) { *out << k.kmh << " km/h"; }

// The base is already a test fixture, so WithParamInterface adds just the parameter.
class VehicleKnockTest : public VehicleControllerTest, public ::testing::WithParamInterface<Knock> {};

TEST_P(VehicleKnockTest, KnocksDamageTheTruckByTheirStrengthAndRepairClearsIt) {
    const Knock c = GetParam();
    GameObject* wall = Create("Wall");
    wall->transform().SetPosition({0, 2, 40});
    // The wall's near face is at z = 39.5, and the cab reaches 3.2 ahead of the truck's origin
    // (2.05 + 2.3 / 2). Contact therefore comes with the origin near z = 36.3, some 3 m after the
    // run-up ends at 33.
    Box(wall, {10, 4, 1}, {});
    truck = Truck({0, 0, 0});
    float reported = 0;
    // Each report carries the damage added, not the total, so the sum has to match damage().
    truck->OnDamaged.Subscribe([&](float added) { reported += added; });
    Step(0.5f);
    // Run up at the wanted speed, then coast into the wall.
    for (int i = 0; i < 30 * 60 && truck->transform().position().z < 33; ++i) {
        HoldSpeed(*truck, c.kmh, 0);
        Frames(1);
    }
    truck->SetInput(0, 0, 0, false);
    Step(4.0f);
    EXPECT_LT(truck->transform().position().z, 40.0f);  // stopped by the wall
    if (c.damaged) {
        EXPECT_GT(truck->damage(), 5.0f);
        EXPECT_LE(truck->damage(), 100.0f);
    } else {
        // Exactly zero: a knock under the threshold adds nothing, rather than a little.
        EXPECT_EQ(truck->damage(), 0.0f);
    }
    // Must come before Repair, which resets damage() but not the collected sum.
    EXPECT_FLOAT_EQ(reported, truck->damage());
    truck->Repair();
    EXPECT_EQ(truck->damage(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, VehicleKnockTest, ::testing::Values(Knock{4, false}, Knock{30, true}),
                         [](const ::testing::TestParamInfo<Knock>& point) {
                             // Test names may hold letters and digits but no space or slash, so
                             // this gives "4kmh" where PrintTo writes "4 km/h".
                             return std::to_string(static_cast<int>(point.param.kmh)) + "kmh";
                         });

TEST_F(VehicleControllerTest, TruckPutBackOnItsWheelsLandsUprightWithItsTrailer) {
    CoupledRig();
    // The rig is put back while rolling, so the reset has to cope with a moving truck and trailer.
    ASSERT_TRUE(AccelerateTo(20, 20));
    truck->SetInput(0, 0, 0, false);
    // What the game's reset does: keep the heading, level it, lift it 3 units.
    Transform& t = truck->transform();
    const float heading = t.eulerAngles().y;
    // The extra 45 degrees make the trailer swing round with the truck; a plain lift would not
    // show whether its rotation is carried over.
    t.SetRotation(Quaternion::Euler(0, heading + 45.0f, 0));
    t.SetPosition(t.position() + Vector3{0, 3, 0});
    // One frame is too short for a noticeable fall, so the trailer must still be near the full 3
    // units up.
    Frames(1);
    // Turned with the truck, in the same step.
    EXPECT_LT(Vector3::Angle(truck->transform().forward(), trailer->transform().forward()), 1.0f);
    EXPECT_GT(trailer->transform().position().y, 2.5f);
    float hitchMax = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        // Sampled on each frame, so a brief pull on the hitch during the landing counts too, not
        // just the final state.
        hitchMax = std::max(hitchMax, trailer->hitchError());
    }
    EXPECT_TRUE(trailer->attached());
    EXPECT_LT(hitchMax, 0.05f);  // the trailer was carried along, not dragged
    EXPECT_LT(Tilt(truck->transform()), 2.0f);
    EXPECT_LT(Tilt(trailer->transform()), 2.0f);
    EXPECT_EQ(truck->wheelsOnGround(), truck->wheelCount());
    EXPECT_EQ(trailer->wheelsOnGround(), trailer->wheelCount());
    EXPECT_LT(Vector3::Angle(truck->transform().forward(), trailer->transform().forward()), 10.0f);
}

TEST_F(VehicleControllerTest, DrivesOverATriggerPadOnItsWheels) {
    // A flat trigger pad on the road (a marker): the wheel rays start above it and must not take
    // its top for the road, nor lose the road under it.
    GameObject* marker = Create("Marker");
    // Half a unit high and centred at 0.25, the pad reaches from the ground to y = 0.5, and along
    // the road from z = 36 to 44.
    marker->transform().SetPosition({0, 0.25f, 40});
    Box(marker, {8, 0.5f, 8}, {})->isTrigger = true;
    truck = Truck({0, 0, 0});
    Step(1.0f);
    // Read after settling, so the drop onto the tyres is not taken for a change caused by the pad.
    const float rideHeight = truck->transform().position().y;
    int wheelsLost = 0;
    float heightChange = 0;
    for (int i = 0; i < 20 * 60 && truck->transform().position().z < 60; ++i) {
        HoldSpeed(*truck, 30, 0);
        Frames(1);
        // Counts frames with at least one wheel up, not the wheels themselves.
        if (truck->wheelsOnGround() < truck->wheelCount()) ++wheelsLost;
        heightChange = std::max(heightChange, std::fabs(truck->transform().position().y - rideHeight));
    }
    // Proves that the truck crossed the pad; without it the two checks below could pass on a truck
    // that stopped short.
    EXPECT_GT(truck->transform().position().z, 55.0f);
    EXPECT_EQ(wheelsLost, 0);
    EXPECT_LT(heightChange, 0.05f);
}

TEST_F(VehicleControllerTest, ActivePlayerVehicleIsTheLastEnabledPlayerTruck) {
    VehicleController* first = Truck({0, 0, 0});
    VehicleController* second = Truck({10, 0, 0});
    EXPECT_EQ(VehicleController::ActivePlayerVehicle(), second);
    second->gameObject().SetActive(false);
    // Switching off the active truck leaves none: the role does not fall back to `first`, though
    // that one is still enabled.
    EXPECT_EQ(VehicleController::ActivePlayerVehicle(), nullptr);
    first->gameObject().SetActive(false);
    // Enabling is what claims the role. It does so even though the fixture has set playerInput to
    // false on this truck.
    first->gameObject().SetActive(true);
    EXPECT_EQ(VehicleController::ActivePlayerVehicle(), first);
    VehicleController::SetActivePlayerVehicle(nullptr);
    EXPECT_EQ(VehicleController::ActivePlayerVehicle(), nullptr);
}

TEST_F(VehicleControllerTest, PlayerTruckDrivesFromTheSharedControls) {
    truck = Truck({0, 0, 0});
    // Turned on because the fixture switches it off; the truck now takes its input from
    // VehicleInputSettings without any SetInput call.
    truck->playerInput = true;
    VehicleInputSettings::SetControllerType(static_cast<int>(MobileControllerType::SteeringWheel));
    VehicleInputSettings::gasPressed = true;
    VehicleInputSettings::steeringWheel = -1;
    VehicleInputSettings::steerRightPressed = true;  // ignored: not the chosen controls
    Step(3.0f);
    EXPECT_GT(truck->speedKmh(), 5.0f);
    EXPECT_LT(truck->input().steer, -0.9f);
    EXPECT_LT(truck->transform().position().x, 0.0f);  // went left
    // The settings are static and outlive the scene, so a pedal left pressed here would carry over
    // into later tests.
    VehicleInputSettings::ResetControls();
    VehicleInputSettings::SetControllerType(0);
}

TEST(VehicleInputSettings, EachControllerTypeSteersFromItsOwnControl) {
    struct Case {
        int type;
        float expected;
    };
    VehicleInputSettings::ResetControls();
    // All three controls are set at once and to different values, so reading from the wrong one
    // gives a wrong number. The left button alone means full lock, -1.
    VehicleInputSettings::steerLeftPressed = true;
    VehicleInputSettings::tilt = 0.4f;
    VehicleInputSettings::steeringWheel = 0.7f;
    for (const Case c : {Case{0, -1.0f}, Case{1, 0.4f}, Case{2, 0.7f}}) {
        VehicleInputSettings::SetControllerType(c.type);
        EXPECT_FLOAT_EQ(VehicleInputSettings::Read().steer, c.expected) << c.type;
    }
    VehicleInputSettings::SetControllerType(7);  // unknown: unchanged
    // Still the type from the last round of the loop, 2.
    EXPECT_EQ(VehicleInputSettings::mobileController, MobileControllerType::SteeringWheel);
    VehicleInputSettings::ResetControls();
    VehicleInputSettings::SetControllerType(0);
}

}  // namespace
