// The coupling zone as a driver meets it: backing under the kingpin offers the coupling once,
// and the offer holds while the truck stands there, however the driver stopped.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "core/PrefsStore.h"
#include "jobs/CouplingZone.h"
#include "jobs/JobsScene.h"  // this folder's fixture

namespace {

using engine::Vector3;

struct Approach {
    std::string name;
    float reverseKmh;  // held until the button shows
    bool handbrake;    // then the handbrake, or the pedals released (it rolls into the trailer's nose)
    JobsManager::TrailersTypes trailer;
};

void PrintTo(const Approach& c, std::ostream* os) { *os << c.name; }

class CouplingZoneTest : public jobstest::JobsScene, public ::testing::WithParamInterface<Approach> {
protected:
    bool Offered() const { return button->activeSelf(); }
    void Frame(float throttle, float brake, bool handbrake) {
        Vehicle()->SetInput(throttle, brake, 0, handbrake);
        Frames(1);
        if (Offered() != offeredBefore) ++offerChanges;
        offeredBefore = Offered();
    }
    bool offeredBefore = false;
    int offerChanges = 0;
};

TEST_P(CouplingZoneTest, BackingUnderTheKingpinOffersOnceAndTheOfferHoldsAtRest) {
    const Approach& a = GetParam();
    JobObject job = StraightJob(1.0f, 100);
    job.trailerType = a.trailer;
    Pluginss::PrefsStore::SetInt("currentJob", 0);
    BuildRunner({job});
    Step(1.5f);
    // Backing is the brake pedal held at a standstill; the driver eases off above the pace.
    for (int i = 0; i < 20 * 60 && !Offered(); ++i)
        Frame(0, -Vehicle()->speedKmh() < a.reverseKmh ? 1.0f : 0.0f, false);
    ASSERT_TRUE(Offered());
    for (int i = 0; i < 5 * 60; ++i) Frame(0, 0, a.handbrake);
    ASSERT_LT(std::fabs(Vehicle()->speedKmh()), 0.1f);

    const Vector3 plate = truck->TransformPoint(Vehicle()->fifthWheel);
    float drift = 0;
    for (int i = 0; i < 10 * 60; ++i) {
        Frame(0, 0, a.handbrake);
        drift = std::max(drift, Vector3::Distance(plate, truck->TransformPoint(Vehicle()->fifthWheel)));
    }
    EXPECT_TRUE(Offered());
    EXPECT_EQ(offerChanges, 1);
    EXPECT_LT(drift, 0.001f);
    // And it couples from there.
    coordinator->AttachDetach();
    Step(5.0f);
    EXPECT_TRUE(Trailer()->attached());
    EXPECT_LT(Trailer()->hitchError(), 0.05f);
}

using T = JobsManager::TrailersTypes;
INSTANTIATE_TEST_SUITE_P(Drivers, CouplingZoneTest,
                         ::testing::Values(Approach{"WalkingPaceThenHandbrake", 5, true, T::Logs},
                                           Approach{"WalkingPaceThenHandbrakeFridge", 5, true, T::Fridge},
                                           Approach{"WalkingPaceThenHandbrakeTanker", 5, true, T::OilTank},
                                           Approach{"FullReverseThenHandbrake", 15, true, T::ContainerLifter},
                                           Approach{"FullReverseThenRollingIntoTheNose", 15, false, T::VehiclesLifter}),
                         [](const auto& param) { return param.param.name; });

}  // namespace

namespace {

// Dropped anywhere on the road, the trailer keeps a zone: drawn while it stands uncoupled, and
// backing under it again offers the coupling again.
class CouplingZoneAfterDetachTest : public jobstest::JobsScene {};

TEST_F(CouplingZoneAfterDetachTest, ZoneComesBackWhereverTheTrailerIsDetached) {
    Pluginss::PrefsStore::SetInt("currentJob", 0);
    BuildRunner({StraightJob(1.0f, 100, 400.0f)});
    Step(1.5f);
    auto* zone = Trailer()->GetComponent<CouplingZone>();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->Pad);
    EXPECT_TRUE(zone->Pad->activeSelf());
    ASSERT_TRUE(BackUntil([this] { return button->activeSelf(); }));
    coordinator->AttachDetach();
    ASSERT_TRUE(Trailer()->attached());
    Step(3.0f);
    EXPECT_FALSE(zone->Pad->activeSelf());

    auto drive = [this](float throttle, float brake, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Vehicle()->SetInput(throttle, brake, 0, false);
            Frames(1);
        }
        Vehicle()->SetInput(0, 0, 0, true);
        Step(2.0f);
    };
    drive(0.5f, 0, 12.0f);  // out on the road with the trailer
    const engine::Vector3 dropped = Trailer()->kingpinWorld();
    ASSERT_GT(dropped.z, 30.0f);
    coordinator->AttachDetach();
    ASSERT_FALSE(Trailer()->attached());
    Frames(1);
    EXPECT_TRUE(zone->Pad->activeSelf());
    EXPECT_LT(engine::Vector3::Distance(zone->kingpinWorld(), dropped), 0.3f);

    drive(0.4f, 0, 3.0f);  // pull away until the points part
    EXPECT_FALSE(button->activeSelf());
    ASSERT_TRUE(BackUntil([this] { return button->activeSelf(); }));
    coordinator->AttachDetach();
    EXPECT_TRUE(Trailer()->attached());
    EXPECT_EQ(attachedCalls, 2);
    EXPECT_EQ(jobStarted, 1);
}

}  // namespace
