#pragma once
#include "platform/engine/SceneManager.h"

// Scene 0: the start-up screen.
void BuildStartupScene(engine::SceneBuild& build);
