/*
 * Enters the start-up, menu, driving and track builder scenes in the SceneManager's build list,
 * pairing each index and name with its builder function, which is handed over rather than called
 * here.
 */
#include "scenes/BuildList.h"

#include "platform/engine/SceneManager.h"
#include "scenes/DrivingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/StartupScene.h"
#include "scenes/TrackBuilderScene.h"
#include "shell/SceneHandOff.h"

void RegisterScenes() {
    engine::SceneManager::AddToBuild(StartupSceneBuildIndex, "StartUp", BuildStartupScene);
    engine::SceneManager::AddToBuild(MenuSceneBuildIndex, "Menu", BuildMenuScene);
    engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
    engine::SceneManager::AddToBuild(TrackBuilderSceneBuildIndex, TrackBuilderSceneName, BuildTrackBuilderScene);
}
