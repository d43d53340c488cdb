#pragma once
// TutorialsActivator: starts a tutorial runner from the scene (optionally completing its current
// step first), or asks it for its completion panel, when its component is enabled, disabled or
// destroyed, when a matching collider enters or leaves its trigger volume, or when the button on
// its object is pressed. A trigger kind fires at most once per enabling: disabling and enabling
// the activator re-arms it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace TutorialsSystem {

class Tutorials;

class TutorialsActivator : public engine::Component {
public:
    enum class HowToStart {
        WhenEnabled = 0,
        WhenDisabled = 1,
        WhenDestroyed = 2,
        WhenTriggerEntered = 3,
        WhenTriggerExited = 4,
        OnUIButtonPressed = 5
    };

    HowToStart howToStart = HowToStart::WhenEnabled;
    // Trigger kinds: the full type name (namespace included, any letter case) of a component that
    // the collider's object or one of its ancestors must carry, e.g. "engine::VehicleController".
    std::string getComponentInParent;
    float DelayToStart = 0.15f;  // not read: the activator acts at once
    bool CompleteCurrentTutorial = false;
    bool ShowCompletionUI = false;
    int TutorialIndex = -1;
    bool ReferenceByID = false;
    int TutorialID = -1;
    engine::Ref<Tutorials> tutorialsReference;

    bool Triggered() const { return triggered; }
    // The activator firing: what its settings say to do with the runner.
    void OnStart();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Contact(engine::Collider& other);

    std::vector<std::string> components;
    bool triggered = false;
    bool buttonListened = false;
};

}  // namespace TutorialsSystem
