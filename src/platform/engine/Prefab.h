#pragma once
// Prefab: a named builder of an object hierarchy, the game's templates. Instantiate builds a
// fresh copy, so references inside it are right by construction; Peek gives one inactive copy,
// outside every scene, for reading a template's settings.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

class Scene;

class Prefab {
public:
    using Builder = std::function<GameObject*(Scene& scene, Transform* parent)>;
    Prefab() = default;
    Prefab(std::string prefabName, Builder prefabBuilder)
        : name(std::move(prefabName)), builder(std::move(prefabBuilder)) {}

    std::string name;
    explicit operator bool() const { return static_cast<bool>(builder); }

    // Builds into the parent's scene, or the active scene when there is no parent.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
    GameObject* InstantiateIn(Scene& scene, Transform* parent = nullptr) const;
    GameObject* Peek() const;

private:
    Builder builder;
    mutable std::shared_ptr<Ref<GameObject>> peeked = std::make_shared<Ref<GameObject>>();
};

inline GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return prefab.Instantiate(position, rotation, parent);
}
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) { return prefab.Instantiate(parent); }

}  // namespace engine
