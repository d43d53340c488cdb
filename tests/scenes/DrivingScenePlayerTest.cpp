// The wallet on the driving HUD: a delivery's pay counts up on it while the level bar fills.
#include <gtest/gtest.h>

#include "core/AssetsManagers.h"
#include "core/PrefsStore.h"
#include "core/StatsManager.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/AssetsUi.h"
#include "scenes/DrivingScene.h"
#include "shell/SceneHandOff.h"
#include "support/HeadlessScene.h"

namespace {

// Follows one delivery from the job runner to the wallet display. Hud finds the canvas by name and
// Text reads a label by its path below it, so both depend on the scene having been loaded first.
// The money is stored at once while the label counts up over time, so the test checks the stored
// balance straight away, the label half way, and both label and level bar at the end.
class DrivingScenePlayerTest : public testsupport::HeadlessScene {
protected:
    engine::Transform* Hud() {
        engine::Transform* found = nullptr;
        engine::Engine::Get().ForEachLoadedObject(
            [&](engine::GameObject& go) {
                if (!found && go.name == "PlayerHudCanvas") found = &go.transform();
            },
            false);
        return found;
    }
    std::string Text(const char* path) {
        engine::Transform* t = Hud()->Find(path);
        return t ? t->gameObject().GetComponent<engine::Text>()->text : "<none>";
    }
};

TEST_F(DrivingScenePlayerTest, DeliveryPayCountsUpOnTheWalletAndTheLevelBarFills) {
    Pluginss::PrefsStore::SetInt(CurrentJobKey, 0);
    engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
    engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
    Frames(3);
    auto* manager = engine::FindObjectOfType<JobsManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(Text("WalletBar/Bar/MoneyText"), "$0") << "the driving scene seeds no starting Money";
    EXPECT_EQ(Text("WalletBar/Bar/LevelBadge/LevelText"), "1");

    // The trailer is reported as attached and the arrival called directly, so the delivery is paid
    // without any driving.
    manager->OnTrailer(true);
    manager->Arrived();
    const int price = JobsManager::CurrentJob.JobPrice;
    ASSERT_GT(price, 0);
    // The wallet started at $0, so the balance after the delivery equals the job's price exactly.
    ASSERT_EQ(Pluginss::AssetsManagers::Get(Pluginss::Assets::Money), price);
    // Half a second lands in the middle of the count, where the shown balance must lie strictly
    // between 0 and the price. The further second below lets it finish.
    Step(0.5f);
    auto* money = Hud()->Find("WalletBar/Bar/MoneyText")->gameObject().GetComponent<Pluginss::AssetsUi>();
    EXPECT_GT(money->shownBalance(), 0);
    EXPECT_LT(money->shownBalance(), price) << "mid-count";
    const float fill =
        Hud()->Find("WalletBar/Bar/PointsBarBack/PointsBar")->gameObject().GetComponent<engine::Image>()->fillAmount();
    EXPECT_GT(fill, 0);
    Step(1.0f);
    EXPECT_EQ(Text("WalletBar/Bar/MoneyText"), "$" + std::to_string(price));
    // The bar is compared with the progress worked out from the saved stats, so the check holds
    // whatever number of points the job gives.
    EXPECT_FLOAT_EQ(
        Hud()->Find("WalletBar/Bar/PointsBarBack/PointsBar")->gameObject().GetComponent<engine::Image>()->fillAmount(),
        Pluginss::StatsManager::PointsProgressAmount());
}

}  // namespace
