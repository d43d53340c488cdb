/*
 * Walks the tutorial list in order and starts at most one entry, either straight away or through
 * an EnableChecker put on the entry's object. In the delayed case the runner waits in
 * referenceTutorial until the checker's OnEnable calls EnableCheck. Both paths activate the
 * runner's object before calling StartOver.
 */
#include "tutorials/TutorialsSequencer.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "tutorials/Tutorials.h"

namespace TutorialsSystem {

void TutorialsSequencer::Start() {
    for (const SequenceClass& entry : Sequence) {
        Tutorials* runner = entry.Tutorial.get();
        if (!runner) continue;  // a runner gone with its object starts nothing and stops nothing
        const std::string& name = runner->gameObject().name;
        const bool completed = runner->IsCompleted();
        // Tested before the skip rules, so an unfinished activator entry ends the walk even when
        // its runner has Disable set.
        if (!completed && entry.ViaActivator) {
            engine::Debug::Log(name + " breaking because it depends on activator");
            return;
        }
        if (runner->Disable || completed || runner->AutoStart) {
            engine::Debug::Log(name + " skiping" + engine::Format("\nDisable = {0}", runner->Disable) +
                               engine::Format("\nCompleted = {0}", completed) +
                               engine::Format("\nAutoStart = {0}", runner->AutoStart));
            continue;
        }
        if (entry.EnableObject) {
            referenceTutorial = entry.Tutorial;
            entry.EnableObject->AddComponent<EnableChecker>()->SetReference(this);
        } else {
            runner->gameObject().SetActive(true);
            runner->StartOver();
        }
        return;
    }
}

void TutorialsSequencer::EnableCheck() {
    if (!referenceTutorial) return;
    referenceTutorial->gameObject().SetActive(true);
    referenceTutorial->StartOver();
}

void EnableChecker::OnEnable() {
    // If adding the checker enables it at once, SetReference has not run yet: the empty reference
    // makes this call do nothing, and the checker waits for the next enabling.
    if (!mainScript) return;
    engine::Ref<TutorialsSequencer> sequencer = mainScript;
    engine::Destroy(this);
    sequencer->EnableCheck();
}

}  // namespace TutorialsSystem
