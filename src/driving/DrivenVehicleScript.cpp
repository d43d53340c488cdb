/*
 * Feeds the odometer by measuring from the last counted point to the truck's present position.
 */
#include "driving/DrivenVehicleScript.h"

#include "driving/DrivenHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

void DrivenVehicleScript::Start() {
    handler = engine::Ref<DrivenHandler>(engine::FindObjectOfType<DrivenHandler>());
    lastdis = transform().position();
}

void DrivenVehicleScript::LateUpdate() {
    const engine::Vector3 here = transform().position();
    const float d = engine::Vector3::Distance(lastdis, here);
    if (!(d > CountedStep)) return;  // a NaN position never counts
    // A chord of 10 units adds 10 / 250 = 0.04 km.
    if (handler) handler->Add(d / UnitsPerKm);
    // Moves on even without a handler, so that stretch is not added later.
    lastdis = here;
}
