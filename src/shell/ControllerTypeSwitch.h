#pragma once
// ControllerTypeSwitch: in the driving scene, hands the stored control type to the vehicle
// package's input settings.
#include "platform/engine/Component.h"

class ControllerTypeSwitch : public engine::Component {
public:
    // 0 touch buttons, 1 tilt, 2 steering wheel (any other value leaves the input settings as
    // they are); the value is stored in every case.
    void SetControllerType(int typeOf);
    int currentController() const { return CurrentController; }

protected:
    void Start() override;

private:
    int CurrentController = 0;
};
