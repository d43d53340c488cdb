// Pause holds the real truck and trailer still, Reset truck stands a tipped truck up, and the
// actions show the ads they should.
#include <cmath>
#include <gtest/gtest.h>

#include "core/PrefsStore.h"
#include "driving/GamePlayManager.h"
#include "jobs/JobsScene.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class GamePlayManagerTest : public jobstest::JobsScene {
protected:
    void StartJob() {
        ReadyAds();
        // The job is chosen through the store, so the entry has to be there before the runner is
        // built.
        Pluginss::PrefsStore::SetInt("currentJob", 0);
        BuildRunner({StraightJob(1, 100, 400)}, true);
        game = Create("GamePlayManager")->AddComponent<GamePlayManager>();
        Step(1.6f);
    }
    // Along the ground: while held, the suspension still works against gravity.
    static float GroundSpeed(engine::Rigidbody* body) {
        const Vector3 v = body->velocity();
        return std::hypot(v.x, v.z);
    }
    GamePlayManager* game = nullptr;
};

TEST_F(GamePlayManagerTest, PauseStopsTheTruckAndTrailerAtOnceAndHoldsThemUntilResume) {
    StartJob();
    // The trailer must be coupled first, since the pause has to stop two bodies and not just the
    // truck.
    ASSERT_TRUE(BackUntil([this] { return Trailer()->attached(); }));
    // Full throttle for at most 720 frames, ended early at 25 km/h. The assertion after the loop
    // catches a truck that never got that fast.
    for (int i = 0; i < 60 * 12 && Vehicle()->speedKmh() < 25; ++i) {
        Vehicle()->SetInput(1, 0, 0, false);
        Frames(1);
    }
    ASSERT_GE(Vehicle()->speedKmh(), 25);
    Vehicle()->SetInput(0, 0, 0, false);
    // The banner is hidden first, so that seeing it after Pause is Pause's own doing.
    ads->HideBanner();

    game->Pause();
    EXPECT_TRUE(BannerShown());
    // The throttle is already released, but rolling out from 25 km/h, about 7 m/s, would take far
    // longer than 0.15 seconds. Only an active hold passes this.
    Step(0.15f);
    EXPECT_LT(GroundSpeed(Vehicle()->GetRigidbody()), 0.05f);
    EXPECT_LT(GroundSpeed(Trailer()->GetRigidbody()), 0.05f);
    const Vector3 truckAt = truck->position(), trailerAt = Trailer()->transform().position();
    // The positions are taken after the stop, so these five seconds show slow creeping and not the
    // braking distance.
    Step(5);
    EXPECT_LT(Vector3::Distance(truck->position(), truckAt), 0.05f);
    EXPECT_LT(Vector3::Distance(Trailer()->transform().position(), trailerAt), 0.05f);

    game->Resume();
    EXPECT_FALSE(game->isPaused);
    // Throttle is given again on each frame, as a leftover hold would keep the truck below 3 km/h.
    for (int i = 0; i < 120; ++i) {
        Vehicle()->SetInput(1, 0, 0, false);
        Frames(1);
    }
    EXPECT_GT(Vehicle()->speedKmh(), 3);
}

TEST_F(GamePlayManagerTest, ResetTruckStandsItUprightThreeUnitsHigherKeepingItsHeading) {
    StartJob();
    // On its side, facing north-east (+z north, +x east).
    const Vector3 at = truck->position() + Vector3{0, 1.5f, 0};
    // The right-hand factor acts first: the truck is rolled by 90 degrees about its own length and
    // then turned to heading 45. The extra 1.5 units give its side room above the ground.
    truck->SetPositionAndRotation(at, Quaternion::Euler(0, 45, 0) * Quaternion::Euler(0, 0, 90));
    Frames(1);
    // The position is read after the frame, because the truck may move in it and the reset lifts
    // it from where it is then.
    const Vector3 before = truck->position();
    game->ResetVehicle();
    EXPECT_NEAR(truck->up().y, 1, 1e-4f);
    // Heading 45 has a forward of (0.707, 0, 0.707), so the roll is gone and the heading is kept.
    EXPECT_NEAR(truck->forward().x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(truck->forward().z, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(truck->position().y, before.y + 3, 1e-4f);
    EXPECT_NEAR(truck->position().x, before.x, 1e-4f);
    // It lands on its wheels and stays there.
    Step(4);
    EXPECT_GT(truck->up().y, 0.95f);
    EXPECT_EQ(Vehicle()->wheelsOnGround(), Vehicle()->wheelCount());
}

TEST_F(GamePlayManagerTest, ResumeShowsTheLoadedInterstitialAndPauseOnlyTheBanner) {
    StartJob();
    log->Clear();
    // The ad has to be loaded before the pause. Otherwise its absence after Pause would prove
    // nothing.
    ASSERT_TRUE(FramesUntil([this] { return ads->InterstitialLoaded(); }));
    game->Pause();
    Frames(1);
    EXPECT_FALSE(InterstitialShown());
    game->Resume();
    Frames(1);
    EXPECT_TRUE(InterstitialShown());
}

}  // namespace
