#pragma once
// A headless scene with the shell's global state put back after each test: the build list, the
// single instances, the localization asset, the delivery service, the application records and
// the device settings (screen, quality, control type) that the settings screen changes.
#include <string>
#include <vector>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/audio/AudioListener.h"
#include "platform/delivery/AssetDelivery.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleInputSettings.h"
#include "shell/LevelLoader.h"
#include "shell/Localization.h"
#include "shell/MusicPlayer.h"
#include "support/HeadlessScene.h"

namespace shelltest {

class ShellScene : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        savedBuild = engine::Engine::Get().buildList;
        engine::SceneManager::ClearBuild();
    }
    // The engine reset of the base fixture returns every process-wide setting and singleton.
    void TearDown() override {
        HeadlessScene::TearDown();
        engine::Engine::Get().buildList = savedBuild;
    }
    // A scene of `stages` equally weighted build stages, each adding one object.
    static void AddScene(int index, const std::string& name, int stages = 1) {
        engine::SceneManager::AddToBuild(index, name, [stages, name](engine::SceneBuild& b) {
            for (int i = 0; i < stages; ++i)
                b.Stage(1, [&s = b.scene, i, name] { s.CreateGameObject(name + "-" + std::to_string(i)); });
        });
    }
    engine::GameObject* CreateUI(std::string name, engine::Transform* parent = nullptr) {
        return scene().CreateGameObject<engine::RectTransform>(std::move(name), parent);
    }
    int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex(); }
    // A returning player: registered, with today's reward already offered, so no first-launch
    // panel of the menu covers what a test clicks.
    static void ReturningPlayer() {
        Pluginss::PrefsStore::SetString(Pluginss::PrefKeysManager::CURRENT_USER_NAME_KEY, "Tester");
        Pluginss::PrefsStore::SetLong(Pluginss::PrefKeysManager::TIME_STAMP_KEY,
                                      engine::Engine::Get().wallClock().UnixSeconds());
    }
    // The first active object of that name in any loaded scene, and a click on it through the
    // event system (false when it is not there or the click would not reach it).
    engine::GameObject* Find(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::Engine::Get().ForEachLoadedObject(
            [&](engine::GameObject& go) {
                if (!found && go.activeInHierarchy() && go.name == name) found = &go;
            },
            false);
        return found;
    }
    bool Click(const std::string& name) {
        engine::GameObject* go = Find(name);
        return go && engine::EventSystem::ClickObject(*go);
    }

    std::vector<engine::Engine::BuildEntry> savedBuild;
};

}  // namespace shelltest
