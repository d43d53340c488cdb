#pragma once
// GameObject: a named node of a scene that owns its components and one Transform.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~GameObject() override;

    Transform& transform() const { return *transformComponent; }
    Scene& scene() const { return *ownerScene; }

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool value);

    // Adds a component. On a live, active object it is awoken (and enabled) at once; on an
    // object still being built, when the build completes.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyPending(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Grows whenever a component is added to this object or removed from it, so a component that
    // keeps a sibling's address can tell when to look it up again.
    std::uint64_t ComponentsRevision() const { return componentsRevision; }

    // Calls OnMessage(name, argument) on every component of this object.
    void SendMessage(std::string_view message, const std::any& argument = {});
    bool CompareTag(std::string_view other) const { return tag == other; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);
    GameObject(Scene& scene, std::string objectName, std::unique_ptr<Transform> transform);

    void Attach(std::unique_ptr<Component> component);
    static bool IsDestroyPending(const Component* c);
    // Recomputes activeInHierarchy below this object and delivers Awake/OnEnable/OnDisable.
    void RefreshActivation();
    void SetSceneRecursive(Scene& scene);

    Scene* ownerScene;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    bool selfActive = true;
    bool hierarchyActive = false;  // false until the scene is live
    bool destroyPending = false;
    std::uint64_t componentsRevision = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !selfActive) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transformComponent->Children()) {
        GameObject& go = child->gameObject();
        if (!includeInactive && !go.selfActive) continue;
        if (T* t = go.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !selfActive) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transformComponent->Children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transformComponent; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
