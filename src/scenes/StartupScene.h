#pragma once
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/ui/Sprite.h"

// Scene 0, the start-up screen: the persistent services the whole run shares (the scene loader
// with its loading screen, the music player), the saved settings applied again, and the timed
// start-up bar that leads to the menu.
void BuildStartupScene(engine::SceneBuild& build);

// The loading pictures every loading screen cycles through.
std::vector<engine::Sprite> LoadingPictures();
