/*
 * Enabling records a position and starts the delayed switch-on, and disabling puts that position
 * back through the same Moved() choice.
 */
#include "components/AciveDelay.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

engine::GameObject& AciveDelay::Moved() const { return objectToActivate ? *objectToActivate : gameObject(); }

void AciveDelay::OnEnable() {
    // Read before the routine starts, so nothing it switches on has moved the object yet.
    startPositon = Moved().transform().position();
    StartRoutine(Activate());
}

engine::Routine AciveDelay::Activate() {
    co_await engine::Wait(delay);
    if (isAnimator)
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (objectToActivate) objectToActivate->SetActive(true);
}

void AciveDelay::OnDisable() {
    if (isAnimator)
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    Moved().transform().SetPosition(startPositon);
}
