#pragma once
// Engine: the scenes, the frame loop and the queues that run at fixed points of a frame.
// Backends (headless, desktop) own the clock and call Frame() once per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WallClock.h"

namespace engine {

// What a backend adds around the engine's frame: the clock, and whatever output it has.
class Backend {
public:
    virtual ~Backend() = default;
    // Runs frames until `frames` have run (negative: no limit) or the application quits;
    // `beforeFrame` runs ahead of each frame (the place to feed input). Returns the frames run.
    virtual std::int64_t Run(std::int64_t frames, const std::function<void()>& beforeFrame) = 0;
    // The game time one frame steps when the clock is fixed (the autopilot's time limit counts it).
    virtual float StepSeconds() const = 0;
    // False when the run was asked for output the backend could not deliver (a screenshot).
    virtual bool Delivered() const { return true; }
    virtual void Render() {}
};

class Engine {
public:
    static Engine& Get();

    // Back to a fresh state: every scene destroyed, an empty live scene active, time at zero,
    // input, application, screen and quality settings and every registered ProcessState at
    // their start. The build list is kept.
    void Reset();
    // One frame of `deltaSeconds` of real time.
    void Frame(float deltaSeconds);
    // Sends OnApplicationQuit and destroys every scene.
    void Shutdown();
    void SetBackend(Backend* backend) { activeBackend = backend; }
    // The real-time clock the game reads (the system's unless one was installed); Reset keeps it.
    const WallClock& wallClock() const { return *clock; }
    void SetWallClock(std::shared_ptr<const WallClock> wall) {
        clock = wall ? std::move(wall) : std::make_shared<SystemWallClock>();
    }

    Scene& ActiveScene() { return *active; }
    Scene& PersistentScene() { return *persistent; }
    Scene& PeekScene() { return *peek; }
    bool IsLoading() const { return loading != nullptr; }

    void QueueDestroy(GameObject* object, float delay);
    void QueueDestroy(Component* component, float delay);

    // Scene loading, used by SceneManager.
    struct BuildEntry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    std::vector<BuildEntry> buildList;
    const BuildEntry* FindBuild(int index) const;
    const BuildEntry* FindBuild(const std::string& name) const;
    void RequestLoad(const BuildEntry& entry, std::shared_ptr<AsyncOperation> operation);
    Signal<Scene&> sceneLoaded;

    // Searched in hierarchy order: the active scene, then the persistent one.
    template <class F>
    void ForEachLoadedObject(F&& fn, bool includeInactive) {
        active->ForEachObject(fn, includeInactive);
        persistent->ForEachObject(fn, includeInactive);
    }

private:
    Engine();
    void ProcessDestroys(bool all);
    void AdvanceLoad();
    void ActivateLoaded();

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    struct Load {
        const BuildEntry* entry;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        std::size_t nextStage = 0;
        float totalWeight = 0, doneWeight = 0;
        std::shared_ptr<AsyncOperation> operation;  // null for an immediate load
        bool started = false;
    };

    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> peek;
    std::unique_ptr<Load> loading;
    std::vector<PendingDestroy> destroys;
    Backend* activeBackend = nullptr;
    std::shared_ptr<const WallClock> clock = std::make_shared<SystemWallClock>();
    double fixedAccumulator = 0;
};

// FindObjectOfType / FindObjectsOfType over the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::Get().ForEachLoadedObject(
        [&](GameObject& go) {
            if (found || (!includeInactive && !go.activeInHierarchy())) return;
            if (T* t = go.GetComponent<T>()) found = t;
        },
        includeInactive);
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine::Get().ForEachLoadedObject(
        [&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return;
            for (T* t : go.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

}  // namespace engine
