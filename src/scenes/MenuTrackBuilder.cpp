/*
 * Adds a button to the career panel that loads the track builder scene. The panel is found by name
 * under the menu's canvas, so the menu must be built first.
 */
#include "scenes/MenuTrackBuilder.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIPlace.h"
#include "scenes/MenuScene.h"
#include "scenes/TrackBuilderScene.h"
#include "shell/LevelLoader.h"

void AddTrackBuilderEntry(engine::Scene& scene) {
    engine::Transform* career = nullptr;
    for (engine::Transform* root : scene.RootTransforms())
        if (root->gameObject().name == "MenuCanvas") career = root->Find("Panels/CareerPanel");
    if (!career) {
        engine::Debug::LogError("Menu: no career panel to put the track builder entry on");
        return;
    }
    // Same column and width as the free drive button, covering -390 to -300 from the panel's
    // middle.
    engine::Button* open =
        menuui::LocalizedButton(*career, "TrackBuilderButton", "track builder",
                                engine::UIPlace{{0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0, -345}, {600, 90}});
    menuui::LabelOf(*open).fontSize = 44;
    open->onClick.AddPersistentListener([] {
        // Looked up at the click and not when the menu is built, so the loader may appear later.
        if (Pluginss::LevelLoader::Manager)
            Pluginss::LevelLoader::Manager->LoadLevel(TrackBuilderSceneBuildIndex);
        else
            engine::Debug::LogError("Menu: no LevelLoader; the track builder cannot be loaded");
    });
}
