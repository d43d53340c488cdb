#pragma once
// Ref<T>: the one way game code keeps hold of an object across frames. It reads as empty once
// the object it names has been destroyed, so "if it still exists" is `if (ref)`.
#include <memory>

#include "platform/engine/Assert.h"

namespace engine {

// Shared by an object and every Ref to it; the object clears `alive` when it is destroyed.
struct ObjectLife {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : target(object) {
        if (object) life = object->Life();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : life(other.life), target(other.target) {}

    explicit operator bool() const { return life && life->alive; }
    T* get() const { return *this ? target : nullptr; }
    // Dereferencing asks for a live object: test the Ref first.
    T* operator->() const {
        HAULWAY_ASSERT(*this, "a Ref to a destroyed or missing object was dereferenced");
        return get();
    }
    T& operator*() const {
        HAULWAY_ASSERT(*this, "a Ref to a destroyed or missing object was dereferenced");
        return *get();
    }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() {
        life.reset();
        target = nullptr;
    }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<ObjectLife> life;
    T* target = nullptr;
};

}  // namespace engine
