#include "scenes/StartupScene.h"

void BuildStartupScene(engine::SceneBuild& build) {
    build.Stage(1.0f, [&scene = build.scene] { scene.CreateGameObject("StartUp"); });
}
