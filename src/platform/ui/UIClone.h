#pragma once
// CloneHierarchy: a copy of an existing object tree, for the cases where the template is an
// object in the scene rather than a Prefab (the dropdown's item template, which game code may
// have added components to). Objects are copied with their names, tags, layers, active flags and
// transforms (RectTransform layout included); each component is copied when it implements
// ICloneable, and skipped with a warning line otherwise. After every object is copied, each
// copied component gets RemapReferences, so its Refs into the copied tree point at the copies
// (a toggle's checkmark, a dropdown's caption). Event lists are not copied: their listeners were
// bound to the originals. The copy's callbacks (Awake, OnEnable) run once it is complete.
//
// Game components that live inside such templates implement ICloneable:
//     struct ClickDetection : engine::Component, engine::ICloneable {
//         Ref<Tutorials> runner;
//         Component* CloneTo(GameObject& target) const override {
//             auto* c = target.AddComponent<ClickDetection>(); c->runner = runner; return c;
//         }
//     };
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {

class CloneMap {
public:
    void Add(const Object* source, Object* copy) { copies[source] = copy; }
    Object* Find(const Object* source) const {
        auto it = copies.find(source);
        return it == copies.end() ? nullptr : it->second;
    }
    // The copy of what `ref` names when that is inside the copied tree, else `ref` unchanged.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        if (!ref) return ref;
        if (auto* copy = dynamic_cast<T*>(Find(ref.get()))) return Ref<T>(copy);
        return ref;
    }
    template <class T>
    T* Remap(T* pointer) const {
        if (!pointer) return pointer;
        if (auto* copy = dynamic_cast<T*>(Find(pointer))) return copy;
        return pointer;
    }

private:
    std::unordered_map<const Object*, Object*> copies;
};

struct ICloneable {
    virtual ~ICloneable() = default;
    // Adds a copy of this component, with its settings, to `target` and returns it.
    virtual Component* CloneTo(GameObject& target) const = 0;
    // Called on the copy once the whole tree is copied.
    virtual void RemapReferences([[maybe_unused]] const CloneMap& map) {}
};

// Copies `source` and its subtree under `parent` (in the parent's scene; the active scene for
// none). `mapOut`, when given, receives the original → copy map.
GameObject* CloneHierarchy(const GameObject& source, Transform* parent, CloneMap* mapOut = nullptr);

}  // namespace engine
