#include "components/AutoEnableDisable.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void AutoEnableDisable::Start() {
    if (!gameobject) {
        engine::Debug::LogError("AutoEnableDisable on " + gameObject().name + ": no object to switch");
        return;
    }
    StartRoutine(Loop());
}

engine::Routine AutoEnableDisable::Loop() {
    // Ends when the object is gone: its own routines end with it, and a destroyed target stops it.
    while (gameobject) {
        co_await engine::Wait(OnOffDelay);
        if (!gameobject) break;
        gameobject->SetActive(true);
        co_await engine::Wait(OnOffDelay);
        if (!gameobject) break;
        gameobject->SetActive(false);
    }
}
