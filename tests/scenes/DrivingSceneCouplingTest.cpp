// The driving scene's coupling aids as built: the saved auto attach choice reaches the coupling
// coordinator, and the reversing guide reads out the way to the kingpin until the trailer couples.
#include <gtest/gtest.h>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "jobs/JobsManager.h"
#include "jobs/ReversingGuide.h"
#include "jobs/TrailerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingScene.h"
#include "shell/SceneHandOff.h"
#include "support/HeadlessScene.h"

namespace {

using Pluginss::PrefsStore;

class DrivingSceneCouplingTest : public testsupport::HeadlessScene {
protected:
    void Load() {
        engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
        engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(3);
    }
};

TEST_F(DrivingSceneCouplingTest, AutoAttachComesFromTheSettings) {
    struct Case {
        int stored;  // -1: never set
        bool expected;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        if (c.stored >= 0) PrefsStore::SetBool(Pluginss::PrefKeysManager::ST_AUTO_ATTACH_KEY, c.stored == 1);
        Load();
        auto* coordinator = engine::FindObjectOfType<TrailerController>();
        ASSERT_NE(coordinator, nullptr);
        EXPECT_EQ(coordinator->AutoAttach, c.expected);
    }
}

TEST_F(DrivingSceneCouplingTest, GuideReadsOutTheKingpinUntilTheTrailerCouples) {
    PrefsStore::SetInt(CurrentJobKey, 0);
    Load();
    Step(1.5f);
    auto* guide = engine::FindObjectOfType<ReversingGuide>();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->Panel && guide->Label && guide->Line);
    EXPECT_TRUE(guide->Panel->activeInHierarchy());
    EXPECT_TRUE(guide->Line->gameObject().activeInHierarchy());
    // Job 0 puts the truck straight ahead of its trailer, a few metres from the kingpin.
    EXPECT_GT(guide->reading().distance, 2.0f);
    EXPECT_LT(guide->reading().distance, 5.0f);
    EXPECT_NEAR(guide->reading().angle, 0.0f, 1.0f);
    EXPECT_NEAR(guide->reading().offLine, 0.0f, 0.1f);
    EXPECT_EQ(guide->Label->text.rfind("Kingpin ", 0), 0u) << guide->Label->text;

    auto* manager = engine::FindObjectOfType<JobsManager>();
    manager->trailerController()->Couple(*manager->TruckController());
    Frames(2);
    EXPECT_FALSE(guide->Panel->activeInHierarchy());
    EXPECT_FALSE(guide->Line->gameObject().activeInHierarchy());
}

}  // namespace
