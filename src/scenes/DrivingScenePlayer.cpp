/*
 * Creates a canvas at sorting order 35 and has the shared wallet bar builder fill it, with the
 * level shown and no starting money seeded.
 */
#include "scenes/DrivingScenePlayer.h"

#include "platform/engine/Scene.h"
#include "platform/ui/UIFactory.h"
#include "scenes/PlayerWidgets.h"

void AddDrivingPlayer(engine::Scene& scene) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene, "PlayerHudCanvas", 35);
    playerui::BuildWalletBar(canvas->transform(), engine::UIPlace::At({0, 1}, {24, -20}, {416, 56}),
                             {.showLevel = true, .countSeconds = 1.2f, .seedStartingMoney = false});
}
