/*
 * Both LoadLevel overloads show the loading screen and start one routine, which loads by index
 * when that is 0 or more and by name otherwise, then hides the screen.
 */
#include "shell/LevelLoader.h"

#include "platform/engine/Debug.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SingleInstance.h"

namespace Pluginss {

namespace {
void ForgetLoader() { LevelLoader::Manager.Reset(); }
const bool registered = engine::ProcessState::Register("LevelLoader", &ForgetLoader);
}  // namespace

void LevelLoader::Awake() { engine::RegisterSingleInstance(Manager, this); }

void LevelLoader::LoadLevel(const std::string& SceneName) {
    engine::Debug::Log("Loading Started");
    if (loaderBody) loaderBody->SetActive(true);
    sceneName = SceneName;
    StartRoutine(LoadRoutine(SceneName, -1));
}

void LevelLoader::LoadLevel(int index) {
    engine::Debug::Log("Loading Started");
    if (loaderBody) loaderBody->SetActive(true);
    StartRoutine(LoadRoutine({}, index));
}

engine::Routine LevelLoader::LoadRoutine(std::string name, int index) {
    // Gives the loading screen just switched on a frame to appear before the load begins.
    co_await engine::NextFrame();
    auto operation =
        index >= 0 ? engine::SceneManager::LoadSceneAsync(index) : engine::SceneManager::LoadSceneAsync(name);
    if (operation) {
        operation->allowSceneActivation = false;
        while (!operation->isDone()) {
            if (progressImage) progressImage->SetFillAmount(operation->progress());
            // The load cannot finish while activation is held, so it is released at 0.9; waiting
            // for 1 here would never end.
            if (operation->progress() >= 0.9f) operation->allowSceneActivation = true;
            co_await engine::NextFrame();
        }
        // The loop ends without drawing the last value, so the finished progress is written once
        // more.
        if (progressImage) progressImage->SetFillAmount(operation->progress());
    }
    // A scene missing from the build was reported by the scene manager; the screen goes away
    // either way so the current scene stays usable.
    if (loaderBody) loaderBody->SetActive(false);
}

}  // namespace Pluginss
