/*
 * Loads scenes by name or build index, either directly or through one shared routine in which the
 * index -1 means "use the name".
 */
#include "shell/LoadSceneOptions.h"

#include "platform/engine/SceneManager.h"

namespace Pluginss {

void LoadSceneOptions::LoadLevel(const std::string& name) { engine::SceneManager::LoadScene(name); }
void LoadSceneOptions::LoadLevel(int index) { engine::SceneManager::LoadScene(index); }
void LoadSceneOptions::LoadLevelAsync(const std::string& name) { StartRoutine(LoadRoutine(name, -1)); }
void LoadSceneOptions::LoadLevelAsync(int index) { StartRoutine(LoadRoutine({}, index)); }

engine::Routine LoadSceneOptions::LoadRoutine(std::string name, int index) {
    co_await engine::NextFrame();
    auto operation =
        index >= 0 ? engine::SceneManager::LoadSceneAsync(index) : engine::SceneManager::LoadSceneAsync(name);
    // A load that could not start ends here and leaves the current scene in place.
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    while (!operation->isDone()) {
        // isDone stays false until activation is released, so this test has to sit inside the
        // loop.
        if (operation->progress() >= 0.9f) operation->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}

}  // namespace Pluginss
