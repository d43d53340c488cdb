/*
 * Owns the scenes and drives them through each frame: input and posted work, starts, fixed steps,
 * updates, rendering, then queued destroys and scene loading. Destroy calls and load requests made
 * during a frame are only recorded; they take effect near its end, after the update passes.
 * SceneManager looks scenes up in the build list and hands them to the engine, which builds a new
 * scene in stages before swapping it in. Prefabs build their objects into the active scene, a
 * parent's scene or the peek scene.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
// Applied before the time scale and only to the scaled clock: a 2 s hitch at scale 1 moves game
// time by a third of a second but unscaled time by the full 2 s.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
constexpr int kMaximumFixedStepsPerFrame = 8;
}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() { Reset(); }

void Engine::Reset() {
    Scheduler::Get().Clear();
    loading.reset();
    destroys.clear();
    // Old scenes are torn down one at a time while placeholders stand in, so an OnDisable or
    // OnDestroy that asks for the active or persistent scene never meets a null.
    auto tearDown = [](std::unique_ptr<Scene>& slot, const char* name) {
        std::unique_ptr<Scene> old = std::move(slot);
        slot = std::make_unique<Scene>(name, -1);
        old.reset();
    };
    tearDown(active, "Untitled");
    tearDown(persistent, "DontDestroyOnLoad");
    tearDown(peek, "Templates");
    // What the teardown itself started or posted (an OnDestroy's routine or main-thread work)
    // belongs to the old world too, and so may anything it created in the placeholders: they are
    // replaced by fresh scenes.
    Scheduler::Get().Clear();
    MainThread::DiscardPending();
    persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    active = std::make_unique<Scene>("Untitled", -1);
    peek = std::make_unique<Scene>("Templates", -1);
    // Only these two go live, and only these two are run by Frame; the peek scene just holds what
    // Prefab::Peek builds.
    persistent->GoLive();
    active->GoLive();
    Time::delta = Time::unscaledDelta = 0;
    Time::fixedDelta = 1.0f / 60.0f;
    Time::scale = 1.0f;
    Time::timeD = Time::unscaledTimeD = Time::realtimeD = Time::levelLoadTime = 0;
    Time::frames = 0;
    Time::inFixedStep = false;
    fixedAccumulator = 0;
    Input::Reset();
    Application::Reset();
    Screen::Reset();
    QualitySettings::Reset();
    ProcessState::ResetAll();
}

void Engine::Frame(float deltaSeconds) {
    Input::NewFrame();
    MainThread::Drain();  // work that other threads handed back (the analytics check)
    Time::unscaledDelta = deltaSeconds;
    Time::delta = std::min(deltaSeconds, kMaximumDeltaTime) * Time::scale;
    Time::timeD += Time::delta;
    Time::unscaledTimeD += deltaSeconds;
    Time::realtimeD += deltaSeconds;
    ++Time::frames;

    Scene* scenes[2] = {persistent.get(), active.get()};
    for (Scene* s : scenes) s->RunStarts();

    // Fed from the scaled delta, so slow motion takes fewer fixed steps and a scale of 0 adds
    // none. The remainder carries over: 0.04 s at 1/60 runs two steps and leaves about 0.0067 s.
    fixedAccumulator += Time::delta;
    int steps = 0;
    // The small tolerance keeps float rounding from delaying a step that is due, for instance when
    // a frame lasts exactly one fixed step.
    while (fixedAccumulator + 1e-7 >= Time::fixedDelta) {
        // A frame capped at 1/3 s owes 20 steps of 1/60 s: eight run, and the ninth pass discards
        // the other twelve.
        if (++steps > kMaximumFixedStepsPerFrame) {  // far behind: drop the backlog, don't spiral
            fixedAccumulator = 0;
            break;
        }
        Time::inFixedStep = true;
        for (Scene* s : {persistent.get(), active.get()}) s->RunFixedUpdate();
        for (Scene* s : {persistent.get(), active.get()}) s->RunSystemsFixed(Time::fixedDelta);
        Time::inFixedStep = false;
        fixedAccumulator -= Time::fixedDelta;
    }

    // A second pass, so that objects created during the fixed steps get their starts ahead of this
    // frame's updates.
    for (Scene* s : {persistent.get(), active.get()}) s->RunStarts();
    for (Scene* s : {persistent.get(), active.get()}) s->RunSystemsUpdate();
    for (Scene* s : {persistent.get(), active.get()}) s->RunUpdate();
    Scheduler::Get().ResumeFramePass();
    for (Scene* s : {persistent.get(), active.get()}) s->RunLateUpdate();
    if (activeBackend) activeBackend->Render();
    Scheduler::Get().ResumeEndOfFramePass();
    // Runs after rendering and the end-of-frame routines, so an object queued in an update still
    // exists for them. It also precedes AdvanceLoad, which may tear down the scene those objects
    // live in.
    ProcessDestroys(false);
    AdvanceLoad();
    persistent->CompactRegistry();
    // The member is read again here because AdvanceLoad may have put another scene in its place.
    active->CompactRegistry();
}

// Both scenes hear of the quit before either is destroyed, so a quit handler can still reach
// objects in the other one. Pending destroys are dropped, as DestroyAll covers their targets.
void Engine::Shutdown() {
    persistent->SendQuit();
    active->SendQuit();
    loading.reset();
    destroys.clear();
    active->DestroyAll();
    persistent->DestroyAll();
    Scheduler::Get().Clear();
}

void Engine::QueueDestroy(GameObject* object, float delay) {
    // Due times use the same clock that ProcessDestroys reads, so a delay of 0 falls due at the
    // next pass.
    if (object) destroys.push_back({Ref<GameObject>(object), {}, Time::timeAsDouble() + delay});
}

void Engine::QueueDestroy(Component* component, float delay) {
    if (component) destroys.push_back({{}, Ref<Component>(component), Time::timeAsDouble() + delay});
}

void Engine::ProcessDestroys(bool all) {
    double now = Time::timeAsDouble();
    // OnDestroy may queue more destroys; those due now run in this pass too.
    for (std::size_t i = 0; i < destroys.size(); ++i) {
        if (!all && destroys[i].due > now + 1e-9) continue;
        PendingDestroy entry = destroys[i];
        destroys[i].due = -1;  // marks it done
        if (entry.object)
            entry.object->scene().DestroyNow(entry.object.get());
        else if (entry.component)
            entry.component->gameObject().scene().DestroyNow(entry.component.get());
    }
    // Drops the entries marked done and those whose target has gone before its time came.
    std::erase_if(destroys, [](const PendingDestroy& d) { return d.due < 0 || (!d.object && !d.component); });
}

// Returns a pointer into buildList, valid until that list changes, or null when no entry matches.
const Engine::BuildEntry* Engine::FindBuild(int index) const {
    for (auto& e : buildList)
        if (e.index == index) return &e;
    return nullptr;
}

const Engine::BuildEntry* Engine::FindBuild(const std::string& name) const {
    for (auto& e : buildList)
        if (e.name == name) return &e;
    return nullptr;
}

// Only records the request; AdvanceLoad does the building at the end of a frame, so the caller
// goes on running in the current scene. A newer request discards a pending one together with its
// partly built scene.
void Engine::RequestLoad(const BuildEntry& entry, std::shared_ptr<AsyncOperation> operation) {
    if (loading) Debug::LogWarning("a scene load was replaced by a newer one: " + entry.name);
    loading = std::make_unique<Load>();
    loading->entry = &entry;
    loading->operation = std::move(operation);
}

// Without an operation, one call builds all the stages and activates the scene. With one, three
// stages of equal weight take five calls: the first runs the builder, the next three report 0.3,
// 0.6 and 0.9, and the fifth activates.
void Engine::AdvanceLoad() {
    if (!loading) return;
    Load& l = *loading;
    if (!l.started) {
        l.started = true;
        l.scene = std::make_unique<Scene>(l.entry->name, l.entry->index);
        l.build = std::make_unique<SceneBuild>(*l.scene);
        l.entry->builder(*l.build);
        // Negative weights count as zero here and in doneWeight, so the two sums agree. A total of
        // zero reports 0.9 at once instead of dividing by it.
        for (auto& st : l.build->stages) l.totalWeight += std::max(st.weight, 0.0f);
        if (l.operation) return;  // a background load builds one stage per frame from the next frame on
    }
    while (l.nextStage < l.build->stages.size()) {
        auto& st = l.build->stages[l.nextStage++];
        st.step();
        l.doneWeight += std::max(st.weight, 0.0f);
        if (l.operation) {
            l.operation->progressValue = l.totalWeight > 0 ? 0.9f * l.doneWeight / l.totalWeight : 0.9f;
            return;
        }
    }
    if (l.operation) {
        l.operation->progressValue = 0.9f;
        // The finished scene waits at 0.9, and this test is repeated each frame until activation
        // is allowed.
        if (!l.operation->allowSceneActivation) return;
    }
    ActivateLoaded();
}

void Engine::ActivateLoaded() {
    // Emptied first, so a load requested by a teardown or sceneLoaded handler is stored as a new
    // one and not lost with this one.
    std::unique_ptr<Load> l = std::move(loading);
    std::unique_ptr<Scene> old = std::move(active);
    // The old scene goes first, so its OnDestroy sees a consistent world and newcomers find no
    // stale objects.
    active = std::make_unique<Scene>("Unloading", -1);
    old->DestroyAll();
    old.reset();
    active = std::move(l->scene);
    // Set before GoLive, so code that runs as the scene goes live already reads the new load time.
    Time::levelLoadTime = Time::timeD;
    active->GoLive();
    sceneLoaded.Invoke(*active);
    if (l->operation) {
        // The operation is marked finished before the callback runs, so the callback sees its
        // final state.
        l->operation->progressValue = 1.0f;
        l->operation->done = true;
        if (l->operation->completed) l->operation->completed();
    }
}

// SceneManager

void SceneManager::AddToBuild(int buildIndex, std::string name, SceneBuilder builder) {
    auto& list = Engine::Get().buildList;
    // Adding an index again replaces its entry. Names are not checked for duplicates, and a lookup
    // by name takes the first match.
    std::erase_if(list, [&](const Engine::BuildEntry& e) { return e.index == buildIndex; });
    list.push_back({buildIndex, std::move(name), std::move(builder)});
}

void SceneManager::ClearBuild() { Engine::Get().buildList.clear(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Get().buildList.size()); }

int SceneManager::BuildIndexOf(const std::string& name) {
    const auto* e = Engine::Get().FindBuild(name);
    return e ? e->index : -1;
}

namespace {
std::shared_ptr<AsyncOperation> Request(const Engine::BuildEntry* entry, const std::string& what, bool async) {
    if (!entry) {
        Debug::LogError("Scene '" + what + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    // An immediate load has no operation, and that null is what tells AdvanceLoad to finish in one
    // call.
    auto op = async ? std::make_shared<AsyncOperation>() : nullptr;
    Engine::Get().RequestLoad(*entry, op);
    return op;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    Request(Engine::Get().FindBuild(buildIndex), std::to_string(buildIndex), false);
}
void SceneManager::LoadScene(const std::string& name) { Request(Engine::Get().FindBuild(name), name, false); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Request(Engine::Get().FindBuild(buildIndex), std::to_string(buildIndex), true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Request(Engine::Get().FindBuild(name), name, true);
}
Scene& SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }
Signal<Scene&>& SceneManager::sceneLoaded() { return Engine::Get().sceneLoaded; }

// Free functions

void Destroy(GameObject* object, float delaySeconds) { Engine::Get().QueueDestroy(object, delaySeconds); }
void Destroy(Component* component, float delaySeconds) { Engine::Get().QueueDestroy(component, delaySeconds); }

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, even when a child is passed in, because only roots are listed in a
    // scene.
    Transform* root = object->transform().root();
    GameObject* top = &root->gameObject();
    Scene& persistent = Engine::Get().PersistentScene();
    if (&top->scene() == &persistent) return;
    // Must come before Adopt, while the object still reports the scene it is leaving.
    std::erase(top->scene().roots, root);
    persistent.Adopt(top);
    persistent.roots.push_back(root);
}

// Prefab

GameObject* Prefab::InstantiateIn(Scene& scene, Transform* parent) const {
    if (!builder) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    Scene::DeferScope defer(scene);
    return builder(scene, parent);
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    return InstantiateIn(parent ? parent->gameObject().scene() : Engine::Get().ActiveScene(), parent);
}

GameObject* Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Get().ActiveScene();
    // With no builder, InstantiateIn logs the error and returns null.
    if (!builder) return InstantiateIn(scene, parent);
    // Opened here rather than through InstantiateIn, so that the scope lasts until the position
    // and rotation are set.
    Scene::DeferScope defer(scene);
    GameObject* go = builder(scene, parent);
    if (go) go->transform().SetPositionAndRotation(position, rotation);
    return go;
}

GameObject* Prefab::Peek() const {
    // Built once and then reused; if the Ref has since become empty, the next call builds a new
    // object. With no builder the result stays null.
    if (!*peeked && builder) *peeked = Ref<GameObject>(builder(Engine::Get().PeekScene(), nullptr));
    return peeked->get();
}

}  // namespace engine
