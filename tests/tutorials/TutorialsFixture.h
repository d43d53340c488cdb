#pragma once
// A menu-like screen for the tutorial tests: a canvas with three buttons, a toggle, an
// instruction panel with its text, an OK button and a runner (built inactive, so a test sets it
// up before its OnEnable and Start run).
#include <string>

#include "platform/engine/Prefab.h"
#include "platform/ui/UIFactory.h"
#include "support/ShellFixture.h"
#include "tutorials/Tutorials.h"
#include "tutorials/TutorialsManager.h"

namespace tutorialtest {

using TutorialsSystem::Tutorials;

inline engine::Prefab ImagePrefab(const std::string& name, bool catchesPointer) {
    return engine::Prefab(
        name, [name, catchesPointer](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject* {
            engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>(name, parent);
            auto* image = go->AddComponent<engine::Image>();
            image->color = {0, 0, 0, 0.6f};
            image->raycastTarget = catchesPointer;
            // A click on a child bubbles up to its parent's button: the blocker takes it itself.
            if (catchesPointer) go->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
            return go;
        });
}

class TutorialScreen : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
        engine::Transform& root = canvas->transform();
        a = engine::UIFactory::CreateButton(root, "ButtonA", "A", {.position = {-500, 0}, .size = {200, 100}});
        b = engine::UIFactory::CreateButton(root, "ButtonB", "B", {.position = {0, 0}, .size = {200, 100}});
        c = engine::UIFactory::CreateButton(root, "ButtonC", "C", {.position = {500, 0}, .size = {200, 100}});
        toggle = engine::UIFactory::CreateToggle(root, "Toggle", "T", false, nullptr, {.position = {0, -300}});
        panel =
            engine::UIFactory::CreatePanel(root, "Instructions", engine::UIPlace::At({0.5f, 1}, {0, -100}, {800, 120}));
        text = engine::UIFactory::CreateText(panel->transform(), "Text", "", 36);
        panel->gameObject().SetActive(false);
        ok = engine::UIFactory::CreateButton(root, "OkButton", "OK", {.position = {0, 400}, .size = {200, 80}});
        hidden = Create("HiddenWhileShown");

        runnerObject = Create(" Menu Tutorial ");
        runnerObject->SetActive(false);
        runner = runnerObject->AddComponent<Tutorials>();
        runner->TutorialID = 7;
        runner->ClickBlocker = ImagePrefab("Blocker", true);
        runner->OverlayObject = ImagePrefab("Focus", false);
        runner->TutorialInstructionsUI = &panel->gameObject();
        runner->TutorialInstructionsText = text;
    }
    void TearDown() override {
        TutorialsSystem::TutorialsManager::Clear();
        ShellScene::TearDown();
    }

    // A step completed by `button`, with the other two buttons blocked and `button` highlighted.
    Tutorials::Tutorial ButtonStep(engine::Button* button, const std::string& title) {
        Tutorials::Tutorial step;
        step.Title = title;
        step.ActionButton = button;
        step.ObjectToFocus = engine::RectTransform::Of(&button->transform());
        for (engine::Button* other : {a, b, c})
            if (other != button) step.ObjectsNeedToBlock.emplace_back(engine::RectTransform::Of(&other->transform()));
        return step;
    }
    // Activates the runner (OnEnable) and runs a frame (Start).
    void Go() {
        runnerObject->SetActive(true);
        Frames(1);
    }
    int Blockers() { return Count("Blocker"); }
    int Focusers() { return Count("Focus"); }
    int Count(const std::string& name) {
        int n = 0;
        engine::Engine::Get().ForEachLoadedObject([&](engine::GameObject& go) { n += go.name == name; }, true);
        return n;
    }
    int SavedStep() { return runner->CurrentTutorial(); }

    engine::Canvas* canvas = nullptr;
    engine::Button *a = nullptr, *b = nullptr, *c = nullptr, *ok = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Image* panel = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::GameObject* runnerObject = nullptr;
    Tutorials* runner = nullptr;
};

}  // namespace tutorialtest
