/*
 * Puts a full-screen notice over a scene that could not be built and sends the player back to the
 * menu on a timer. AddStartFailureScreen creates the canvas, panel and two texts, then hangs
 * ReturnToMenu on the canvas object, whose Start schedules the scene change.
 */
#include "scenes/DrivingSceneStartFailure.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UIFactory.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

namespace {

constexpr float kSecondsOnScreen = 4.0f;

class ReturnToMenu : public engine::Component {
protected:
    void Start() override {
        Invoke(
            [] {
                // The loader is looked up when the timer fires, not when it is set; without one
                // the menu scene is loaded directly, so the player still gets back.
                if (Pluginss::LevelLoader::Manager)
                    Pluginss::LevelLoader::Manager->LoadLevel(MenuSceneBuildIndex);
                else
                    engine::SceneManager::LoadScene(MenuSceneBuildIndex);
            },
            kSecondsOnScreen);
    }
};

}  // namespace

void AddStartFailureScreen(engine::Scene& scene) {
    using engine::UIFactory;
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "StartFailureCanvas", 50);
    engine::Image* panel =
        UIFactory::CreatePanel(canvas->transform(), "StartFailure", {0, 0}, {1, 1}, {0.16f, 0.04f, 0.04f, 0.95f});
    UIFactory::CreateText(panel->transform(), "Title", "THE DRIVE CANNOT START", 64,
                          {.position = {0, 80}, .size = {1400, 100}});
    UIFactory::CreateText(panel->transform(), "Reason",
                          "The job list could not be read (the log says why). Back to the menu...", 40,
                          {.position = {0, -40}, .size = {1600, 80}});
    canvas->gameObject().AddComponent<ReturnToMenu>();
}
