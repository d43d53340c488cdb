#pragma once
// ChaseCamera: the driving camera, in three views the player cycles with C (X on a gamepad, or
// the on-screen camera button):
//   Chase: behind the player's truck (VehicleController's active player vehicle, or `target`),
//     looking at a point above the cab, easing after the truck's heading so turns read as turns;
//     it pulls back when a trailer is coupled so the whole rig stays in view.
//   Cab: the driver's seat, looking ahead.
//   Rear: above the cab looking back down at the fifth wheel: the view for backing under a
//     trailer.
//
// In the chase view the player orbits it with the mouse: a drag that starts on the 3D view (not
// on the UI), with either button, turns it around the truck and tilts it; the wheel zooms and
// changes only the distance. While the truck drives, a few seconds after the last drag it swings
// back behind the truck; standing still, the chosen orbit stays.
//
// The chase camera never stands inside a collider (the truck, a trailer, a building): along its
// view ray it keeps `clearance` metres off every solid box it knows, stepping out past its own
// rig (the look point sits in it) and pulling in ahead of anything else that stands between,
// and it tilts up when no spot on the ray is clear. It knows the static colliders from its first frame and
// the vehicles' colliders from a scan every `rescanSeconds`.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class ChaseCamera : public engine::Component {
public:
    enum class View { Chase, Cab, Rear };

    engine::Ref<engine::Transform> target;  // empty: the active player vehicle
    float distance = 13.0f;                 // metres behind the look point, no trailer
    float trailerDistance = 20.0f;          // ... with a trailer coupled
    float lookHeight = 2.4f;                // the look point above the truck's origin
    float trailerLookBack = 6.0f;           // with a trailer, the look point moves this far back over it
    float pitch = 17.0f;                    // degrees above the horizontal
    float minPitch = 2.0f, maxPitch = 70.0f;
    float minZoom = 0.5f, maxZoom = 2.5f;  // distance multipliers for the wheel
    float followRate = 3.0f;               // how fast the camera swings after the truck, 1/s
    float orbitDegreesPerPixel = 0.25f;
    float returnDelay = 3.0f;  // seconds after a drag before it swings back (while driving)
    float clearance = 0.6f;    // metres kept off every collider (the near plane is 0.5)
    float rescanSeconds = 1.0f;
    engine::KeyCode switchKey = engine::KeyCode::C;
    // Truck-frame points of the cab and rear views.
    engine::Vector3 cabEye{0.0f, 2.9f, 3.45f};  // just ahead of the glass: the cab is drawn solid inside
    engine::Vector3 rearEye{0.0f, 4.7f, 1.4f};
    engine::Vector3 rearLook{0.0f, 1.0f, -7.0f};

    View view() const { return current; }
    void SetView(View value) { current = value; }
    // Chase → cab → rear → chase.
    void CycleView();

    // A box the camera keeps clear of: a collider's box in its object's frame (capsules by their
    // bounding box).
    struct Box {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 center, half;
        engine::Ref<engine::Transform> body;  // the rigid body's object it belongs to; empty when static
    };
    // Whether `point` is within `margin` of the inside of `box`.
    static bool Contains(const Box& box, engine::Vector3 point, float margin);
    // The box of a solid collider; false for triggers and shapes without a box (the ground).
    static bool BoxOf(const engine::Collider& collider, Box& box);

protected:
    void LateUpdate() override;

private:
    engine::Transform* FindTarget() const;
    void Scan();
    // The farthest clear distance along `dir` from `look` up to `wanted` (further than wanted only
    // to step out of something the look point is inside); negative when nothing on the ray is.
    float ClearDistance(engine::Vector3 look, engine::Vector3 dir, float wanted, const engine::Transform* truck,
                        const engine::Transform* trailer) const;
    bool Blocked(engine::Vector3 point) const;
    void Chase(engine::Transform& t, float dt);

    View current = View::Chase;
    float yaw = 0;       // the camera's heading, degrees
    float orbitYaw = 0;  // the player's turn away from behind the truck
    float orbitPitch = 0;
    float zoom = 1.0f;
    float currentDistance = 0;  // set at the first placement
    float currentLookBack = 0;
    float sinceDrag = 1e9f;
    float sinceScan = 1e9f;
    bool dragging = false;
    bool placed = false;
    bool staticsScanned = false;
    engine::Vector2 lastPointer;
    std::vector<Box> statics;   // buildings and other static boxes, scanned once
    std::vector<Box> vehicles;  // boxes on rigid bodies, scanned every rescanSeconds
};
