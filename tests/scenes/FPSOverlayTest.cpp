// One FPS overlay for every scene: made once, kept across scene loads, shown while the stored
// choice is on.
#include <gtest/gtest.h>

#include "components/FPSMonitor.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/FPSOverlay.h"
#include "support/ShellFixture.h"

namespace {

class FPSOverlayTest : public shelltest::ShellScene {};

TEST_F(FPSOverlayTest, OneFpsOverlayFollowsTheStoredChoiceIntoEveryScene) {
    // Stored before the first load, so the overlay finds the choice already on when it is made.
    Pluginss::PrefsStore::SetBool(Pluginss::PrefKeysManager::ST_SHOW_FPS_KEY, true);
    AddScene(1, "Menu");
    AddScene(2, "Driving");
    engine::SceneManager::LoadScene(1);
    Frames(2);
    // Ensure returns the overlay whether or not it had to make one, so the pointer kept here can
    // be compared with the one returned after the next load.
    engine::Canvas* first = FPSOverlay::Ensure(scene());
    EXPECT_TRUE(first->enabled());
    engine::SceneManager::LoadScene(2);
    Frames(2);
    EXPECT_EQ(FPSOverlay::Ensure(scene()), first) << "kept, not made again";
    EXPECT_TRUE(first->enabled());
    // Hidden monitors count too, so a second overlay that was made but switched off would still
    // fail this.
    const auto monitors = engine::FindObjectsOfType<FPSMonitor>(true);
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0]->GetComponent<engine::Text>()->text, "FPS 60") << "the headless frame is 1/60 s";
}

}  // namespace
