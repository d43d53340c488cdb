#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Its object may be half gone by now: leave the watch counted (it only costs a look).
    watched = false;
    if (world) world->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject().scene()).Add(*this); }

void Collider::OnDisable() {
    if (world) world->Remove(*this);
}

void Collider::Refresh() {
    shapeDirty = true;
    if (world) world->assignmentDirty = true;
}

}  // namespace engine
