#pragma once
// VehicleInputSettings: the vehicle package's shared input settings. The settings screen picks
// the phone steering type; the on-screen controls (pedal buttons, steer buttons, tilt, wheel)
// write their state here; the player's vehicle reads Read() every fixed step, which adds the
// keyboard or gamepad (arrows or WASD, space for the handbrake) on the desktop.
#include "platform/vehicle/MobileControllerType.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {

class VehicleInputSettings {
public:
    static inline MobileControllerType mobileController = MobileControllerType::TouchButtons;

    // Written by the on-screen controls.
    static inline bool gasPressed = false;
    static inline bool brakePressed = false;
    static inline bool handbrakePressed = false;
    static inline bool steerLeftPressed = false;   // TouchButtons
    static inline bool steerRightPressed = false;  // TouchButtons
    static inline float tilt = 0;                  // Tilt: -1 (left) .. 1 (right)
    static inline float steeringWheel = 0;         // SteeringWheel: -1 .. 1

    static void SetControllerType(int type);  // 0, 1, 2; any other value changes nothing
    static VehicleInput Read();
    static void ResetControls();  // releases every on-screen control (the controller type stays)
};

}  // namespace engine
