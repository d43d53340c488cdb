// Coupling on the real truck physics: the truck backs under the trailer until the coupling
// points touch, then the button (or AutoAttach) couples it; uncoupling and separating.
#include <gtest/gtest.h>

#include "core/PrefsStore.h"
#include "jobs/JobsScene.h"  // this folder's fixture
#include "jobs/TriggerFader.h"
#include "platform/ui/EventSystem.h"

namespace {

using engine::Vector3;

// Here the coupling events come from the coordinator itself: the truck is backed with real inputs
// until the points touch, and the button is clicked through the event system. Start must run
// first, then BackUntil, before a click can do anything.
class TrailerCouplingTest : public jobstest::JobsScene {
protected:
    // ReadyAds is left out, so `ads` stays null and BannerShown cannot be used in these tests.
    void Start(bool autoAttach) {
        // The list holds a single job, so 0 is its only index.
        Pluginss::PrefsStore::SetInt("currentJob", 0);
        BuildRunner({StraightJob(1.0f, 100)}, autoAttach);
        Step(1.5f);  // the scene stops the truck a second in; the trailer settles on its legs
    }
    // Also true while coupled, when the same button serves to detach; ButtonLabel tells the two
    // apart.
    bool Offered() const { return button->activeSelf(); }
    bool Click() { return engine::EventSystem::ClickObject(*button); }
    // Forward, away from the trailer.
    void DriveAhead(float seconds) {
        // Counts 60 frames to the second, so 8 seconds are 480 frames, with the input given anew
        // before each.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Vehicle()->SetInput(0.5f, 0, 0, false);
            Frames(1);
        }
        Vehicle()->SetInput(0, 0, 0, true);
    }
};

TEST_F(TrailerCouplingTest, ManualCouplingOffersTheButtonThenCouplesAndUncouples) {
    Start(false);
    EXPECT_FALSE(Offered());
    // Gives up after 15 seconds, or 900 frames, and returns whether the condition was met, so a
    // truck that never gets there fails here.
    ASSERT_TRUE(BackUntil([this] { return Offered(); }));
    EXPECT_EQ(ButtonLabel(), "Attach");
    // Touching only makes the pair a candidate: both are remembered, but nothing is joined and no
    // event is raised until the click.
    EXPECT_EQ(coordinator->Trailer.get(), Trailer());
    EXPECT_EQ(coordinator->Vehicle.get(), Vehicle());
    EXPECT_FALSE(Trailer()->attached());
    EXPECT_EQ(attachedCalls, 0);

    ASSERT_TRUE(Click());
    EXPECT_TRUE(Trailer()->attached());
    EXPECT_EQ(Trailer()->vehicle(), Vehicle());
    EXPECT_EQ(ButtonLabel(), "Detach");
    // The button stays visible after coupling, as it is now the way to uncouple.
    EXPECT_TRUE(Offered());
    EXPECT_EQ(attachedCalls, 1);
    EXPECT_EQ(jobStarted, 1);
    EXPECT_TRUE(manager->TrailerAttached);
    // One frame for the runner to replace the pick-up marker with the arrival marker.
    Frames(1);
    EXPECT_EQ(Marker()->transform().position(), JobsManager::CurrentJob.TrailerPointEnd);

    // The joint draws the kingpin onto the fifth wheel.
    Step(3.0f);
    // fifthWheel is a point in the truck's own space, so it is turned into a world position before
    // the comparison; the two may be 5 cm apart.
    EXPECT_LT(Vector3::Distance(Trailer()->kingpinWorld(), truck->TransformPoint(Vehicle()->fifthWheel)), 0.05f);

    ASSERT_TRUE(Click());
    EXPECT_FALSE(Trailer()->attached());
    EXPECT_FALSE(Offered());
    EXPECT_EQ(ButtonLabel(), "Attach");
    EXPECT_EQ(detachedCalls, 1);
    EXPECT_EQ(attachedCalls, 1);
    EXPECT_FALSE(manager->TrailerAttached);
    EXPECT_TRUE(log->Contains("Trailer Detached"));
    EXPECT_FALSE(coordinator->Trailer);
    // Still overlapping, but the candidate is forgotten: the points must part and touch anew.
    Frames(10);
    EXPECT_FALSE(Offered());
    // Called directly because the button is hidden; without a candidate it must not couple.
    coordinator->AttachDetach();
    EXPECT_FALSE(Trailer()->attached());
}

TEST_F(TrailerCouplingTest, DrivingAwayCoupledKeepsTheButtonAndTowsTheTrailer) {
    Start(false);
    ASSERT_TRUE(BackUntil([this] { return Offered(); }));
    ASSERT_TRUE(Click());
    Step(2.0f);
    // Taken two seconds after the click, so the pull of the joint while it closes up does not
    // count as towing.
    const Vector3 trailerStart = Trailer()->transform().position();
    DriveAhead(8.0f);
    EXPECT_GT(Trailer()->transform().position().z - trailerStart.z, 10.0f);
    EXPECT_TRUE(Trailer()->attached());
    EXPECT_TRUE(Offered());
    EXPECT_EQ(ButtonLabel(), "Detach");
    EXPECT_EQ(detachedCalls, 0);
    // Driving must not drop the coupled trailer from the coordinator, or the button would have
    // nothing to detach.
    EXPECT_EQ(coordinator->Trailer.get(), Trailer());
}

TEST_F(TrailerCouplingTest, PullingAwayBeforeCouplingWithdrawsTheOfferOnce) {
    Start(false);
    ASSERT_TRUE(BackUntil([this] { return Offered(); }));
    DriveAhead(3.0f);  // both points report the parting
    EXPECT_FALSE(Offered());
    EXPECT_EQ(ButtonLabel(), "Attach");
    EXPECT_FALSE(coordinator->Trailer);
    EXPECT_FALSE(coordinator->Vehicle);
    coordinator->AttachDetach();  // no candidate: nothing
    EXPECT_FALSE(Trailer()->attached());
    // Both counters only go up, so a sum of 0 means neither event was raised: withdrawing an offer
    // is not an uncoupling.
    EXPECT_EQ(attachedCalls + detachedCalls, 0);
    // Backing in again offers it again.
    ASSERT_TRUE(BackUntil([this] { return Offered(); }));
}

TEST_F(TrailerCouplingTest, AutoAttachCouplesOnTouchWithoutShowingTheButton) {
    Start(true);
    ASSERT_TRUE(BackUntil([this] { return Trailer()->attached(); }));
    // Exactly one event for the coupling, although no click was made.
    EXPECT_EQ(attachedCalls, 1);
    EXPECT_EQ(jobStarted, 1);
    EXPECT_EQ(ButtonLabel(), "Detach");
    // The label changes with the coupling state even though the button is never shown.
    EXPECT_FALSE(Offered());
}

// Builds truck, trailer and coordinator by hand, without a JobsManager, to show that coupling does
// not depend on one.
TEST_F(TrailerCouplingTest, CouplingWorksWithNoJobRunnerInTheScene) {
    scene().BeginDefer();
    Create("Ground")->AddComponent<engine::GroundPlane>();
    engine::GameObject* truckObject = DrivingSceneTemplates::BuildTruck(scene(), 1);
    truckObject->GetComponent<engine::VehicleController>()->playerInput = false;
    engine::GameObject* trailerObject =
        DrivingSceneTemplates::TrailerPrefab(JobsManager::TrailersTypes::Fridge).InstantiateIn(scene());
    trailerObject->transform().SetPosition({0, 0, -10});
    auto* c = Create("TrailerController")->AddComponent<TrailerController>();
    // No UIButton is assigned here, so the touch itself has to couple.
    c->AutoAttach = true;
    scene().EndDefer();
    Frames(2);
    EXPECT_FALSE(c->manager);
    auto* trailer = trailerObject->GetComponent<engine::TrailerUnit>();
    // The loop of BackUntil written out, since that helper drives the fixture's `truck`, which
    // only BuildRunner sets. The limit is again 900 frames.
    for (int i = 0; i < 15 * 60 && !trailer->attached(); ++i) {
        truckObject->GetComponent<engine::VehicleController>()->SetInput(0, 0.4f, 0, false);
        Frames(1);
    }
    EXPECT_TRUE(trailer->attached());
}

}  // namespace
