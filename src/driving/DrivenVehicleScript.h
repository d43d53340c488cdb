#pragma once
// DrivenVehicleScript: on the truck, measures the odometer's distance. After each frame, once
// the truck is more than 5 units from the last counted point, the straight line to it is added
// to the scene's DrivenHandler (250 units to the kilometre) and the point moves there; shorter
// moves add up until then. A curve counts as its chords; a jump of the truck counts too.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class DrivenHandler;

class DrivenVehicleScript : public engine::Component {
public:
    static constexpr float CountedStep = 5.0f;
    static constexpr float UnitsPerKm = 250.0f;

    engine::Vector3 lastdis;
    engine::Ref<DrivenHandler> handler;

protected:
    void Start() override;
    void LateUpdate() override;
};
