#pragma once
// Animator: plays one named state at a time on its object. A state is a pose function of the
// state's time (seconds since it was played, scaled by `speed`) that sets the local poses of the
// object's parts, and the motion of the root a second of it carries (local space). With
// `applyRootMotion` the animator moves the object by that motion; without it the state animates
// in place and whoever moves the object (a path follower) does so.
//
// A disabled animator holds its pose: time stands, nothing moves.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Animator : public Component {
public:
    struct State {
        std::string name;
        std::function<void(Animator&, float stateTime)> pose;  // may be empty: a still state
        Vector3 rootMotion;                                    // local units a second, at speed 1
    };

    std::vector<State> states;
    float speed = 1;
    bool applyRootMotion = false;

    // Plays `stateName` from its start. A name the animator lacks logs an error and leaves the
    // state playing as it was.
    void Play(std::string_view stateName);
    // The state playing, empty before the first Play.
    const std::string& currentState() const { return current; }
    float stateTime() const { return time; }
    bool HasState(std::string_view stateName) const { return Find(stateName) != nullptr; }

protected:
    void Update() override;

private:
    const State* Find(std::string_view stateName) const;
    std::string current;
    float time = 0;
};

}  // namespace engine
