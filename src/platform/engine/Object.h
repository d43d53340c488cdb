#pragma once
// Base of everything the scene owns (game objects and components): a name, a liveness block for
// Ref<T>, and the deferred-destroy entry points.
#include <memory>
#include <string>

#include "platform/engine/Ref.h"

namespace engine {

class Object {
public:
    Object() : life(std::make_shared<ObjectLife>()) {}
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life; }
    bool IsAlive() const { return life->alive; }

private:
    friend class Scene;
    friend class GameObject;
    std::shared_ptr<ObjectLife> life;
};

class GameObject;
class Component;

// Destroys the object (with its children) or the component at the end of the frame, or after
// delaySeconds of scaled time. OnDisable then OnDestroy run for everything destroyed.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);
// Moves a root object (or the root of the given object) to the persistent scene.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
