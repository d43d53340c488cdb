/*
 * Update steps towards the current waypoint and calls Arrive once it is within reachThreshold.
 * Arrive runs the first matching action and moves the index on. The index only grows, so the walk
 * ends when it reaches the waypoint count.
 */
#include "components/FollowPath.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/Waypoints.h"

void FollowPath::Start() { animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

void FollowPath::Update() {
    if (!waypoints || currentWaypointIndex >= waypoints->count()) return;
    engine::Transform& self = transform();
    const engine::Vector3 d = waypoints->GetPosition(currentWaypointIndex) - self.position();
    const float distance = d.magnitude();
    if (distance <= reachThreshold) {
        Arrive();
        return;
    }
    const float dt = engine::Time::deltaTime();
    // At speed 2 and a 0.1 s frame the step is 0.2; with 0.15 left, min gives 0.15 and lands on
    // the waypoint.
    self.SetPosition(self.position() + d / distance * std::min(speed * dt, distance));
    self.SetRotation(engine::Quaternion::Slerp(self.rotation(), engine::Quaternion::LookRotation(d), dt * speed));
    // Only a matching action clears isMoving, so "Walk" starts once per stretch instead of
    // restarting every frame.
    if (!isMoving) {
        if (animator) animator->Play("Walk");
        isMoving = true;
    }
}

void FollowPath::Arrive() {
    for (CharacterAction& action : actions) {
        if (animator) animator->speed = action.animationSpeed;
        if (action.waypointIndex != currentWaypointIndex) continue;
        if (animator) {
            animator->Play(action.animationState);
            animator->applyRootMotion = action.isRootMotion;
        }
        isMoving = false;
        action.OnAction.Invoke();
        if (action.direction) {
            const engine::Vector3 toward = action.direction->position() - transform().position();
            if (toward.sqrMagnitude() > 0) transform().SetRotation(engine::Quaternion::LookRotation(toward));
        }
        break;
    }
    // Advanced after OnAction, so its listeners still read the reached waypoint from
    // currentWaypoint().
    ++currentWaypointIndex;
}
