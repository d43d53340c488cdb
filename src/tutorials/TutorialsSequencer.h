#pragma once
// TutorialsSequencer: at scene start, walks its ordered list and starts the first pending
// tutorial that nothing else starts, at once or when a given object is next enabled. It acts once;
// what it leaves behind is at most one EnableChecker, which removes itself after acting.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace TutorialsSystem {

class Tutorials;

class TutorialsSequencer : public engine::Component {
public:
    struct SequenceClass {
        engine::Ref<Tutorials> Tutorial;
        bool ViaActivator = false;  // started by an activator: while unfinished, nothing after it starts
        engine::Ref<engine::GameObject> EnableObject;
    };

    std::vector<SequenceClass> Sequence;

    // Called by the EnableChecker: starts the runner that waited for its object.
    void EnableCheck();

protected:
    void Start() override;

private:
    engine::Ref<Tutorials> referenceTutorial;
};

// Put on a sequencer entry's EnableObject: at its next enabling it hands over to the sequencer
// and removes itself.
class EnableChecker : public engine::Component {
public:
    void SetReference(TutorialsSequencer* sequencer) { mainScript = engine::Ref<TutorialsSequencer>(sequencer); }

protected:
    void OnEnable() override;

private:
    engine::Ref<TutorialsSequencer> mainScript;
};

}  // namespace TutorialsSystem
