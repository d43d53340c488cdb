/*
 * Filters trigger contacts down to those between two attach points and passes them to the scene's
 * TrailerController, which is looked up at each contact. Without a controller the contact is
 * dropped.
 */
#include "jobs/TrailerAttachPoint.h"

#include "jobs/TrailerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"

void TrailerAttachPoint::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    // Wheels, bodies and scenery also enter the volume; only another attach point counts.
    if (!go.GetComponent<TrailerAttachPoint>()) return;
    engine::VehicleController* vehicle = go.GetComponentInParent<engine::VehicleController>();
    if (!vehicle) return;
    ActivateController(gameObject().GetComponentInParent<engine::TrailerUnit>(), vehicle);
}

void TrailerAttachPoint::OnTriggerExit(engine::Collider& other) {
    // No vehicle check here, unlike on entry, so either side's exit is passed on.
    if (other.gameObject().GetComponent<TrailerAttachPoint>()) DeactivateController();
}

void TrailerAttachPoint::ActivateController(engine::TrailerUnit* trailer, engine::VehicleController* vehicle) {
    if (TrailerController* c = engine::FindObjectOfType<TrailerController>()) c->OnEnter(trailer, vehicle);
}

void TrailerAttachPoint::DeactivateController() {
    if (TrailerController* c = engine::FindObjectOfType<TrailerController>()) c->OnExit();
}
