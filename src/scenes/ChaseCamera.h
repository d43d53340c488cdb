#pragma once
// ChaseCamera: the driving camera. It rides behind the player's truck (VehicleController's
// active player vehicle, or `target` when set), looking at a point above the cab, and eases
// after the truck's heading so turns read as turns. It pulls back when a trailer is coupled so
// the whole rig stays in view.
//
// The player orbits it with the mouse: a drag that starts on the 3D view (not on the UI), with
// either button, turns it around the truck and tilts it; the wheel zooms. A few seconds after
// the last drag it swings back behind the truck.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

class ChaseCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // empty: the active player vehicle
    float distance = 13.0f;                 // metres behind the look point, no trailer
    float trailerDistance = 20.0f;          // ... with a trailer coupled
    float lookHeight = 2.4f;                // the look point above the truck's origin
    float trailerLookBack = 6.0f;           // with a trailer, the look point moves this far back over it
    float pitch = 17.0f;                    // degrees above the horizontal
    float minPitch = 2.0f, maxPitch = 70.0f;
    float minZoom = 0.5f, maxZoom = 2.5f;   // distance multipliers for the wheel
    float followRate = 3.0f;                // how fast the camera swings after the truck, 1/s
    float orbitDegreesPerPixel = 0.25f;
    float returnDelay = 3.0f;               // seconds after a drag before it swings back

protected:
    void LateUpdate() override;

private:
    engine::Transform* FindTarget() const;
    float yaw = 0;        // the camera's heading, degrees
    float orbitYaw = 0;   // the player's turn away from behind the truck
    float orbitPitch = 0;
    float zoom = 1.0f;
    float currentDistance = 0;  // set at the first placement
    float currentLookBack = 0;
    float sinceDrag = 1e9f;
    bool dragging = false;
    bool placed = false;
    engine::Vector2 lastPointer;
};
