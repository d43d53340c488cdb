#pragma once
// Scene: owns its game objects (roots in order, each with its subtree) and its systems (the
// physics world, the UI event system). A scene is built while not live, so that builders can
// set every setting before any callback runs; when it goes live every active object is awoken.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

// Work a scene does once per fixed step, after every component's FixedUpdate (physics).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep([[maybe_unused]] float dt) {}
    virtual void Update() {}  // before the components' Update (the UI event system)
    // A component of this scene is about to be destroyed: drop whatever points at it.
    virtual void OnComponentRemoved([[maybe_unused]] Component& component) {}
};

class Scene {
public:
    Scene(std::string sceneName, int index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }
    bool isLive() const { return live; }

    template <class TTransform = Transform>
    GameObject* CreateGameObject(std::string objectName, Transform* parent = nullptr) {
        return Create(std::move(objectName), std::make_unique<TTransform>(), parent);
    }
    const std::vector<Transform*>& RootTransforms() const { return roots; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Depth-first over every object, roots in order. While it walks, the hierarchy must stay as
    // it is: re-parenting, moving objects between scenes and immediate destruction are refused
    // (an assert in debug builds); Destroy(), which waits for the end of the frame, is fine.
    template <class F>
    void ForEachObject(F&& fn, bool includeInactive = true) const {
        WalkGuard guard(walkDepth);
        for (std::size_t i = 0; i < roots.size(); ++i) Walk(roots[i], fn, includeInactive);
    }
    bool isWalking() const { return walkDepth > 0; }

    template <class T>
    T* GetSystem() const {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T& GetOrAddSystem(Args&&... args) {
        if (T* t = GetSystem<T>()) return *t;
        systems.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*systems.back());
    }

    // Objects created between these two calls are awoken together when the outer one ends, so a
    // template's code sees the whole copy with its settings. Prefer DeferScope, which cannot
    // leave a scene deferred on an early return.
    void BeginDefer() { ++deferDepth; }
    void EndDefer();
    class DeferScope {
    public:
        explicit DeferScope(Scene& deferred) : scene(deferred) { scene.BeginDefer(); }
        ~DeferScope() { scene.EndDefer(); }
        DeferScope(const DeferScope&) = delete;
        DeferScope& operator=(const DeferScope&) = delete;

    private:
        Scene& scene;
    };

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject*);

    GameObject* Create(std::string objectName, std::unique_ptr<Transform> transform, Transform* parent);
    template <class F>
    static void Walk(Transform* t, F& fn, bool includeInactive) {
        GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeSelf()) return;
        fn(go);
        const auto& kids = t->Children();
        for (std::size_t i = 0; i < kids.size(); ++i) Walk(kids[i], fn, includeInactive);
    }

    struct WalkGuard {
        int& depth;
        explicit WalkGuard(int& d) : depth(d) { ++depth; }
        ~WalkGuard() { --depth; }
    };

    void GoLive();
    void Register(Component* component);
    void Unregister(Component* component);
    void CompactRegistry();
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunSystemsFixed(float dt);
    void RunSystemsUpdate();
    void SendQuit();
    // Removes an object (and its subtree) now: OnDisable, OnDestroy, then frees it.
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void DestroyAll();
    // Moves a root object with its subtree into this scene.
    void Adopt(GameObject* object);

    std::string sceneName;
    int index;
    bool live = false;
    int deferDepth = 0;
    mutable int walkDepth = 0;
    std::vector<std::unique_ptr<GameObject>> objects;  // storage, unordered
    std::vector<Transform*> roots;                     // hierarchy order
    std::vector<Component*> behaviours;                // components that take frame callbacks
    bool registryDirty = false;
    // One list per frame callback (FixedUpdate, Update, LateUpdate), in registration order: a
    // component leaves a list once it turns out not to override that callback, or when it goes.
    // Disabled components stay (a flag check skips them), so one enabled during a pass is called
    // in the same pass exactly as before. Removal nulls a slot; compaction runs after the frame.
    std::vector<Component*> frameLists[Component::kFrameCallbacks];
    bool frameListDirty[Component::kFrameCallbacks] = {false, false, false};
    template <class Call>
    void RunFrameList(int list, Call call);
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<GameObject>> deferred;
    // Moved to a live scene (DontDestroyOnLoad) while this one was still being built: part of
    // this scene's build, so they are awoken when it goes live, after its own roots.
    std::vector<Ref<GameObject>> movedOutWhileBuilt;
    std::vector<std::unique_ptr<SceneSystem>> systems;
};

}  // namespace engine
