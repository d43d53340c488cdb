#pragma once
// Collider: a shape on a GameObject. Without a Rigidbody on the object or an ancestor it is
// static (ground, kerbs, buildings); with one it is part of that body's shape. With `isTrigger`
// it takes no part in collisions and reports overlaps instead:
//
//   OnTriggerEnter(other) / OnTriggerExit(other) run once per start and end of an overlap
//   between a trigger and another collider, when at least one of the two belongs to a
//   Rigidbody (two static colliders never meet). Each side is told: every component of the
//   collider's object, and of its Rigidbody's object when that is another object, gets the
//   other collider. Components get the callbacks while disabled too, as long as their object
//   is active (so one can enable itself in response). A collider that is disabled,
//   deactivated or destroyed ends its overlaps silently (no exit: its receivers may be gone),
//   so enabling it again inside a volume enters anew.
//
// Overlaps are found in the fixed step's collision pass, i.e. one step after the poses that
// cause them. Settings are read when the physics world builds the shape, at the next fixed
// step after the collider is enabled; call Refresh() after changing them later.
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center;  // in the object's local frame
    float friction = 0.6f;
    float restitution = 0.0f;

    // The body this collider is part of, or null for a static collider. Known once built.
    Rigidbody* attachedRigidbody() const { return body; }
    // Rebuilds the shape at the next fixed step (after changing size, center or isTrigger).
    void Refresh();

    // For the physics world: the shape at the given scale, centred on the collider's own
    // origin (`center` is applied by the world).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    // Volume at unit scale, which weights the default centre of mass of a body.
    virtual float Volume() const = 0;
    // Infinite shapes (a ground plane) can only be static.
    virtual bool CanMove() const { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static collider or trigger; null inside a body's compound
    Rigidbody* body = nullptr;
    PhysicsWorld* world = nullptr;  // while registered
    int childIndex = -1;            // in the body's compound
    bool shapeDirty = true;         // settings changed: rebuild at the next sync
    bool watched = false;           // a movable static collider: its transform is watched
    Vector3 placedPosition;         // the transform pose the object was last placed at
    Quaternion placedRotation;
    std::uint64_t placedStamp = 0;  // the transform's ChangeStamp() when last placed
    Vector3 offsetInBody;           // a trigger of a body: its pose in the body's frame
    Quaternion rotationInBody;
};

}  // namespace engine
