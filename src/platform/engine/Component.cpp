#include "platform/engine/Component.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeName.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

std::string Component::TypeName() const { return DemangledName(typeid(*this)); }

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    if (!awoken || !owner->activeInHierarchy()) return;
    if (value)
        DeliverEnable();
    else
        DeliverDisable();
}

void Component::DeliverEnable() {
    if (callbacksEnabled || !receivesCallbacks) return;
    callbacksEnabled = true;
    if (!started) owner->scene().pendingStarts.push_back(Ref<Component>(this));
    OnEnable();
}

void Component::DeliverDisable() {
    if (!callbacksEnabled) return;
    callbacksEnabled = false;
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the game object '" + owner->name + "' is inactive!");
        return {};
    }
    return Scheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Scheduler::Get().Stop(handle); }
bool Component::IsRunning(RoutineHandle handle) const { return Scheduler::Get().IsRunning(handle); }
void Component::StopAllRoutines() { Scheduler::Get().StopAll(this); }

void Component::Invoke(std::function<void()> fn, float delaySeconds) {
    Scheduler::Get().AddInvoke(this, std::move(fn), delaySeconds, -1);
}

void Component::InvokeRepeating(std::function<void()> fn, float delaySeconds, float periodSeconds) {
    Scheduler::Get().AddInvoke(this, std::move(fn), delaySeconds, periodSeconds > 0 ? periodSeconds : -1);
}

void Component::CancelInvoke() { Scheduler::Get().CancelInvokes(this); }
bool Component::IsInvoking() const { return Scheduler::Get().HasInvokes(this); }

}  // namespace engine
