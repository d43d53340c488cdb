#pragma once
// TrailerAttachPoint: a coupling point's trigger volume, on every truck's fifth wheel and every
// trailer's kingpin. Only the trailer-side point acts when the two touch (the truck side finds no
// vehicle above the trailer's point); both sides report the separation, so the scene's
// TrailerController may hear it twice.
#include "platform/engine/Component.h"

namespace engine {
class TrailerUnit;
class VehicleController;
}  // namespace engine

class TrailerAttachPoint : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void ActivateController(engine::TrailerUnit* trailer, engine::VehicleController* vehicle);
    void DeactivateController();
};
