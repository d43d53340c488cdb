#pragma once
// Scene 2: the driving map for career jobs and free driving. The whole map (DrivingSceneMap)
// with its roads and cities, one truck per model, the job runner with its trailer templates and
// marker, the coupling coordinator, and the driving UI: the in-progress panel, the Attach/Detach
// button, the completion and failure screens and the minimap.
//
// The career list is read from assets/jobs.json while the scene builds; a list that does not
// parse or lacks a field is logged (file, job index, field) and the scene then stays empty: no
// truck, no job runner.
#include "platform/engine/SceneManager.h"
#include "shell/SceneHandOff.h"  // DrivingSceneBuildIndex

constexpr const char* DrivingSceneName = "Driving";

void BuildDrivingScene(engine::SceneBuild& build);
