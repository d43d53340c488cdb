#pragma once
// FollowPath: a character that walks its waypoints in order at `speed`, turning towards the
// next one as it goes and playing the animator's "Walk" while it moves. At each waypoint the
// action naming it (the first in `actions` whose waypointIndex matches) plays its animation
// state, sets root motion, runs OnAction and may face `direction`; then the walk goes on to the
// next waypoint, with or without an action. After the last one it stands.
//
// The animator's speed follows each action scanned on the way to the matching one (the last
// scanned when none matches), so the scene orders its actions with that in mind.
// A step never carries the character past its waypoint: a fast walker arrives instead of
// pacing round it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class Transform;
class Waypoints;
}  // namespace engine

struct CharacterAction {
    int waypointIndex = 0;
    std::string animationState;
    float animationSpeed = 1;
    engine::Ref<engine::Transform> direction;
    bool isRootMotion = false;
    engine::EventList<> OnAction;
};

class FollowPath : public engine::Component {
public:
    engine::Ref<engine::Waypoints> waypoints;
    float speed = 2;
    float reachThreshold = 0.1f;
    std::vector<CharacterAction> actions;

    int currentWaypoint() const { return currentWaypointIndex; }
    bool moving() const { return isMoving; }

protected:
    void Start() override;
    void Update() override;

private:
    void Arrive();
    engine::Ref<engine::Animator> animator;
    int currentWaypointIndex = 0;
    bool isMoving = false;
};
