/*
 * Prepares the engine for the menu and starts the driving scene by one of two routes. Both
 * LoadLevel overloads end in LoadDrivingScene, which either asks LevelLoader for a scene in the
 * build or requests an asset pack. In the pack route the WaitForPack routine waits for the
 * request, loads the first scene listed and releases the request.
 */
#include "shell/Menu.h"

#include "core/PrefsStore.h"
#include "platform/delivery/AssetDelivery.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "services/AdService.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

void Menu::Start() {
    if (auto* ads = engine::FindObjectOfType<AdService>()) ads->HideBanner();
    engine::Application::SetTargetFrameRate(40);
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    // A scene left while paused can leave the time scale at 0, which would carry over into the
    // menu; other values are kept.
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(1);
}

void Menu::OnDestroy() { engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting); }

void Menu::LoadLevel() {
    // Stored before the load begins, so the -1 is already in place when the driving scene starts.
    Pluginss::PrefsStore::SetInt(CurrentJobKey, -1);
    LoadDrivingScene();
}

void Menu::LoadLevel([[maybe_unused]] int jobIndex) { LoadDrivingScene(); }

void Menu::LoadDrivingScene() {
    if (!TestingOnMobile) {
        LoadFromAssetBundle(DrivingScenePack, -1);
        return;
    }
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(DrivingSceneBuildIndex);
    else
        engine::Debug::LogError("Menu: no LevelLoader; the driving scene is not loaded");
}

void Menu::LoadFromAssetBundle(const std::string& assetBundleName, [[maybe_unused]] int jobIndex) {
    StartRoutine(WaitForPack(engine::AssetDelivery::RetrieveAssetPack(assetBundleName)));
}

engine::Routine Menu::WaitForPack(std::shared_ptr<engine::AssetPackRequest> request) {
    // By reference (the parameter lives in this frame): GCC 12 destroys a by-value capture of a
    // lambda temporary in a co_await expression twice.
    co_await engine::WaitUntil([&request] { return request->isDone(); });
    // A finished request may also have failed, so the status is checked before any scene path is
    // read.
    if (request->status() != engine::AssetDeliveryStatus::Loaded) {
        engine::Debug::LogError(engine::Format("Failed to load AssetBundle: {0}", request->status()));
        co_return;
    }
    std::vector<std::string> scenes = request->GetAllScenePaths();
    if (scenes.empty()) {
        engine::Debug::LogError("No scenes found in the AssetBundle!");
    } else {
        engine::Debug::Log("Loading scene: " + scenes.front());
        engine::SceneManager::LoadScene(scenes.front());
    }
    // Reached with or without a scene in the pack, after the scene load has been requested.
    engine::AssetDelivery::Release(*request, false);
}

void Menu::ShowBannerInGarage() {
    if (auto* ads = engine::FindObjectOfType<AdService>()) ads->ShowBanner();
}

void Menu::HideBannerInGarage() {
    if (auto* ads = engine::FindObjectOfType<AdService>()) ads->HideBanner();
}
