/*
 * Covers the way from one scene to the next: the loader with its progress bar, the timed start-up
 * bar, the cycling loading pictures and the menu that starts a drive. The tests advance the engine
 * frame by frame and watch the active scene index, the log and the stored preferences. A new
 * launch is played by building a fresh component over the preferences the last one stored, so the
 * order of launches inside a test matters. Components that act as soon as they wake are built
 * inactive and switched on once their fields and listeners are set.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "core/PrefsStore.h"
#include "platform/delivery/AssetDelivery.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "shell/FakerLoader.h"
#include "shell/HandleABAssets.h"
#include "shell/LevelLoader.h"
#include "shell/LoadScene.h"
#include "shell/LoadSceneOptions.h"
#include "shell/LoadingScreenSwitch.h"
#include "shell/Menu.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"

using Pluginss::FakerLoader;
using Pluginss::LevelLoader;
using Pluginss::LoadingScreenSwitch;
using Pluginss::PrefsStore;

namespace {

class SceneLoadingTest : public shelltest::ShellScene {
protected:
    // A loader as the start-up scene makes it: a hidden loading screen under its own object.
    LevelLoader* MakeLoader(const std::string& name = "LevelLoader") {
        engine::GameObject* go = Create(name);
        engine::GameObject* body = CreateUI("LoaderBody", &go->transform());
        auto* bar = CreateUI("Bar", &body->transform())->AddComponent<engine::Image>();
        body->SetActive(false);
        auto* loader = go->AddComponent<LevelLoader>();
        loader->loaderBody = body;
        loader->progressImage = bar;
        return loader;
    }
};

TEST_F(SceneLoadingTest, LoaderBarFollowsTheRealLoadAndTheScreenHidesWhenTheSceneIsIn) {
    AddScene(2, "Driving", 4);
    LevelLoader* loader = MakeLoader();
    // Tells whether the loader is still alive after the scene change, when the raw pointer alone
    // could be left dangling.
    engine::Ref<LevelLoader> ref(loader);
    loader->LoadLevel(2);
    EXPECT_TRUE(log->Contains("Loading Started"));
    EXPECT_TRUE(loader->loaderBody->activeSelf());
    EXPECT_EQ(loader->sceneName, "") << "a load by index leaves the name alone";

    std::vector<float> fills;
    // The limit of 30 frames turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 30 && ActiveIndex() != 2; ++i) {
        Frames(1);
        fills.push_back(loader->progressImage->fillAmount());
    }
    ASSERT_EQ(ActiveIndex(), 2);
    // Four equal stages: the bar passes each quarter of 0.9 before the scene is let in.
    for (float expected : {0.225f, 0.45f, 0.675f, 0.9f})
        EXPECT_NE(std::find_if(fills.begin(), fills.end(), [&](float f) { return std::abs(f - expected) < 1e-4f; }),
                  fills.end())
            << expected;
    // The bar may stand still between stages but must not move back.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    Frames(1);
    ASSERT_TRUE(ref) << "the loader survives the scene change";
    EXPECT_FALSE(ref->loaderBody->activeSelf());
    EXPECT_EQ(LevelLoader::Manager.get(), ref.get());

    ref->LoadLevel("Driving");
    EXPECT_EQ(ref->sceneName, "Driving");
}

TEST_F(SceneLoadingTest, ALaterLoaderDestroysItselfAndManagerKeepsTheFirst) {
    engine::SceneManager::AddToBuild(1, "Menu", [](engine::SceneBuild& b) {
        b.Stage(1, [&s = b.scene] {
            // This object is made as the new scene builds, while the first loader has been carried
            // over, so for a moment two exist.
            engine::GameObject* go = s.CreateGameObject("LevelLoader");
            go->AddComponent<LevelLoader>();
        });
    });
    engine::Ref<LevelLoader> first(MakeLoader());
    engine::SceneManager::LoadScene(1);
    Frames(3);
    ASSERT_EQ(ActiveIndex(), 1);
    EXPECT_TRUE(first);
    EXPECT_EQ(LevelLoader::Manager.get(), first.get());
    EXPECT_EQ(engine::FindObjectsOfType<LevelLoader>().size(), 1u);
}

TEST_F(SceneLoadingTest, LoadingAMissingSceneHidesTheScreenAndKeepsTheScene) {
    LevelLoader* loader = MakeLoader();
    Create("StaysHere");
    loader->LoadLevel("Nowhere");
    Frames(3);
    EXPECT_FALSE(loader->loaderBody->activeSelf());
    // -1 is the index of the scene the test itself runs in, which is not part of the build.
    EXPECT_EQ(ActiveIndex(), -1);
    EXPECT_TRUE(log->ContainsSubstring("Nowhere"));
}

TEST_F(SceneLoadingTest, LoadSceneAsksTheLoaderForItsOwnSceneAndLoadSceneOptionsLoadsWithoutAScreen) {
    AddScene(1, "Menu", 3);
    AddScene(4, "Garage");
    LevelLoader* loader = MakeLoader();
    auto* button = Create("Button")->AddComponent<Pluginss::LoadScene>();
    button->SceneName = "Garage";
    // The component's own SceneName decides; the argument has no effect.
    button->LoadSceneLevel("ignored");
    EXPECT_EQ(loader->sceneName, "Garage");
    Frames(6);
    EXPECT_EQ(ActiveIndex(), 4);

    auto* options = Create("Options")->AddComponent<Pluginss::LoadSceneOptions>();
    options->LoadLevelAsync(1);
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 4) << "the background load starts one frame later";
    Frames(8);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_FALSE(LevelLoader::Manager->loaderBody->activeSelf());
}

// ---- start-up bar ----

struct BarRecord {
    int firstStart = 0, firstComplete = 0, start = 0, complete = 0;
    // Stays at -1 until a complete event fires, so a bar that did not finish fails the check for
    // at least 5 seconds.
    float elapsedAtComplete = -1;
};

class FakerLoaderTest : public shelltest::ShellScene {
protected:
    // One launch of the start-up screen: a fresh bar on the stored first-launch flag.
    FakerLoader* Launch(BarRecord& r) {
        engine::GameObject* go = CreateUI("StartUp");
        // The bar begins loading when it is switched on, so the listeners have to be attached
        // before that or the start events go uncounted.
        go->SetActive(false);
        auto* bar = go->AddComponent<FakerLoader>();
        bar->progressBar = go->AddComponent<engine::Image>();
        // The listeners hold r by reference, so the caller's record must live as long as the bar
        // can raise events.
        bar->onLoadingFirstTimeStart.AddPersistentListener([&r] { ++r.firstStart; });
        bar->onLoadingStart.AddPersistentListener([&r] { ++r.start; });
        bar->onLoadingFirstTimeComplete.AddPersistentListener([&r, bar] {
            ++r.firstComplete;
            r.elapsedAtComplete = bar->elapsedTime;
        });
        bar->onLoadingComplete.AddPersistentListener([&r, bar] {
            ++r.complete;
            r.elapsedAtComplete = bar->elapsedTime;
        });
        go->SetActive(true);
        return bar;
    }
};

TEST_F(FakerLoaderTest, BarIsHalfFullAtHalfTimeAndCompletesOnceInTheFirstFrameAtTheEnd) {
    BarRecord r;
    FakerLoader* bar = Launch(r);
    Frames(150);  // 2.5 s
    // At 60 steps a second, 150 frames are 2.5 of the bar's 5 seconds, which is a fill of 0.5.
    EXPECT_NEAR(bar->progressBar->fillAmount(), 0.5f, 1e-4f);
    EXPECT_TRUE(bar->isLoading);
    while (r.firstComplete == 0 && engine::Time::frameCount() < 400) Frames(1);
    EXPECT_GE(r.elapsedAtComplete, 5.0f);
    // One step before completion the time must still have been below 5, so the bar ended in the
    // first frame that reached it.
    EXPECT_LT(r.elapsedAtComplete - kStep, 5.0f) << "not a frame later than needed";
    EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), 1.0f);
    Frames(120);
    EXPECT_EQ(r.firstComplete, 1);
    EXPECT_EQ(r.complete, 0);
    bar->StartLoading();
    bar->StartLoading();  // ignored while running
    // 310 frames are about 5.17 seconds, enough for one more full run; a second call that
    // restarted the bar would raise start twice.
    Frames(310);
    EXPECT_EQ(r.start, 1);
    EXPECT_EQ(r.complete, 1) << "after the first bar every start is a normal one";
}

TEST_F(FakerLoaderTest, FirstLaunchRunsTheFirstTimeEventsOnceAndQuittingEarlyRepeatsThem) {
    BarRecord quitEarly;
    engine::Ref<FakerLoader> early(Launch(quitEarly));
    Frames(120);
    engine::Destroy(&early->gameObject());  // the player quits during the first bar
    Frames(1);
    EXPECT_EQ(quitEarly.firstStart, 1);
    // After 2 of the 5 seconds the flag is still up, since it is cleared on completion and not at
    // the start. The default of true also covers an entry that was not stored yet.
    EXPECT_TRUE(PrefsStore::GetBool(FakerLoader::FirstTimeKey, true));

    BarRecord first, second;
    Launch(first);
    Step(6);
    EXPECT_EQ((std::array{first.firstStart, first.firstComplete, first.start, first.complete}),
              (std::array{1, 1, 0, 0}));
    EXPECT_EQ(PrefsStore::GetString(FakerLoader::FirstTimeKey), "false");
    Launch(second);
    Step(6);
    EXPECT_EQ((std::array{second.firstStart, second.firstComplete, second.start, second.complete}),
              (std::array{0, 0, 1, 1}));
}

TEST_F(FakerLoaderTest, DamagedFirstLaunchFlagCountsAsAFirstLaunch) {
    // Neither "true" nor "false": the value falls back to a first launch, and completing the bar
    // replaces the damaged text.
    PrefsStore::SetString(FakerLoader::FirstTimeKey, "perhaps");
    BarRecord r;
    Launch(r);
    Step(6);
    EXPECT_EQ(r.firstComplete, 1);
    EXPECT_EQ(PrefsStore::GetString(FakerLoader::FirstTimeKey), "false");
}

// ---- loading pictures ----

class LoadingScreenSwitchTest : public shelltest::ShellScene {
protected:
    // Shows one loading screen with a fresh switch (a new launch) and returns the picture shown.
    std::string ShowScreen(int pictures) {
        engine::GameObject* go = CreateUI("LoadingScreen");
        go->SetActive(false);
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Rectangle("scene-default");
        auto* cycle = go->AddComponent<LoadingScreenSwitch>();
        for (int i = 0; i < pictures; ++i)
            cycle->loadingSprites.push_back(engine::Sprite::Rectangle("pic" + std::to_string(i)));
        cycle->image = image;
        go->SetActive(true);
        std::string shown = image->sprite.name;
        engine::Destroy(go);
        Frames(1);
        return shown;
    }
};

TEST_F(LoadingScreenSwitchTest, PicturesCycleInOrderAcrossScreensAndLaunches) {
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(ShowScreen(3));
    EXPECT_EQ(shown, (std::vector<std::string>{"pic0", "pic1", "pic2", "pic0", "pic1"}));
    // The stored value is the index for the next screen: five screens over three pictures give 5 %
    // 3 = 2, which is why the screen below starts at "c" and wraps to "a".
    EXPECT_EQ(PrefsStore::GetInt(LoadingScreenSwitch::LastKey), 2);

    // Re-enabling the same screen also moves on.
    engine::GameObject* go = CreateUI("Screen");
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* cycle = go->AddComponent<LoadingScreenSwitch>();
    cycle->loadingSprites = {engine::Sprite::Rectangle("a"), engine::Sprite::Rectangle("b"),
                             engine::Sprite::Rectangle("c")};
    cycle->image = image;
    go->SetActive(true);
    EXPECT_EQ(image->sprite.name, "c");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(image->sprite.name, "a");
}

TEST_F(LoadingScreenSwitchTest, OnePictureAlwaysShowsAndEdgeCasesStaySafe) {
    EXPECT_EQ(ShowScreen(1), "pic0");
    EXPECT_EQ(ShowScreen(1), "pic0");
    // The default of -5 separates a stored 0 from a missing entry.
    EXPECT_EQ(PrefsStore::GetInt(LoadingScreenSwitch::LastKey, -5), 0);

    EXPECT_EQ(ShowScreen(0), "scene-default") << "no pictures: the image keeps its own";
    EXPECT_TRUE(log->Contains("No loading sprites assigned to LoadingScreenSwitch"));

    // The list shrank since the index was stored (or the entry is damaged): start over at 0.
    for (int stored : {7, -3}) {
        // 7 is past the end of three pictures and -3 is below 0; both count as index 0, after
        // which 1 is stored for the next screen.
        PrefsStore::SetInt(LoadingScreenSwitch::LastKey, stored);
        EXPECT_EQ(ShowScreen(3), "pic0") << stored;
        EXPECT_EQ(PrefsStore::GetInt(LoadingScreenSwitch::LastKey), 1);
    }
}

// ---- menu ----

class MenuTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        previousAssets = engine::Resources::AssetsDirectory();
        engine::Resources::SetAssetsDirectory(assets.path);
        // High enough for the 1,000,000-byte packs to arrive within the frames the tests wait.
        engine::AssetDelivery::SetBandwidth(100'000'000);
    }
    void TearDown() override {
        engine::Resources::SetAssetsDirectory(previousAssets);
        ShellScene::TearDown();
    }
    // The scenes text is written as raw JSON, so callers pass an array literal with its own
    // brackets and quotes.
    void WritePack(const std::string& name, const std::string& scenes) {
        auto folder = std::filesystem::path(assets.path) / "packs" / name;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "pack.json")
            << R"({"name": ")" << name << R"(", "sizeBytes": 1000000, "scenes": )" << scenes << "}";
    }
    Menu* MakeMenu(bool testingOnMobile) {
        engine::GameObject* go = Create("Menu");
        go->SetActive(false);
        auto* menu = go->AddComponent<Menu>();
        menu->TestingOnMobile = testingOnMobile;
        go->SetActive(true);
        return menu;
    }
    testsupport::TempDir assets;
    std::string previousAssets;
};

TEST_F(MenuTest, EnteringTheMenuSetsFrameRateAndSleepAndRestoresOnlyAStoppedClock) {
    // Only a clock at 0 is set back to 1; the slow and fast rates pass through unchanged.
    for (auto [before, after] : {std::pair{0.0f, 1.0f}, std::pair{0.5f, 0.5f}, std::pair{2.0f, 2.0f}}) {
        engine::Time::SetTimeScale(before);
        engine::Ref<Menu> menu(MakeMenu(true));
        Frames(1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), after) << before;
        EXPECT_EQ(engine::Application::targetFrameRate(), 40);
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
        // Removing the menu has to give the sleep setting back to the system.
        engine::Destroy(&menu->gameObject());
        Frames(1);
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
    }
}

TEST_F(MenuTest, FreeDriveFromTheBuildStoresMinusOneAndAJobLoadKeepsTheStoredJob) {
    AddScene(2, "Driving");
    engine::GameObject* loaderObject = Create("LevelLoader");
    loaderObject->AddComponent<LevelLoader>();
    Menu* menu = MakeMenu(true);
    PrefsStore::SetInt("currentJob", 3);
    // A call with a number leaves currentJob alone, while the call without one below stores -1 for
    // a free drive.
    menu->LoadLevel(7);
    EXPECT_EQ(PrefsStore::GetInt("currentJob"), 3);
    Frames(5);
    EXPECT_EQ(ActiveIndex(), 2);

    Menu* again = MakeMenu(true);
    again->LoadLevel();
    EXPECT_EQ(PrefsStore::GetInt("currentJob"), -1);
}

TEST_F(MenuTest, FreeDriveFromThePackLoadsItsFirstSceneAtOnce) {
    AddScene(2, "Driving");
    // "Other" is not in the build, so a menu that took anything but the first scene would not
    // reach index 2.
    WritePack("update_2024", R"(["Driving", "Other"])");
    Menu* menu = MakeMenu(false);
    menu->LoadLevel();
    EXPECT_EQ(PrefsStore::GetInt("currentJob"), -1);
    for (int i = 0; i < 120 && ActiveIndex() != 2; ++i) Frames(1);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_TRUE(log->Contains("Loading scene: Driving"));
    EXPECT_TRUE(engine::AssetDelivery::IsDownloaded("update_2024"));
}

TEST_F(MenuTest, APackThatFailsOrHoldsNoSceneIsLoggedAndTheMenuStays) {
    struct Case {
        const char* scenes;  // null: no pack at all
        const char* line;
    } cases[] = {{nullptr, "Failed to load AssetBundle: Failed"}, {"[]", "No scenes found in the AssetBundle!"}};
    for (const auto& c : cases) {
        // Delivery state is static, so without this the failed pack of the first case could carry
        // over into the second.
        engine::AssetDelivery::Reset();
        std::filesystem::remove_all(std::filesystem::path(assets.path) / "packs");
        if (c.scenes) WritePack("update_2024", c.scenes);
        log->Clear();
        engine::Ref<Menu> menu(MakeMenu(false));
        menu->LoadLevel();
        Frames(60);
        EXPECT_TRUE(log->Contains(c.line)) << c.line;
        EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 1) << c.line;
        EXPECT_TRUE(menu) << "the menu stays";
        EXPECT_EQ(ActiveIndex(), -1);
    }
}

TEST_F(MenuTest, HandleABAssetsStartsTheScenePackAndItsRoutineConfirmsMobileData) {
    WritePack("sceneassetbundle", "[]");
    WritePack("big", "[]");
    auto* handler = Create("HandleABAssets")->AddComponent<HandleABAssets>();
    ASSERT_TRUE(handler->request());
    EXPECT_EQ(handler->request()->packName(), "sceneassetbundle");
    Frames(30);
    EXPECT_EQ(handler->request()->status(), engine::AssetDeliveryStatus::Loaded);

    // A threshold of 1 byte puts the 1,000,000-byte pack above the confirmation limit, so the
    // routine has to get mobile data confirmed before it can finish.
    engine::AssetDelivery::SetNetwork(engine::DeliveryNetwork::Cellular);
    engine::AssetDelivery::SetCellularConfirmationBytes(1);
    bool finished = false;
    // The lambda captures nothing and takes its values as parameters: those are kept in the
    // coroutine, while captures would die with the temporary closure at the end of this statement.
    // The flag refers to finished, which is still in scope while the frames below run the routine.
    handler->StartRoutine([](HandleABAssets* h, bool& flag) -> engine::Routine {
        co_await h->DownloadAssetBundle("big");
        flag = true;
    }(handler, finished));
    Frames(60);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(engine::AssetDelivery::IsDownloaded("big"));
}

}  // namespace
