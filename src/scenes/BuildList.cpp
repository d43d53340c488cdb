#include "scenes/BuildList.h"

#include "platform/engine/SceneManager.h"
#include "scenes/StartupScene.h"

void RegisterScenes() {
    engine::SceneManager::AddToBuild(0, "StartUp", BuildStartupScene);
}
