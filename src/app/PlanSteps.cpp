/*
 * Finds UI objects by name and drives them through the event system, a small action at a time.
 * FindActiveObject is the lookup under both Click and TypeInto, and PassFirstLaunchPanels builds
 * on those to clear the menu's panels over several frames. Nothing is remembered between calls:
 * the scene is read afresh, so an action that failed can be tried again on the next frame.
 */
#include "app/PlanSteps.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

namespace plansteps {

engine::GameObject* FindActiveObject(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::Engine::Get().ForEachLoadedObject(
        [&](engine::GameObject& go) {
            // The visit goes on after a match, so the test on found is what keeps the first one.
            if (!found && go.activeInHierarchy() && go.name == name) found = &go;
        },
        false);
    return found;
}

namespace {

bool LoadingScreenShown() {
    auto& loader = Pluginss::LevelLoader::Manager;
    return loader && loader->loaderBody && loader->loaderBody->activeInHierarchy();
}

}  // namespace

bool SceneSettled(int buildIndex) {
    return engine::SceneManager::GetActiveScene().buildIndex() == buildIndex && !LoadingScreenShown() &&
           engine::Time::timeSinceLevelLoad() >= kSettleSeconds;
}

bool Click(const std::string& name) {
    engine::GameObject* target = FindActiveObject(name);
    if (!target || !engine::EventSystem::ClickObject(*target)) return false;
    engine::Debug::Log("autoplay: clicked " + name);
    return true;
}

bool TypeInto(const std::string& name, const std::string& text) {
    engine::GameObject* target = FindActiveObject(name);
    auto* field = target ? target->GetComponent<engine::InputField>() : nullptr;
    if (!field) return false;
    if (!field->isFocused() && !Click(name)) return false;
    if (!field->isFocused()) return false;
    // One backspace per character held, sent ahead of the new text in the same call: a field
    // holding "Ann" gets three.
    std::string keys(static_cast<std::size_t>(engine::InputField::CharacterCount(field->text())), '\b');
    engine::EventSystem::TypeText(keys + text);
    engine::Debug::Log("autoplay: typed \"" + text + "\" into " + name);
    return true;
}

bool PassFirstLaunchPanels(bool passRegistration, bool passRewards) {
    if (engine::SceneManager::GetActiveScene().buildIndex() != MenuSceneBuildIndex) return false;
    if (FindActiveObject("RegistrationPanel")) {
        if (!passRegistration) return false;  // the plan registers; the pop-ups below wait for it
        if (!SceneSettled(MenuSceneBuildIndex)) return true;
        // Typing and registering fall on separate frames: the button is clicked only once the
        // field reads "Driver".
        if (auto* field = FindActiveObject("NameInput");
            field && field->GetComponent<engine::InputField>()->text() != "Driver")
            TypeInto("NameInput", "Driver");
        else
            Click("RegisterButton");
        return true;
    }
    if (!passRewards) return false;
    // True even when the click missed, so the caller keeps waiting while the pop-up is up.
    if (FindActiveObject("StartingRewardPopup")) return Click("StartingRewardClaimButton"), true;
    if (FindActiveObject("DailyRewardPopup")) {
        if (!Click("DailyRewardClaimButton")) Click("DailyRewardCloseButton");
        return true;
    }
    return false;
}

}  // namespace plansteps
