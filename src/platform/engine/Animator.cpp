#include "platform/engine/Animator.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

const Animator::State* Animator::Find(std::string_view stateName) const {
    for (const State& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

void Animator::Play(std::string_view stateName) {
    const State* state = Find(stateName);
    if (!state) {
        Debug::LogError("Animator on " + gameObject().name + ": no state \"" + std::string(stateName) + "\"");
        return;
    }
    current = state->name;
    time = 0;
    if (state->pose) state->pose(*this, 0);
}

void Animator::Update() {
    const State* state = current.empty() ? nullptr : Find(current);
    if (!state) return;
    const float dt = Time::deltaTime() * speed;
    time += dt;
    if (state->pose) state->pose(*this, time);
    if (applyRootMotion && dt != 0) transform().Translate(transform().TransformDirection(state->rootMotion * dt));
}

}  // namespace engine
