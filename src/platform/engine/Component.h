#pragma once
// Component: a behaviour attached to a GameObject.
//
// Callback order within one frame (the Engine runs them):
//   1 input sampled, 2 fixed steps (FixedUpdate, physics, OnTriggerEnter/OnTriggerExit),
//   3 Update, 4 routines waiting for the next frame / for time / for a condition, and invokes,
//   5 LateUpdate, 6 render, 7 routines waiting for the end of the frame, 8 pending destroys,
//   9 a requested scene load.
// Lifecycle: Awake once, when the object is first active in the hierarchy (after the scene or
// template that created it is complete); OnEnable/OnDisable on every change of activation or of
// `enabled`; Start once before the first Update; OnDisable then OnDestroy when destroyed.
// A component's routines end when its object is deactivated or destroyed; its invokes end when
// it is destroyed or CancelInvoke is called.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    // The full type name, e.g. "TutorialsSystem::Tutorials"; trigger filters compare it in lower case.
    virtual std::string TypeName() const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and past Awake.
    bool isActiveAndEnabled() const { return callbacksEnabled; }

    // Timed work. StartRoutine runs the routine at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // True until the routine has finished or been stopped.
    bool IsRunning(RoutineHandle handle) const;
    void StopAllRoutines();
    void Invoke(std::function<void()> fn, float delaySeconds);
    void InvokeRepeating(std::function<void()> fn, float delaySeconds, float periodSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // Defined in GameObject.h.
    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame callbacks. A component that does not override one is visited once, found out by
    // the base version below, and never again (the scene keeps a list per callback).
    virtual void FixedUpdate() { missingCallbacks |= FixedUpdateCallback; }
    virtual void Update() { missingCallbacks |= UpdateCallback; }
    virtual void LateUpdate() { missingCallbacks |= LateUpdateCallback; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

public:
    // Called by the physics world and the UI event system; public so that they can reach them.
    virtual void OnTriggerEnter([[maybe_unused]] Collider& other) {}
    virtual void OnTriggerExit([[maybe_unused]] Collider& other) {}
    virtual void OnMessage([[maybe_unused]] std::string_view name, [[maybe_unused]] const std::any& argument) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class Transform;

    GameObject* owner = nullptr;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool callbacksEnabled = false;  // OnEnable delivered and not yet paired by OnDisable
    bool destroyPending = false;
    bool receivesCallbacks = true;                             // false for Transforms, which take no frame callbacks
    std::size_t registryIndex = static_cast<std::size_t>(-1);  // slot in the scene's behaviour list

    // The per-callback lists of the scene, indexed by these bits' positions.
    enum FrameCallback : std::uint8_t { FixedUpdateCallback = 1, UpdateCallback = 2, LateUpdateCallback = 4 };
    static constexpr int kFrameCallbacks = 3;
    std::uint8_t missingCallbacks = 0;  // callbacks found not overridden
    std::size_t frameSlot[kFrameCallbacks] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                                              static_cast<std::size_t>(-1)};

    void DeliverEnable();
    void DeliverDisable();
};

}  // namespace engine
