#include "driving/ArrowDirection.h"

#include "platform/engine/Transform.h"

void ArrowDirection::LateUpdate() {
    if (!target) return;
    const engine::Vector3 to = target->position() - transform().position();
    // Straight above or below, or on top of it, the direction is undefined: keep the last one.
    if (to.x * to.x + to.z * to.z < 1e-8f) return;
    transform().LookAt(target->position(), engine::Vector3::up());
}
