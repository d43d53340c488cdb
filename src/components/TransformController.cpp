/*
 * Copies placement from one transform to another through entry points that share one gate, Pick.
 * Pick settles the two references and checks them, and a copy follows only when it returns true.
 * The references are fields, so what one call picks is still there for the next.
 */
#include "components/TransformController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

bool TransformController::Pick() {
    if (SelfChange) changeable = engine::Ref<engine::Transform>(&transform());
    if (RandomChange) {
        // An empty parent is refused before the draw, because it has no child index to draw.
        if (!targetsParent || targetsParent->childCount() == 0) {
            engine::Debug::LogError("TransformController on " + gameObject().name +
                                    ": no children to pick a target from; nothing changed");
            return false;
        }
        target = engine::Ref<engine::Transform>(
            targetsParent->GetChild(engine::Random::Range(0, targetsParent->childCount())));
    }
    if (!target || !changeable) {
        engine::Debug::LogError("TransformController on " + gameObject().name +
                                ": no target or nothing to change; nothing changed");
        return false;
    }
    return true;
}

// Picks once for all its parts. Separate SetPosition and SetRotation calls each pick again, so
// with RandomChange they may copy from two different children.
void TransformController::SetTransform() {
    if (!Pick()) return;
    if (ChangePosition) changeable->SetPosition(target->position());
    if (ChangeRotaion) changeable->SetRotation(target->rotation());
    if (ChangeScale) changeable->SetLocalScale(target->localScale());
}

void TransformController::SetPosition() {
    if (Pick()) changeable->SetPosition(target->position());
}

void TransformController::SetRotation() {
    if (Pick()) changeable->SetRotation(target->rotation());
}

void TransformController::SetScale() {
    if (Pick()) changeable->SetLocalScale(target->localScale());
}
