#pragma once
// The single-instance rule that the game's services share: the first instance registers itself
// and survives scene loads; a newcomer of the same type destroys its own object; a static
// Instance finds the registered one, or one in the loaded scenes, or makes one.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {

// The creation step, called from the component's Awake. Returns false when `self` was a
// newcomer and has destroyed its object.
template <class T>
bool RegisterSingleInstance(Ref<T>& registered, T* self) {
    if (registered && registered.get() != self) {
        Destroy(&self->gameObject());
        return false;
    }
    registered = Ref<T>(self);
    DontDestroyOnLoad(&self->gameObject());
    return true;
}

// Instance: the registered one; else the first active T in the loaded scenes; else a new
// object named `objectName` carrying a fresh T. Never null.
template <class T>
T* FindOrCreateInstance(Ref<T>& registered, const std::string& objectName) {
    if (registered) return registered.get();
    if (T* found = FindObjectOfType<T>()) {
        registered = Ref<T>(found);
        return found;
    }
    GameObject* go = Engine::Get().ActiveScene().CreateGameObject(objectName);
    T* created = go->AddComponent<T>();
    registered = Ref<T>(created);
    return created;
}

}  // namespace engine
