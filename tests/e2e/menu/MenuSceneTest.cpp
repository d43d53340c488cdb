// The real start-up and menu scenes, played in-process through clicks on the event system.
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "components/FPSMonitor.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "jobs/JobsHolder.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"
#include "services/AdService.h"
#include "services/AnalyticsBootstrap.h"
#include "services/ConnectivityWatch.h"
#include "shell/FakerLoader.h"
#include "shell/LoadingScreenSwitch.h"
#include "shell/MusicPlayer.h"
#include "shell/MusicTrack.h"
#include "support/ShellFixture.h"

using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

namespace {

// Every test here starts as a returning player, so the menu's tabs and buttons can be clicked
// straight after the boot.
class MenuSceneTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        RegisterScenes();
        ReturningPlayer();
    }
    // Looks for a child called "Label" first, as on a button, and falls back to the object's own
    // text, as for a plain line of text. A named object that exists must carry a Text in one of
    // these two places.
    std::string LabelOf(const std::string& name) {
        engine::GameObject* go = Find(name);
        if (!go) return "<none>";
        engine::Transform* label = go->transform().Find("Label");
        return label ? label->gameObject().GetComponent<engine::Text>()->text : go->GetComponent<engine::Text>()->text;
    }
    // Boots like the game: the start-up scene, its bar, then the menu through the loader.
    void BootToMenu() {
        // The loop allows 720 frames at most. Waiting until half a second into scene 1 lets the
        // menu settle before the checks that follow.
        engine::SceneManager::LoadScene(0);
        for (int i = 0; i < 60 * 12 && !(ActiveIndex() == 1 && engine::Time::timeSinceLevelLoad() > 0.5f); ++i)
            Frames(1);
        ASSERT_EQ(ActiveIndex(), 1);
        // Being in scene 1 isn't enough: the loader's body must be switched off too before the
        // menu counts as reached.
        ASSERT_FALSE(Pluginss::LevelLoader::Manager->loaderBody->activeSelf());
    }
};

// One long pass through the settings in which later steps build on earlier ones: the music has to
// be playing before its button can be seen to stop it, and the career panel has to be hidden while
// the language changes.
TEST_F(MenuSceneTest, StartUpBarLeadsToTheMenuAndEverySettingsControlStoresAndApplies) {
    // The theme is made only when sound is heard; this run asks for it.
    engine::AudioOutput::SetHeard(true);
    // The heard flag is static and would outlast this test. A destructor switches it off on every
    // way out, including the early return of a failed ASSERT.
    struct Quiet {
        ~Quiet() { engine::AudioOutput::SetHeard(false); }
    } quietAfterwards;
    BootToMenu();
    // A worker makes the theme; give it the time a slow machine may need.
    for (int i = 0; i < 5000 && engine::FindObjectOfType<MusicTrackLoader>(); ++i) {
        Frames(1);
        // Frames move the game on, but the worker needs real time. 5000 rounds of 2 ms wait at
        // least 10 seconds in all, and the loop ends as soon as no MusicTrackLoader is left.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(PrefsStore::GetString(Pluginss::FakerLoader::FirstTimeKey), "false");
    EXPECT_EQ(PrefsStore::GetInt(Pluginss::LoadingScreenSwitch::LastKey), 2) << "start-up picture, then the loader's";
    // This is the rate before any option is clicked. The frame rate row's option 2 raises it to 60
    // further down, so that later check proves a change.
    EXPECT_EQ(engine::Application::targetFrameRate(), 40);
    auto* music = Pluginss::MusicPlayer::Instance();
    ASSERT_NE(music->BackgroundMusicPlayer()->clip, nullptr) << "the music track from assets/music.json";
    EXPECT_TRUE(music->BackgroundMusicPlayer()->isPlaying());
    EXPECT_EQ(LabelOf("FreeDriveButton"), "Free drive");
    EXPECT_FALSE(LabelOf("NewsText").empty());

    ASSERT_TRUE(Click("SettingsTab"));
    Frames(1);
    ASSERT_NE(Find("SettingsPanel"), nullptr);
    EXPECT_EQ(Find("CareerPanel"), nullptr);
    // Each row pairs a button with the key it writes; the number that ends the button's name is
    // the value expected in the store.
    struct Option {
        const char* button;
        std::string key;
        int stored;
    } options[] = {{"ControlsRowOption2", PrefKeysManager::ST_MOBILE_CONTROLLER, 2},
                   {"QualityRowOption0", PrefKeysManager::ST_QUALITY_KEY, 0},
                   {"ResolutionRowOption1", PrefKeysManager::ST_RESOLUTION_KEY, 1},
                   {"FrameRateRowOption2", PrefKeysManager::ST_TARGET_FPS_KEY, 2}};
    for (const auto& o : options) {
        ASSERT_TRUE(Click(o.button)) << o.button;
        // The fallback of -1 matches no option, so a key that was never written fails even for
        // QualityRowOption0, whose stored value is 0.
        EXPECT_EQ(PrefsStore::GetInt(o.key, -1), o.stored) << o.button;
    }
    // The loop above proved only that the choices were stored; these three checks prove that they
    // also took effect.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    ASSERT_TRUE(Click("ShowFPSButton"));
    auto* fps = engine::FindObjectOfType<FPSMonitor>(true);  // the overlay kept across scenes
    ASSERT_NE(fps, nullptr);
    ASSERT_TRUE(fps->FPSCanvas);
    EXPECT_TRUE(fps->FPSCanvas->isActiveAndEnabled()) << "drawn, not only switched on";
    EXPECT_TRUE(PrefsStore::GetBool(PrefKeysManager::ST_SHOW_FPS_KEY, false));
    ASSERT_TRUE(Click("MusicButton"));
    // The same player was seen playing before the click, so silence here is the button's doing.
    EXPECT_FALSE(music->BackgroundMusicPlayer()->isPlaying());
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::ST_MUSIC_KEY), "false");
    ASSERT_TRUE(Click("SoundsButton"));
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::ST_SOUNDS_KEY), "false");

    engine::Rect track =
        engine::EventSystem::ScreenRectOf(*Find("VolumeSlider")->GetComponent<engine::RectTransform>());
    // A press at the middle of the track, without a drag, should set half volume. The tolerance of
    // 0.05 accepts 0.45 to 0.55, for the stored value and the listener's alike.
    engine::EventSystem::PointerDown(track.center());
    engine::EventSystem::PointerUp(track.center());
    EXPECT_NEAR(PrefsStore::GetFloat(PrefKeysManager::ST_VOLUME_KEY, -1), 0.5f, 0.05f);
    EXPECT_NEAR(engine::AudioListener::volume(), 0.5f, 0.05f);

    ASSERT_TRUE(Click("Language1"));
    EXPECT_EQ(LabelOf("SettingsTab"), "Paramètres");
    ASSERT_TRUE(Click("CareerTab"));
    EXPECT_EQ(LabelOf("FreeDriveButton"), "Conduite libre") << "a label re-synchronises when its panel shows again";
    ASSERT_TRUE(Click("RateButton"));
    // The opened addresses are kept in a list, and the last entry is the one this click added.
    EXPECT_EQ(engine::Application::openedUrls().back(), "market://details?id=" + engine::Application::identifier());
}

TEST_F(MenuSceneTest, DeliveredJobsAreListedAndTheJobDetailsOpenAndClose) {
    // The flags are written before the boot so that the menu finds them. Numbers with gaps between
    // them show that the list goes by each job's flag: jobs 0, 2 and 5 make three rows, not six.
    for (int i : {0, 2, 5}) PrefsStore::SetBool(JobsHolder::JobKey(i), true);
    BootToMenu();
    ASSERT_TRUE(Click("DeliveredTab"));
    EXPECT_EQ(Find("NotAvailable"), nullptr);
    engine::GameObject* list = Find("DeliveredList");
    ASSERT_NE(list, nullptr);
    engine::Transform* content = list->transform().Find("Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->childCount(), 3);

    ASSERT_TRUE(Click("CareerTab"));
    ASSERT_TRUE(Click("OpenJobButton"));
    // Gives the details a second to open before their texts are read.
    Step(1);
    engine::GameObject* values = Find("DetailsTexts");
    ASSERT_NE(values, nullptr);
    auto texts = values->GetComponentsInChildren<engine::Text>();
    // Fatal on purpose: the checks below index up to texts[4] and need all five texts.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(LabelOf("CaptionCargo"), "Cargo");
    EXPECT_EQ(LabelOf("CaptionDistance"), "Distance");
    EXPECT_NE(texts[0]->text.find(" Delivery"), std::string::npos);
    // Compares the last two characters, so "12 KM" would pass whatever its number.
    EXPECT_EQ(texts[3]->text.substr(texts[3]->text.size() - 2), "KM");
    EXPECT_EQ(texts[4]->text.back(), '$');
    ASSERT_TRUE(Click("CloseDetailsButton"));
    Step(2);
    EXPECT_EQ(Find("DetailsTexts"), nullptr) << "the details fade out and hide";
    EXPECT_TRUE(Click("FreeDriveButton")) << "nothing left over the menu";
}

// Loading scene 0 a second time meets the services that were carried into the menu, so this is
// where duplicates would show.
TEST_F(MenuSceneTest, EscapeGoesBackToTheStartUpScreenAndTheServicesStayUnique) {
    BootToMenu();
    // The start-up scene's services came along into the menu.
    ASSERT_NE(ConnectivityWatch::manager.get(), nullptr);
    EXPECT_FALSE(ConnectivityWatch::manager->canvas->enabled()) << "the watch is off on this platform: no offline band";
    EXPECT_EQ(engine::FindObjectsOfType<AdService>().size(), 1u);

    engine::Input::SetKey(engine::KeyCode::Escape, true);  // the Back button's key
    Frames(1);
    // The key is down for a single frame, enough for one press; held longer, it could reach the
    // start-up scene as well.
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frames(2);
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(engine::FindObjectsOfType<Pluginss::LevelLoader>().size(), 1u)
        << "the start-up scene's second loader went";
    // Still one, as before Escape: returning to the scene that brings the services must not add
    // another set.
    EXPECT_EQ(engine::FindObjectsOfType<AdService>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AnalyticsBootstrap>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<ConnectivityWatch>().size(), 1u);
}

}  // namespace
