#pragma once
// The on-screen driving controls for touch and mouse, writing the vehicle package's input
// settings (keyboard and gamepad keep working beside them):
// - TouchControl: a pedal or steering button, held while pressed;
// - SteeringWheelControl: a wheel turned by dragging round its centre, back to centre when let go;
// - TiltSteering: the device's tilt through its accelerometer; without one (a desktop) it says so
//   in the log once and steers from the steering buttons instead;
// - DrivingControls: shows the controls of the saved control type and follows changes to it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/vehicle/MobileControllerType.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class TouchControl : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    enum class Kind { Gas, Brake, Handbrake, SteerLeft, SteerRight };
    Kind kind = Kind::Gas;

    bool pressed() const { return down; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void OnDisable() override { Set(false); }

private:
    void Set(bool value);
    bool down = false;
};

class SteeringWheelControl : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IInitializePotentialDragHandler,
                             public engine::IDragHandler {
public:
    float MaxAngle = 180.0f;     // degrees either way at full lock
    float ReturnSpeed = 360.0f;  // degrees per second back to centre when let go

    float angle() const { return wheelAngle; }  // clockwise positive
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    float PointerAngle(engine::Vector2 screen) const;  // degrees, counter-clockwise from +x
    void Apply();
    bool grabbed = false;
    float wheelAngle = 0;
    float lastPointerAngle = 0;
};

class TiltSteering : public engine::Component {
public:
    float FullLockDegrees = 30.0f;  // tilt for full lock

    // The steer for an accelerometer reading (screen axes in landscape), -1..1.
    float SteerFor(engine::Vector3 reading) const;
    bool fallingBack() const { return fallback; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool fallback = false;
    bool told = false;
};

class DrivingControls : public engine::Component {
public:
    // ---- settings ----
    engine::Ref<engine::GameObject> SteerButtons;   // the left and right buttons
    engine::Ref<engine::GameObject> SteeringWheel;  // the wheel
    engine::Ref<TiltSteering> Tilt;

    engine::MobileControllerType shown() const { return current; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show(engine::MobileControllerType type);
    engine::MobileControllerType current = engine::MobileControllerType::TouchButtons;
    bool applied = false;
};
