/*
 * Passes a click on to the shared LevelLoader; with no live loader it logs an error and loads
 * nothing.
 */
#include "shell/LoadScene.h"

#include "platform/engine/Debug.h"
#include "shell/LevelLoader.h"

namespace Pluginss {

void LoadScene::LoadSceneLevel([[maybe_unused]] const std::string& str) {
    if (!LevelLoader::Manager) {
        engine::Debug::LogError("LoadScene: no LevelLoader in the game; \"" + SceneName + "\" is not loaded");
        return;
    }
    LevelLoader::Manager->LoadLevel(SceneName);
}

}  // namespace Pluginss
