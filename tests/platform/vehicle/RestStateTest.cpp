// A rig at rest is at rest: parked on a road the coupling points must not wander, whatever
// brake holds it, or a coupling trigger at the kingpin flickers in and out (and a coupled rig
// must not creep off on its own).
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "platform/vehicle/TruckScene.h"  // this folder's fixture

using namespace engine;

namespace {

struct RestCase {
    std::string name;
    bool handbrake;
    bool trailerStandingBehind;  // uncoupled, its kingpin just behind the fifth wheel
    bool coupled = false;        // ... or coupled
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class RestStateTest : public testsupport::TruckScene, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestStateTest, ParkedCouplingPointsMoveLessThanAMillimetreInTenSeconds) {
    const RestCase& c = GetParam();
    // Far along a long slab, as the job's start poses are: where a ray meets a big box badly.
    const Vector3 at{300, 0, 1000};
    Road(at - Vector3{0, 0, 500});
    VehicleController* truck = Truck(at);
    TrailerUnit* trailer = c.trailerStandingBehind ? Trailer(at + Vector3{0, 0.05f, -3.2f}) : nullptr;
    if (c.coupled) {
        trailer->transform().SetPosition(at + Vector3{0, 0.1f, -2.1f - 5.5f});
        Step(1.0f);
        trailer->Couple(*truck);
        ASSERT_TRUE(trailer->attached());
    }
    truck->SetInput(0, 0, 0, c.handbrake);
    Step(3.0f);  // dropped onto its wheels: let it settle
    const Vector3 plate = FifthWheel(*truck);
    const Vector3 pin = trailer ? trailer->kingpinWorld() : Vector3{};
    float plateDrift = 0, pinDrift = 0;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        plateDrift = std::max(plateDrift, Vector3::Distance(plate, FifthWheel(*truck)));
        if (trailer) pinDrift = std::max(pinDrift, Vector3::Distance(pin, trailer->kingpinWorld()));
    }
    EXPECT_LT(plateDrift, 0.001f);
    EXPECT_LT(pinDrift, 0.001f);
    EXPECT_EQ(truck->wheelsOnGround(), truck->wheelCount());
}

INSTANTIATE_TEST_SUITE_P(
    Rigs, RestStateTest,
    ::testing::Values(RestCase{"TruckRolling", false, false}, RestCase{"TruckOnHandbrake", true, false},
                      RestCase{"TrailerBehindRolling", false, true}, RestCase{"TrailerBehindOnHandbrake", true, true},
                      RestCase{"CoupledRolling", false, true, true}, RestCase{"CoupledOnHandbrake", true, true, true}),
    [](const auto& param) { return param.param.name; });

}  // namespace
