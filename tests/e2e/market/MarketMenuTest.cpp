// The market screen in the real menu scene, played in-process through clicks on the event system.
#include <gtest/gtest.h>
#include <vector>

#include "core/PrefsStore.h"
#include "market/JobtileUIGroup.h"
#include "market/MapManager.h"
#include "market/MapWheelZoom.h"
#include "market/RoutePathHandler.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"
#include "scenes/DrivingSceneMap.h"
#include "support/ShellFixture.h"

namespace {

// Every test here starts in scene 1 with the menu running, reached by loading scene 0 as a
// returning player and letting it move on by itself.
class MarketMenuTest : public shelltest::ShellScene {
protected:
    // The key stays down for one whole frame so that the frame's update sees it, and is let go
    // afterwards so that the next call counts as a fresh press. The two extra frames let the
    // screen finish closing before the test looks for it.
    void PressEscape() {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        Frames(2);
    }
    void SetUp() override {
        ShellScene::SetUp();
        RegisterScenes();
        ReturningPlayer();
        engine::SceneManager::LoadScene(0);
        // Waits for scene 1 and then a little over half a second inside it, but for 60 * 12 = 720
        // frames at most. Running out of frames also ends the loop, so the assertion after it is
        // what tells a start-up that never reached the menu.
        for (int i = 0; i < 60 * 12 && !(ActiveIndex() == 1 && engine::Time::timeSinceLevelLoad() > 0.5f); ++i)
            Frames(1);
        ASSERT_EQ(ActiveIndex(), 1);
    }
};

TEST_F(MarketMenuTest, TheMapsRoadGraphIsTheDrivingWorlds) {
    ASSERT_TRUE(Click("MarketButton"));
    auto* group = engine::FindObjectOfType<JobtileUIGroup>();
    ASSERT_TRUE(group && group->isActiveAndEnabled());
    EXPECT_EQ(group->Tiles().size(), 10u);
    EXPECT_EQ(group->LastIndex(), 0);
    MapManager* map = group->roadMap.get();
    ASSERT_TRUE(map);
    const RoadGraph& world = DrivingSceneMap::RoadNetwork();
    // The routes below are compared by index, which has meaning only if both graphs hold the same
    // number of points.
    ASSERT_EQ(static_cast<int>(map->roadPoints.size()), world.size());
    // The city markers are road points 0 to 18, and every route on the map visits the same road
    // points as the driving world's route.
    for (int a = 0; a < 19; ++a)
        for (int b = 0; b < 19; ++b) {
            // All 19 * 19 = 361 ordered pairs are tried, both directions and a city to itself
            // included. The map returns points, which IndexOf turns into indices, so a route
            // through other points or in another order fails even at equal length.
            std::vector<int> onMap;
            for (auto& p :
                 map->CalculateShortestRoute(*group->AreasContainer->GetChild(a), *group->AreasContainer->GetChild(b)))
                onMap.push_back(map->IndexOf(*p));
            ASSERT_EQ(onMap, world.ShortestRoute(a, b)) << a << " to " << b;
        }
}

TEST_F(MarketMenuTest, TheWheelZoomsAboutThePointerAndTheScreenClosesAgain) {
    ASSERT_TRUE(Click("MarketButton"));
    Step(3);  // the first route has grown
    auto* group = engine::FindObjectOfType<JobtileUIGroup>();
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->pathHandler->IsDrawing());
    EXPECT_GT(group->pathHandler->dots.size(), 20u);
    auto* wheel = engine::FindObjectOfType<MapWheelZoom>();
    ASSERT_TRUE(wheel);
    engine::RectTransform* content = wheel->scroll->content.get();
    const engine::Rect view = engine::EventSystem::ScreenRectOf(*engine::RectTransform::Of(&wheel->transform()));
    // Off centre on purpose: a zoom about the middle of the view would shift this point and fail
    // the checks below.
    const engine::Vector2 anchor{view.x + view.width * 0.6f, view.y + view.height * 0.4f};
    // The content's own coordinates under the pointer, taken before the zoom. Transformed back
    // afterwards, they must land within half a unit of the anchor.
    const engine::Vector3 under = content->InverseTransformPoint({anchor.x, anchor.y, 0});
    // The argument is not the scale itself: 0.5 is expected to leave the content at scale 2.
    wheel->ZoomAbout(0.5f, anchor);
    EXPECT_FLOAT_EQ(content->localScale().x, 2);
    const engine::Vector3 still = content->TransformPoint(under);
    EXPECT_NEAR(still.x, anchor.x, 0.5f);
    EXPECT_NEAR(still.y, anchor.y, 0.5f);

    ASSERT_TRUE(Click("MarketStartButton"));  // training is not done on a fresh save
    EXPECT_TRUE(Find("TrainingEligibilityPopup"));
    ASSERT_TRUE(Click("TrainingPopupOkButton"));
    EXPECT_FALSE(Find("TrainingEligibilityPopup"));
    ASSERT_TRUE(Click("MarketBackButton"));
    EXPECT_FALSE(Find("MarketScreen"));
    EXPECT_TRUE(Find("FreeDriveButton"));
}

// Escape closes what is on top: a pop-up first, then the market, and only then the menu's Back.
TEST_F(MarketMenuTest, EscapeClosesThePopupsThenTheMarket) {
    ASSERT_TRUE(Click("MarketButton"));
    ASSERT_TRUE(Click("RandomOffersButton"));
    engine::GameObject* offers = Find("RandomOffersPanel");
    ASSERT_TRUE(offers);
    EXPECT_NE(offers->transform().Find("Card/OffersText")->gameObject().GetComponent<engine::Text>()->text, "");
    PressEscape();
    EXPECT_FALSE(Find("RandomOffersPanel"));
    ASSERT_TRUE(Find("MarketScreen"));
    ASSERT_TRUE(Click("MarketStartButton"));
    ASSERT_TRUE(Find("TrainingEligibilityPopup"));
    PressEscape();
    EXPECT_FALSE(Find("TrainingEligibilityPopup"));
    ASSERT_TRUE(Find("MarketScreen"));
    PressEscape();
    EXPECT_FALSE(Find("MarketScreen"));
    // Still scene 1: the press that closed the market did not also act as the menu's Back.
    EXPECT_EQ(ActiveIndex(), 1);
}

}  // namespace
