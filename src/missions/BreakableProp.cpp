#include "missions/BreakableProp.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"

void BreakableProp::OnTriggerEnter(engine::Collider& other) {
    if (broken) return;
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    engine::GameObject& hitter = body->gameObject();
    // Only the player's rig breaks props: a truck, or a trailer it hauls.
    if (!hitter.GetComponentInParent<engine::VehicleController>() &&
        !hitter.GetComponentInParent<engine::TrailerUnit>())
        return;
    lastHitPressure = PressureFor(body->velocity().magnitude());
    Break();
    OnHit.Invoke(lastHitPressure);
}

void BreakableProp::Break() {
    broken = true;
    // Knocked over: it lies on its side, and its volume is done with.
    engine::Transform& t = transform();
    t.SetRotation(t.rotation() * engine::Quaternion::Euler(85.0f, 0, 0));
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) c->SetEnabled(false);
}
