/*
 * Places the camera around the target in one of three views: an orbiting chase view, a cab view
 * and a rear view. LateUpdate reads the input, has Scan refresh the collider boxes at intervals
 * and then runs the current view. Chase smooths heading, distance and look point, then tries
 * steeper and steeper pitches, using ClearDistance and Blocked to test them against the boxes Scan
 * gathered. Orbit, zoom and the smoothed values persist between frames and across changes of view.
 */
#include "scenes/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"

using engine::Input;
using engine::Quaternion;
using engine::Vector3;
using engine::Mathf::Clamp;

namespace {

// The shorter signed turn in degrees: from 350 to 10, fmod(200, 360) - 180 gives 20. fmod keeps
// the sign of its dividend, so a large negative difference can land below -180, which the last
// line brings back.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d < -180.0f ? d + 360.0f : d;
}

// The share of the remaining gap to close in this step. Being exponential, two half steps close as
// much as one whole step, so the motion does not depend on the frame rate. Rate 2 over 0.5 s
// closes about 63 %.
float Ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

// Where the ray origin + dir * t enters and leaves the box grown by `margin`; false if it misses.
bool RayThrough(const ChaseCamera::Box& box, Vector3 origin, Vector3 dir, float margin, float& enter, float& leave) {
    const engine::Transform& t = *box.transform;
    // In the box's local space its faces line up with the axes, so each axis can be tested alone.
    const Vector3 o = t.InverseTransformPoint(origin) - box.center;
    const Vector3 d = t.InverseTransformDirection(dir);
    const float half[3] = {box.half.x + margin, box.half.y + margin, box.half.z + margin};
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    // Starts with the whole line; each axis then cuts the stretch down to the part between its two
    // faces.
    enter = -1e30f;
    leave = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to these faces: dividing would be meaningless, and it misses only
        // if the origin lies outside them.
        if (std::fabs(ds[axis]) < 1e-9f) {
            if (std::fabs(os[axis]) > half[axis]) return false;
            continue;
        }
        // With half 1, origin -3 and direction 1 the faces are met at 2 and 4; a negative
        // direction meets them in the other order, hence the swap.
        float t0 = (-half[axis] - os[axis]) / ds[axis], t1 = (half[axis] - os[axis]) / ds[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // A box wholly behind the origin does not count. An origin inside the box gives a negative
    // enter and a positive leave.
    return leave > 0;
}

}  // namespace

void ChaseCamera::CycleView() {
    current = current == View::Chase ? View::Cab : current == View::Cab ? View::Rear : View::Chase;
}

bool ChaseCamera::Contains(const Box& box, Vector3 point, float margin) {
    if (!box.transform) return false;
    const Vector3 p = box.transform->InverseTransformPoint(point) - box.center;
    return std::fabs(p.x) < box.half.x + margin && std::fabs(p.y) < box.half.y + margin &&
           std::fabs(p.z) < box.half.z + margin;
}

// Fills in everything but body, which is left to the caller. Triggers and shapes other than boxes
// and capsules return false.
bool ChaseCamera::BoxOf(const engine::Collider& collider, Box& box) {
    if (collider.isTrigger) return false;
    auto* self = const_cast<engine::Collider*>(&collider);
    box.transform = engine::Ref<engine::Transform>(&self->transform());
    box.center = collider.center;
    if (const auto* b = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        box.half = b->size * 0.5f;
        return true;
    }
    if (const auto* c = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        // The box around a capsule standing along its local y. The max covers one shorter than its
        // diameter: radius 1 and height 1 still give a half height of 1.
        box.half = {c->radius, std::max(c->radius, c->height * 0.5f), c->radius};
        return true;
    }
    return false;
}

engine::Transform* ChaseCamera::FindTarget() const {
    // An assigned target takes precedence over the active player vehicle; with neither, the result
    // is null.
    if (target) return target.get();
    engine::VehicleController* v = engine::VehicleController::ActivePlayerVehicle();
    return v ? &v->transform() : nullptr;
}

void ChaseCamera::Scan() {
    // Static colliders do not move or come and go while driving: once. Vehicles (the trucks,
    // trailers spawned by jobs and missions) are looked for again now and then.
    vehicles.clear();
    Box box;
    for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
        if (!BoxOf(*c, box)) continue;
        if (engine::Rigidbody* body = c->gameObject().GetComponentInParent<engine::Rigidbody>()) {
            // ClearDistance compares this body with the truck and trailer to recognise the rig's
            // own boxes.
            box.body = engine::Ref<engine::Transform>(&body->transform());
            vehicles.push_back(box);
        } else if (!staticsScanned) {
            // box is reused through the loop, so the body of an earlier vehicle has to be cleared.
            box.body = {};
            statics.push_back(box);
        }
    }
    staticsScanned = true;
}

bool ChaseCamera::Blocked(Vector3 point) const {
    for (const auto* list : {&vehicles, &statics})
        for (const Box& b : *list)
            if (Contains(b, point, clearance)) return true;
    return false;
}

// How far from look along dir the camera can stand, or -1 if an obstacle begins right where the
// rig ends. With the rig reaching to 4, a wall at 9 and 12 wanted, from becomes 4.01 and the
// result 8.99.
float ChaseCamera::ClearDistance(Vector3 look, Vector3 dir, float wanted, const engine::Transform* truck,
                                 const engine::Transform* trailer) const {
    auto ownRig = [&](const Box& b) { return b.body && (b.body.get() == truck || b.body.get() == trailer); };
    // Out past the rig itself (and whatever else the look point stands in), then short of the
    // first thing beyond.
    float from = 0;
    // Leaving one box can end inside another that was already looked at, so the lists are walked
    // again until from stands still, at most 12 times.
    for (int pass = 0; pass < 12; ++pass) {
        bool moved = false;
        for (const auto* list : {&vehicles, &statics}) {
            for (const Box& b : *list) {
                float enter, leave;
                if (!b.transform || !RayThrough(b, look, dir, clearance, enter, leave) || leave <= from) continue;
                // The rig's own boxes are passed even across a gap, so the trailer behind the cab
                // is no obstacle.
                if (enter <= from || ownRig(b)) {
                    from = leave + 0.01f;
                    moved = true;
                }
            }
        }
        if (!moved) break;
    }
    // A wanted distance that ends inside the rig is pushed out to its far side.
    float to = std::max(wanted, from);
    for (const auto* list : {&vehicles, &statics}) {
        for (const Box& b : *list) {
            float enter, leave;
            if (b.transform && RayThrough(b, look, dir, clearance, enter, leave) && enter > from && enter < to)
                to = enter - 0.01f;
        }
    }
    return to >= from ? to : -1.0f;
}

void ChaseCamera::Chase(engine::Transform& t, float dt) {
    auto* vehicle = t.gameObject().GetComponent<engine::VehicleController>();
    const bool towing = vehicle && vehicle->trailer();
    const engine::Transform* trailer = towing ? &vehicle->trailer()->transform() : nullptr;
    const bool moving = vehicle && std::fabs(vehicle->speedKmh()) > 5.0f;
    // The orbit swings back only after the drag has rested and the vehicle is moving, so a
    // standing one can be viewed from any side. DeltaAngle takes the shorter way round: a yaw of
    // 300 returns by way of 360.
    if (sinceDrag > returnDelay && moving) {
        const float k = Ease(1.5f, dt);
        orbitYaw += DeltaAngle(orbitYaw, 0) * k;
        orbitPitch += (0 - orbitPitch) * k;
    }
    const float wanted = (towing ? trailerDistance : distance) * zoom;
    const Vector3 forward = t.forward();
    const float heading = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
    // The first placement jumps straight to heading and distance instead of easing in from the
    // defaults.
    if (!placed) {
        yaw = heading;
        currentDistance = wanted;
        placed = true;
    }
    yaw += DeltaAngle(yaw, heading) * Ease(followRate, dt);
    currentDistance += (wanted - currentDistance) * Ease(2.0f, dt);
    currentLookBack += ((towing ? trailerLookBack : 0.0f) - currentLookBack) * Ease(2.0f, dt);

    // Flattened, so that on a slope the look point keeps its height while it shifts back towards
    // the trailer.
    const Vector3 flatForward = Vector3{forward.x, 0, forward.z}.normalized();
    const Vector3 look = t.position() + Vector3{0, lookHeight, 0} - flatForward * currentLookBack;
    const float basePitch = Clamp(pitch + orbitPitch, minPitch, maxPitch);
    // Stands as the fallback when no lift below gives a usable place.
    Vector3 position = look + Quaternion::Euler(basePitch, yaw + orbitYaw, 0) * Vector3{0, 0, -currentDistance};
    // Tilt up until the view ray is clear for most of the distance (looking over a trailer or a
    // low block rather than from right behind the cab); failing that, the longest clear view.
    // The player's own orbit is left alone.
    float bestClear = -1;
    for (float lift : {0.0f, 8.0f, 16.0f, 25.0f, 35.0f, 50.0f, 70.0f}) {
        const Vector3 dir =
            Quaternion::Euler(Clamp(basePitch + lift, minPitch, 85.0f), yaw + orbitYaw, 0) * Vector3{0, 0, -1};
        const float clear = ClearDistance(look, dir, currentDistance, &t, trailer);
        if (clear <= bestClear) continue;
        Vector3 p = look + dir * clear;
        if (p.y < 0.8f) p.y = 0.8f;  // never under the road
        // ClearDistance checks the ray, but the height limit may have moved p off it, so the final
        // point is tested on its own.
        if (Blocked(p)) continue;
        position = p;
        bestClear = clear;
        // The lifts rise, so the gentlest good one wins: at distance 10, a clear length of 8 ends
        // the search, while 6 is only kept as the best so far.
        if (clear >= 0.7f * currentDistance) break;
    }
    transform().SetPosition(position);
    transform().LookAt(look);
}

void ChaseCamera::LateUpdate() {
    // Unscaled, so the camera keeps responding while game time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    engine::Transform* t = FindTarget();
    if (Input::GetKeyDown(switchKey)) CycleView();

    // Orbit: a drag that began off the UI.
    const bool anyDown = Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1);
    const bool anyHeld = Input::GetMouseButton(0) || Input::GetMouseButton(1);
    const engine::Vector2 pointer = Input::mousePosition();
    if (anyDown && !engine::EventSystem::Current().IsPointerOverGameObject()) {
        dragging = true;
        lastPointer = pointer;
    }
    if (dragging && anyHeld) {
        const engine::Vector2 d = pointer - lastPointer;
        orbitYaw += d.x * orbitDegreesPerPixel;
        // The limits are shifted by pitch so that the sum of both stays within range; otherwise
        // dragging past the end would pile up and have to be undone first.
        orbitPitch = Clamp(orbitPitch - d.y * orbitDegreesPerPixel, minPitch - pitch, maxPitch - pitch);
        lastPointer = pointer;
        sinceDrag = 0;
    } else {
        dragging = false;
        sinceDrag += dt;
    }
    const float wheel = Input::mouseScrollDelta().y;
    // Steps multiply, so two of them take zoom from 1 to 0.81 and two the other way restore it.
    if (wheel != 0) zoom = Clamp(zoom * std::pow(0.9f, wheel), minZoom, maxZoom);
    // Tested only after the input, so view, orbit and zoom can be changed while there is no
    // target.
    if (!t) return;

    sinceScan += dt;
    if (sinceScan >= rescanSeconds) {
        sinceScan = 0;
        Scan();
    }
    switch (current) {
        case View::Chase:
            Chase(*t, dt);
            break;
        case View::Cab:
            // Fixed to the target with its full rotation and no smoothing, so the view tilts with
            // the cab.
            transform().SetPositionAndRotation(t->TransformPoint(cabEye), t->rotation());
            break;
        case View::Rear:
            transform().SetPosition(t->TransformPoint(rearEye));
            transform().LookAt(t->TransformPoint(rearLook));
            break;
    }
}
