#include "scenes/BuildList.h"

#include "platform/engine/SceneManager.h"
#include "scenes/DrivingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/StartupScene.h"

void RegisterScenes() {
    engine::SceneManager::AddToBuild(0, "StartUp", BuildStartupScene);
    engine::SceneManager::AddToBuild(1, "Menu", BuildMenuScene);
    engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
}
