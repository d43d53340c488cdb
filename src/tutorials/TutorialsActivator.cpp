/*
 * Turns one configured scene event into calls on a tutorial runner. The lifecycle, trigger and
 * button hooks compare howToStart with their own kind and, on a match, lead to OnStart, which
 * resolves the runner and acts on it. Trigger contacts pass through Contact first, which filters
 * them by component type name and sets the latch that OnEnable clears.
 */
#include "tutorials/TutorialsActivator.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "tutorials/Tutorials.h"
#include "tutorials/TutorialsManager.h"

namespace TutorialsSystem {

namespace {
std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void TutorialsActivator::OnStart() {
    if (ReferenceByID) tutorialsReference = engine::Ref<Tutorials>(TutorialsManager::GetTutorialByID(TutorialID));
    Tutorials* runner = tutorialsReference.get();
    if (!runner) {
        engine::Debug::LogError(
            engine::Format("Tutorial with {0} Not Found In Scene - Ref({1})", TutorialID, gameObject().name));
        return;
    }
    // Completing a step may destroy the runner, which the raw pointer cannot show; the reference
    // turns null, so it is tested before the runner is used again.
    engine::Ref<Tutorials> keep(runner);
    if (CompleteCurrentTutorial && runner->gameObject().activeSelf()) runner->CompleteCurrentTutorial();
    if (!keep) return;
    // The completion panel takes precedence: TutorialIndex is not used when it is requested.
    if (ShowCompletionUI && runner->gameObject().activeSelf()) {
        runner->CheckCompletionUIShow();
        return;
    }
    if (runner->gameObject().activeSelf()) runner->StartTutorial(TutorialIndex);
}

void TutorialsActivator::OnEnable() {
    if (howToStart == HowToStart::WhenEnabled) OnStart();
    triggered = false;
    if (howToStart == HowToStart::OnUIButtonPressed) {
        engine::Button* button = GetComponent<engine::Button>();
        if (!button) {
            engine::Debug::LogError("Button not found on " + gameObject().name);
        } else if (!buttonListened) {
            // Once: one press fires the activator once however often it was enabled.
            engine::Ref<TutorialsActivator> self(this);
            // The captured reference makes a press after the activator is gone do nothing.
            button->onClick.AddListener([self] {
                if (self) self->OnStart();
            });
            buttonListened = true;
        }
    }
}

void TutorialsActivator::OnDisable() {
    if (howToStart == HowToStart::WhenDisabled) OnStart();
}

void TutorialsActivator::OnDestroy() {
    if (howToStart == HowToStart::WhenDestroyed) OnStart();
}

void TutorialsActivator::OnTriggerEnter(engine::Collider& other) {
    if (howToStart == HowToStart::WhenTriggerEntered) Contact(other);
}

void TutorialsActivator::OnTriggerExit(engine::Collider& other) {
    if (howToStart == HowToStart::WhenTriggerExited) Contact(other);
}

void TutorialsActivator::Contact(engine::Collider& other) {
    if (triggered) return;
    if (getComponentInParent.empty()) {
        engine::Debug::LogError("Trigger able Component Name Not assigned in " + gameObject().name);
        return;
    }
    components.clear();
    // Climbs from the collider's object to the root, so a collider on a child part matches a
    // component on its parent. Transforms and colliders are left out and cannot be matched.
    for (engine::Transform* t = &other.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().Components())
            if (c.get() != static_cast<engine::Component*>(t) && !dynamic_cast<engine::Collider*>(c.get()))
                components.push_back(Lower(c->TypeName()));
    // Whole names are compared: "Engine::vehiclecontroller" matches engine::VehicleController, but
    // "VehicleController" alone does not. A mismatch returns before the latch is set, so a later
    // contact can still fire.
    if (std::find(components.begin(), components.end(), Lower(getComponentInParent)) == components.end()) return;
    triggered = true;
    OnStart();
}

}  // namespace TutorialsSystem
