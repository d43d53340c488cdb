/*
 * Checks that choices made in the settings screen are stored, applied to the engine's static state
 * and read back at the next start, and that the music player and the control type switch follow
 * them. Each new Settings object plays one visit to the screen: tests write the store, make the
 * screen, step one frame and then look at the result. Out-of-range or unreadable entries are part
 * of the contract, with a fallback that differs from setting to setting. The rest covers loading
 * the theme through its cache and refusing bad track files.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderScale.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleInputSettings.h"
#include "shell/ControllerTypeSwitch.h"
#include "shell/MusicPlayer.h"
#include "shell/MusicTrack.h"
#include "shell/Settings.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"

using Pluginss::MusicPlayer;
using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

namespace {

class SettingsTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        // These starting values differ from what the first start applies (level 4, 2560 x 1440,
        // full screen), so a test can see that a value was really set.
        engine::QualitySettings::SetQualityLevel(3);
        engine::Screen::SetResolution(1920, 1080, false);
        engine::VehicleInputSettings::mobileController = engine::MobileControllerType::TouchButtons;
    }
    // The music player as the start-up scene makes it: a looping track that waits for the
    // saved choice.
    MusicPlayer* MakeMusic() {
        engine::GameObject* go = Create("MusicPlayer");
        auto* source = go->AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip::Tone("track", 440, 10);
        source->loop = true;
        source->playOnAwake = false;
        return go->AddComponent<MusicPlayer>();
    }
    // The result has not had its first frame yet, so a test can still hand it a slider, which that
    // frame fills from the stored volume.
    Settings* MakeSettings() {
        engine::GameObject* go = Create("Settings");
        go->SetActive(false);
        auto* settings = go->AddComponent<Settings>();
        go->SetActive(true);
        return settings;
    }
};

TEST_F(SettingsTest, FirstStartStoresAndAppliesEveryDefault) {
    MusicPlayer* music = MakeMusic();
    // With nothing stored, the screen leaves this cap in place and stores the 40 as it stands,
    // where a choice made by the player would be 0, 1 or 2.
    engine::Application::SetTargetFrameRate(40);  // as the menu set it
    MakeSettings();
    Frames(1);
    // The fallback of -1 lies outside the expected values, so a missing key cannot look like a
    // match.
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_MOBILE_CONTROLLER, -1), 0);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_QUALITY_KEY, -1), 2);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_RESOLUTION_KEY, -1), 2);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_TARGET_FPS_KEY, -1), 40);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefKeysManager::ST_VOLUME_KEY, -1), 1.0f);
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::ST_MUSIC_KEY), "true");
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::ST_SOUNDS_KEY), "true");
    // The FPS display gets no entry at the first start; one is stored when ShowFPS is called.
    EXPECT_FALSE(PrefsStore::HasKey(PrefKeysManager::ST_SHOW_FPS_KEY));

    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(engine::Screen::currentResolution(), (engine::Resolution{2560, 1440, 60}));
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Application::targetFrameRate(), 40);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(music->BackgroundMusicPlayer()->isPlaying());
}

TEST_F(SettingsTest, ChoicesOutsideTheTablesChangeNothingButStoreAsTheRulesSay) {
    MakeMusic();
    Settings* settings = MakeSettings();
    Frames(1);
    struct Choice {
        // A choice is an index, not the value itself: choice 1 means quality level 2, a width of
        // 1920 and a cap of 45.
        int choice, preset, width, fps;
    } table[] = {{0, 0, 1280, 30}, {1, 2, 1920, 45}, {2, 4, 2560, 60}};
    for (const auto& c : table) {
        settings->SetQuality(c.choice);
        settings->SetResolution(c.choice);
        settings->TargetFPS(c.choice);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.preset);
        EXPECT_EQ(engine::Screen::width(), c.width);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
    }
    // 3 is past the table for all three. The quality call drops it unstored, while the other two
    // store the 3 and leave the engine as it was.
    settings->SetQuality(3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_QUALITY_KEY), 2) << "SetQuality(3) stores nothing";
    settings->SetResolution(3);
    EXPECT_EQ(engine::Screen::width(), 2560);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_RESOLUTION_KEY), 3);
    settings->TargetFPS(3);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_TARGET_FPS_KEY), 3);
}

TEST_F(SettingsTest, ControlsStoreAndApplyAtOnce) {
    MusicPlayer* music = MakeMusic();
    Settings* settings = MakeSettings();
    engine::GameObject* fpsObject = Create("FPS");
    auto* fps = fpsObject->AddComponent<engine::Canvas>();
    fps->SetEnabled(false);
    settings->FPSCanvas = fps;
    Frames(1);

    settings->ShowFPS(true);
    EXPECT_TRUE(fps->enabled());
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::ST_SHOW_FPS_KEY), "true");
    settings->BackgroundMusic(false);
    EXPECT_FALSE(music->BackgroundMusicPlayer()->isPlaying());
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::ST_MUSIC_KEY), "false");
    settings->SoundFX(false);
    EXPECT_FALSE(MusicPlayer::IsSfx());
    auto* slider = CreateUI("Volume")->AddComponent<engine::Slider>();
    slider->SetValue(0.25f);
    // One slider move reaches three places: the stored value, the listener's volume and the
    // player's own field.
    settings->VolumeUpdate(*slider);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefKeysManager::ST_VOLUME_KEY, -1), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
    EXPECT_FLOAT_EQ(music->volume, 0.25f);
    settings->SetControllerType(1);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_MOBILE_CONTROLLER), 1);
    EXPECT_EQ(engine::VehicleInputSettings::mobileController, engine::MobileControllerType::TouchButtons)
        << "the driving scene applies the control type";

    // The next start of the screen applies what was stored.
    engine::Application::SetTargetFrameRate(-1);
    Settings* again = MakeSettings();
    auto* shownVolume = CreateUI("Shown")->AddComponent<engine::Slider>();
    again->VolumeSlider = shownVolume;
    Frames(1);
    EXPECT_EQ(again->CurrentController, 1);
    EXPECT_FALSE(again->Music);
    EXPECT_FALSE(again->SFX);
    EXPECT_FLOAT_EQ(shownVolume->value(), 0.25f);
    EXPECT_EQ(engine::Application::targetFrameRate(), -1) << "the stored 40 is no choice: the cap stays";
}

TEST_F(SettingsTest, DamagedStoredSettingsFallBackWithoutACrash) {
    MakeMusic();
    // Four entries damaged in different ways: 7.5 is clamped to 1, "maybe" is no boolean and
    // becomes true, and the choices 9 and -4 match nothing in their tables.
    PrefsStore::SetFloat(PrefKeysManager::ST_VOLUME_KEY, 7.5f);
    PrefsStore::SetString(PrefKeysManager::ST_MUSIC_KEY, "maybe");
    PrefsStore::SetInt(PrefKeysManager::ST_QUALITY_KEY, 9);
    PrefsStore::SetInt(PrefKeysManager::ST_TARGET_FPS_KEY, -4);
    Settings* settings = MakeSettings();
    Frames(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(settings->Volume, 1.0f);
    EXPECT_TRUE(settings->Music);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3) << "quality 9 is no choice: nothing applied";
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_QUALITY_KEY), 9) << "and nothing stored over it";
    EXPECT_TRUE(log->ContainsSubstring(PrefKeysManager::ST_MUSIC_KEY));
    EXPECT_TRUE(log->ContainsSubstring("outside 0..1"));

    EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefKeysManager::ST_VOLUME_KEY, -1), 1.0f)
        << "the clamped value is stored back";
    // The lower bound clamps the same way, so -0.5 becomes 0 and not the default of 1.
    PrefsStore::SetFloat(PrefKeysManager::ST_VOLUME_KEY, -0.5f);
    Settings* negative = MakeSettings();
    Frames(1);
    EXPECT_FLOAT_EQ(negative->Volume, 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(SettingsTest, RenderScaleAndDynamicResolutionStoreApplyAndSurviveDamage) {
    MakeMusic();
    Settings* settings = MakeSettings();
    Frames(1);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_RENDER_SCALE_KEY, -1), 100) << "the first start stores full size";
    EXPECT_FALSE(engine::RenderScale::dynamic());
    // Stored as a whole percentage and handed to the engine as a fraction, so 75 becomes 0.75.
    settings->SetRenderScale(75);
    settings->SetDynamicResolution(true);
    EXPECT_FLOAT_EQ(engine::RenderScale::scale(), 0.75f);
    EXPECT_TRUE(engine::RenderScale::dynamic());
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_RENDER_SCALE_KEY), 75);
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::ST_DYNAMIC_RESOLUTION_KEY), "true");

    // A damaged scale is logged and clamped; the next start applies what was stored.
    for (auto [stored, used] : {std::pair{20, 50}, {400, 100}, {60, 60}}) {
        PrefsStore::SetInt(PrefKeysManager::ST_RENDER_SCALE_KEY, stored);
        // Puts the engine's own render state back, so what is seen after the next start must have
        // come from the store.
        engine::RenderScale::Reset();
        Settings* again = MakeSettings();
        Frames(1);
        EXPECT_EQ(again->CurrentRenderScale, used) << stored;
        EXPECT_FLOAT_EQ(engine::RenderScale::scale(), static_cast<float>(used) / 100.0f) << stored;
        EXPECT_TRUE(engine::RenderScale::dynamic());
    }
    EXPECT_TRUE(log->ContainsSubstring("render scale 400 % is outside 50..100"));
}

// A run that starts in the driving scene never shows the settings screen; the stored graphics
// choices apply all the same, and nothing is written.
TEST_F(SettingsTest, StoredGraphicsApplyWithoutTheSettingsScreen) {
    PrefsStore::SetInt(PrefKeysManager::ST_QUALITY_KEY, 0);
    PrefsStore::SetInt(PrefKeysManager::ST_RENDER_SCALE_KEY, 80);
    PrefsStore::SetBool(PrefKeysManager::ST_DYNAMIC_RESOLUTION_KEY, true);
    // A static call with no Settings object in the scene: it reads the store and applies the
    // graphics.
    Settings::ApplyStoredGraphics();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(engine::RenderScale::scale(), 0.8f);
    EXPECT_TRUE(engine::RenderScale::dynamic());

    engine::PlayerPrefs::DeleteAll();
    // Level 1 is neither the earlier stored 0 nor the default 4, so a 4 afterwards proves that the
    // default was applied. The keys still missing at the end show that defaults are used here
    // without being written.
    engine::QualitySettings::SetQualityLevel(1);
    Settings::ApplyStoredGraphics();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4) << "nothing stored: the screen's default, high";
    EXPECT_FLOAT_EQ(engine::RenderScale::scale(), 1.0f);
    EXPECT_FALSE(engine::RenderScale::dynamic());
    EXPECT_FALSE(PrefsStore::HasKey(PrefKeysManager::ST_QUALITY_KEY));
    EXPECT_FALSE(PrefsStore::HasKey(PrefKeysManager::ST_RENDER_SCALE_KEY));
}

TEST_F(SettingsTest, ControllerTypeSwitchHandsTheStoredTypeToTheVehicleInput) {
    struct Case {
        int stored;
        engine::MobileControllerType expected;
    } cases[] = {{2, engine::MobileControllerType::SteeringWheel},
                 {1, engine::MobileControllerType::Tilt},
                 {9, engine::MobileControllerType::Tilt}};  // out of range: left as it was
    for (const auto& c : cases) {
        // The order of the cases matters: 9 changes nothing, so the type seen is the Tilt that the
        // case before it left. The switch still reports the 9 and does not correct the store.
        PrefsStore::SetInt(PrefKeysManager::ST_MOBILE_CONTROLLER, c.stored);
        auto* sw = Create("Switch")->AddComponent<ControllerTypeSwitch>();
        Frames(1);
        EXPECT_EQ(engine::VehicleInputSettings::mobileController, c.expected) << c.stored;
        EXPECT_EQ(sw->currentController(), c.stored);
        EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::ST_MOBILE_CONTROLLER), c.stored);
    }
}

TEST_F(SettingsTest, MusicOffAndOnResumesWhereItPaused) {
    MusicPlayer* music = MakeMusic();
    engine::AudioSource* source = music->BackgroundMusicPlayer();
    music->SetMusic(true);
    Step(2);
    float at = source->time();
    EXPECT_GT(at, 1.5f);
    music->SetMusic(false);
    Step(1);
    // The position holds while the music is off, so turning it on again goes on from there rather
    // than from the start.
    EXPECT_FLOAT_EQ(source->time(), at);
    music->SetMusic(true);
    music->SetMusic(true);  // already playing: no restart
    EXPECT_FLOAT_EQ(source->time(), at);
    EXPECT_TRUE(source->isPlaying());

    music->SetVolume(MusicPlayer::VolumeTypes::Medium);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
    music->SetVolume(MusicPlayer::VolumeTypes::Low);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.3f);
}

TEST_F(SettingsTest, ThemeArrivesOffTheFrameFromTheSaveDirectorysCacheAndADamagedCacheIsMadeAgain) {
    testsupport::TempDir saves{"haulway-music"};
    const std::filesystem::path cache = MusicTrack::CacheFile(saves.path);
    std::filesystem::create_directories(cache.parent_path());
    // The stream is a temporary, so the file is closed and complete before the loader opens it.
    std::ofstream(cache) << "left here by an older game, or by something else altogether";

    engine::GameObject* go = Create("MusicPlayer");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    MusicPlayer* music = go->AddComponent<MusicPlayer>();
    music->SetMusic(true);  // the saved choice, applied while there is nothing to play yet
    auto load = [&] {
        go->AddComponent<MusicTrackLoader>()->Begin(saves.path);
        // The loader removes its own component when it is done, which is the signal waited for
        // here. The work runs outside the frame, so each pass also sleeps; 5000 passes of 2 ms
        // give it at least 10 seconds of real time.
        for (int i = 0; i < 5000 && go->GetComponent<MusicTrackLoader>(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // This assertion only leaves the lambda, not the test, so the clip is checked again after
        // each call.
        ASSERT_EQ(go->GetComponent<MusicTrackLoader>(), nullptr) << "the loader never finished";
    };
    load();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->Data(), MusicTrack::Load()->Data()) << "the theme as assets/music.json makes it";
    // No second SetMusic call was made: the player kept the choice from before and started when
    // the clip arrived.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log->ContainsSubstring(cache.string() + " is not a cached clip"));

    // The next start reads what the first one stored, without a word.
    log->Clear();
    // Without this the old clip would still be there and the second load could pass without
    // delivering anything.
    source->clip = nullptr;
    load();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->Data(), MusicTrack::Load()->Data());
    EXPECT_EQ(log->Lines().size(), 0u);
}

TEST_F(SettingsTest, MusicPlayerIsOneInstanceForTheRun) {
    engine::SceneManager::AddToBuild(1, "Next", [](engine::SceneBuild& b) {
        b.Stage(1, [&s = b.scene] { s.CreateGameObject("MusicPlayer")->AddComponent<MusicPlayer>(); });
    });
    engine::Ref<MusicPlayer> first(MakeMusic());
    engine::SceneManager::LoadScene(1);
    Frames(3);
    EXPECT_TRUE(first);
    EXPECT_EQ(MusicPlayer::Instance(), first.get());
    EXPECT_EQ(engine::FindObjectsOfType<MusicPlayer>().size(), 1u);

    engine::Destroy(&first->gameObject());
    Frames(1);
    // With no player left, Instance builds an object of its own with an audio source but no clip,
    // and the next call returns that same one.
    MusicPlayer* made = MusicPlayer::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "MusicPlayer");
    ASSERT_NE(made->BackgroundMusicPlayer(), nullptr);
    EXPECT_EQ(made->BackgroundMusicPlayer()->clip, nullptr);
    EXPECT_EQ(MusicPlayer::Instance(), made);
}

}  // namespace

namespace {

TEST(MusicTrackTest, ShippedTrackLoopsForSecondsAndBadTracksAreRefused) {
    auto clip = MusicTrack::Load();
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 10.0f);
    // Among these are a list instead of an object, missing notes, a bpm of 0, a note with two
    // numbers, numbers out of range, and an integer too large for 64 bits.
    const char* bad[] = {"[]",
                         R"({"bpm": 96})",
                         R"({"bpm": 0, "notes": [[60, 1, 1]]})",
                         R"({"bpm": 96, "notes": [[60, 1]]})",
                         R"({"bpm": 96, "notes": [[200, 1, 1]]})",
                         R"({"bpm": 96, "notes": [[60, -1, 1]]})",
                         "not json",
                         R"({"name": 5, "bpm": 96, "notes": [[60, 1, 1]]})",
                         R"({"bpm": 96, "notes": [[-5, 1, 0]]})",
                         R"({"bpm": 96, "notes": [[60, 1e30, 1]]})",
                         R"({"bpm": 96, "notes": [[60, 1, 2]]})",
                         R"({"bpm": 96, "notes": [[99999999999999999999, 1, 1]]})"};
    // Five minutes and a beat at 96 bpm, and more notes than a melody may have.
    std::string tooLong = R"({"bpm": 96, "notes": [)";
    // One-beat notes at 96 bpm: 480 of them last 480 / 96 = 5 minutes, so the 481st goes over. The
    // comma goes before each note but the first, which keeps the text valid JSON.
    for (int i = 0; i < 481; ++i) tooLong += std::string(i ? "," : "") + "[60, 1, 1]";
    std::string tooMany = R"({"bpm": 400, "notes": [)";
    // 20001 notes of 0.01 beats are about 200 beats, or half a minute at 400 bpm, so the number of
    // notes is what gets this text refused and not its length.
    for (int i = 0; i < 20001; ++i) tooMany += std::string(i ? "," : "") + "[60, 0.01, 1]";
    const std::string longOnes[] = {tooLong + "]}", tooMany + "]}"};
    for (const std::string& text : longOnes) {
        std::string error;
        EXPECT_EQ(MusicTrack::Parse(text, error), nullptr) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
    for (const char* text : bad) {
        std::string error;
        // A refused text has to give both a null clip and a reason; error is new in each pass, so
        // an old message cannot hide a missing one.
        EXPECT_EQ(MusicTrack::Parse(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
