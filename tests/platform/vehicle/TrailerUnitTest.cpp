// The trailer: standing on its legs, coupling by backing under it, uncoupling and its callbacks.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TruckScene.h"  // this folder's fixture
#include "platform/vehicle/Waypoints.h"

using namespace engine;

namespace {

class TrailerUnitTest : public testsupport::TruckScene {};

TEST_F(TrailerUnitTest, DroppedTrailerStandsStillOnItsLegs) {
    // As the training drop does it: two units above the road.
    TrailerUnit* trailer = Trailer({0, 3.4f, 0});
    Step(4.0f);
    EXPECT_TRUE(trailer->legsOnGround());
    EXPECT_EQ(trailer->wheelsOnGround(), trailer->wheelCount());
    EXPECT_LT(Tilt(trailer->transform()), 1.5f);
    const Vector3 rest = trailer->transform().position();
    Step(5.0f);
    EXPECT_LT(Vector3::Distance(rest, trailer->transform().position()), 0.01f);
    // The kingpin stands high enough for a truck's fifth wheel to slide under it.
    EXPECT_GT(trailer->kingpinWorld().y, 1.25f);
    EXPECT_LT(trailer->kingpinWorld().y, 1.5f);
}

// A trigger at the trailer's kingpin that couples the first truck whose coupling point enters,
// the way the game's coupling points and AutoAttach do.
struct AutoCoupler : Component {
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().name != "TruckCoupling") return;
        auto* truck = other.gameObject().GetComponentInParent<VehicleController>();
        auto* trailer = gameObject().GetComponentInParent<TrailerUnit>();
        if (truck && trailer && !trailer->attached()) trailer->Couple(*truck);
        ++enters;
    }
    int enters = 0;
};

TEST_F(TrailerUnitTest, TruckBacksUnderTheTrailerCouplesAndTowsIt) {
    TrailerUnit* trailer = Trailer({0, 0.1f, 0});
    GameObject* pin = Create("TrailerCoupling", &trailer->transform());
    pin->transform().SetLocalPosition(trailer->kingpin);
    Box(pin, {0.6f, 0.6f, 0.6f}, {})->isTrigger = true;
    auto* coupler = pin->AddComponent<AutoCoupler>();

    // The truck stands ahead with its back to the trailer's nose and a little off line.
    VehicleController* truck = Truck({0.3f, 0, 9.0f});
    GameObject* plate = Create("TruckCoupling", &truck->transform());
    plate->transform().SetLocalPosition(truck->fifthWheel);
    Box(plate, {0.6f, 0.6f, 0.6f}, {})->isTrigger = true;
    Step(1.5f);
    const Vector3 trailerRest = trailer->transform().position();

    for (int i = 0; i < 20 * 60 && !trailer->attached(); ++i) {
        truck->SetInput(0, 0.5f, 0, false);
        Frames(1);
    }
    ASSERT_TRUE(trailer->attached());
    EXPECT_EQ(trailer->vehicle(), truck);
    EXPECT_EQ(truck->trailer(), trailer);
    EXPECT_EQ(coupler->enters, 1);
    // The truck slid under the deck without shoving the trailer about.
    EXPECT_LT(Vector3::Distance(trailerRest, trailer->transform().position()), 0.2f);

    truck->SetInput(0, 0, 0, true);
    Step(2.0f);
    EXPECT_LT(trailer->hitchError(), 0.01f);
    EXPECT_LT(Vector3::Distance(trailer->kingpinWorld(), FifthWheel(*truck)), 0.03f);  // seated
    EXPECT_FALSE(trailer->legsOnGround());

    for (int i = 0; i < 10 * 60; ++i) {
        truck->SetInput(0.6f, 0, 0, false);
        Frames(1);
    }
    EXPECT_GT(trailer->transform().position().z, trailerRest.z + 20.0f);
    EXPECT_LT(trailer->hitchError(), 0.01f);
    EXPECT_EQ(trailer->wheelsOnGround(), trailer->wheelCount());
}

TEST_F(TrailerUnitTest, UncouplingCallsTheDetachedCallbacksLast) {
    VehicleController* truck = Truck({0, 0, 0});
    Step(0.5f);
    TrailerUnit* trailer = Trailer(FifthWheel(*truck) + Vector3{0, 0.1f, 0});
    Step(1.0f);

    std::vector<std::string> calls;
    SubscriptionToken once = 0;
    once = trailer->AddOnDetached([&] {
        // Already fully uncoupled when told.
        calls.push_back(std::string("once:") + (trailer->attached() ? "attached" : "free") +
                        (truck->trailer() ? ":truck-has-it" : ":truck-free"));
        trailer->RemoveOnDetached(once);  // as the coupling coordinator does
    });
    trailer->AddOnDetached([&] { calls.push_back("always"); });

    trailer->Uncouple();  // not coupled: no uncoupling, no callbacks
    EXPECT_TRUE(calls.empty());

    trailer->Couple(*truck);
    ASSERT_TRUE(trailer->attached());
    trailer->Couple(*truck);  // again: nothing changes
    trailer->Uncouple();
    EXPECT_EQ(calls, (std::vector<std::string>{"once:free:truck-free", "always"}));

    trailer->Couple(*truck);
    trailer->Uncouple();
    EXPECT_EQ(calls, (std::vector<std::string>{"once:free:truck-free", "always", "always"}));
}

TEST_F(TrailerUnitTest, CallbackOfADestroyedOwnerIsSkipped) {
    VehicleController* truck = Truck({0, 0, 0});
    Step(0.5f);
    TrailerUnit* trailer = Trailer(FifthWheel(*truck) + Vector3{0, 0.1f, 0});
    GameObject* coordinator = Create("Coordinator");
    auto* owner = coordinator->AddComponent<Waypoints>();  // any component will do
    int calls = 0;
    trailer->AddOnDetached(*owner, [&] { ++calls; });
    Step(0.5f);
    trailer->Couple(*truck);
    trailer->Uncouple();
    EXPECT_EQ(calls, 1);
    Destroy(coordinator);
    Step(0.1f);
    trailer->Couple(*truck);
    trailer->Uncouple();
    EXPECT_EQ(calls, 1);
}

TEST_F(TrailerUnitTest, UncoupledTrailerStaysWhenTheTruckDrivesOff) {
    VehicleController* truck = Truck({0, 0, 0});
    Step(0.5f);
    TrailerUnit* trailer = Trailer(FifthWheel(*truck) + Vector3{0, 0.1f, 0});
    Step(1.0f);
    trailer->Couple(*truck);
    Step(1.0f);
    trailer->Uncouple();
    const Vector3 left = trailer->transform().position();
    for (int i = 0; i < 6 * 60; ++i) {
        truck->SetInput(0.7f, 0, 0, false);
        Frames(1);
    }
    Step(2.0f);
    EXPECT_GT(truck->transform().position().z, 15.0f);
    EXPECT_LT(Vector3::Distance(left, trailer->transform().position()), 0.1f);
    EXPECT_TRUE(trailer->legsOnGround());
    EXPECT_LT(Tilt(trailer->transform()), 1.5f);
}

TEST_F(TrailerUnitTest, TruckGoingAwayUncouplesItsTrailer) {
    VehicleController* truck = Truck({0, 0, 0});
    Step(0.5f);
    TrailerUnit* trailer = Trailer(FifthWheel(*truck) + Vector3{0, 0.1f, 0});
    Step(1.0f);
    int detached = 0;
    trailer->AddOnDetached([&] { ++detached; });
    trailer->Couple(*truck);

    // Coupling another trailer releases the first.
    TrailerUnit* other = Trailer({30, 1.4f, 0});
    Step(0.5f);
    other->Couple(*truck);
    EXPECT_FALSE(trailer->attached());
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(truck->trailer(), other);

    int otherDetached = 0;
    other->AddOnDetached([&] { ++otherDetached; });
    truck->gameObject().SetActive(false);
    EXPECT_FALSE(other->attached());
    EXPECT_EQ(otherDetached, 1);
    Step(1.0f);  // and the world steps on without the truck
    EXPECT_TRUE(other->legsOnGround());
}

}  // namespace
