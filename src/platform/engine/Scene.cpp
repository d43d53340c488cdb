/*
 * Owns the objects of one scene and runs their lives: creation, waking, per-frame callbacks, moves
 * between scenes and destruction. Objects made before GoLive sleep until it wakes the roots; later
 * ones wake in Create, or in EndDefer when creation is deferred. Components register into a
 * general list and one list per frame callback, and each remembers its indexes there. Unregister
 * only nulls those slots, so a running pass keeps its place, and CompactRegistry closes the gaps
 * later. Immediate destruction and scene changes assert that no walk is under way.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Assert.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {

Scene::Scene(std::string name_, int index_) : sceneName(std::move(name_)), index(index_) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::Create(std::string objectName, std::unique_ptr<Transform> transform, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(objectName), std::move(transform)));
    GameObject* raw = object.get();
    // A parent from another scene is dropped, so the object becomes a root here.
    if (parent && &parent->gameObject().scene() != this) parent = nullptr;  // a parent must be in this scene
    objects.push_back(std::move(object));
    Transform& t = raw->transform();
    t.parentTransform = parent;
    (parent ? parent->children : roots).push_back(&t);
    // In a scene that is not live neither branch wakes the object; GoLive does so through its
    // root.
    if (deferDepth > 0)
        deferred.push_back(Ref<GameObject>(raw));
    else if (live)
        raw->RefreshActivation();
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (Transform* t : roots) out.push_back(&t->gameObject());
    return out;
}

void Scene::EndDefer() {
    // Only the outermost EndDefer wakes anything. Before the scene is live the list is left alone,
    // and GoLive discards it because waking the roots covers those objects.
    if (--deferDepth > 0 || !live) return;
    std::vector<Ref<GameObject>> batch;
    // Swapped out first, since waking an object may defer new ones into the member list during the
    // loop.
    batch.swap(deferred);
    for (auto& ref : batch) {
        // An earlier entry may have destroyed this object or woken it along with its parent. Under
        // an inactive parent it stays asleep.
        if (!ref || ref->activeInHierarchy()) continue;
        Transform* parent = ref->transform().parent();
        if (!parent || parent->gameObject().activeInHierarchy()) ref->RefreshActivation();
    }
}

void Scene::GoLive() {
    live = true;
    deferred.clear();
    // Awake may move a root away (DontDestroyOnLoad) or add roots: walk a snapshot.
    std::vector<Ref<GameObject>> batch;
    // Refs rather than pointers, because waking one root may destroy another.
    batch.reserve(roots.size());
    for (Transform* t : roots) batch.emplace_back(&t->gameObject());
    batch.insert(batch.end(), movedOutWhileBuilt.begin(), movedOutWhileBuilt.end());
    movedOutWhileBuilt.clear();  // live from here on: nothing more is moved out while built
    for (auto& ref : batch)
        if (ref) ref->RefreshActivation();
}

void Scene::Register(Component* component) {
    if (!component->receivesCallbacks) return;
    component->registryIndex = behaviours.size();
    behaviours.push_back(component);
    // A set bit in missingCallbacks keeps the component off that list: with a mask of 5, bits 0
    // and 2 skip FixedUpdate and LateUpdate, leaving Update.
    for (int list = 0; list < Component::kFrameCallbacks; ++list) {
        if (component->missingCallbacks & (1u << list)) continue;
        component->frameSlot[list] = frameLists[list].size();
        frameLists[list].push_back(component);
    }
}

void Scene::Unregister(Component* component) {
    std::size_t i = component->registryIndex;
    // The index is trusted only if the slot still holds this component. The value -1, the largest
    // size_t, fails the bounds test, so unregistering twice does no harm to the lists.
    if (i < behaviours.size() && behaviours[i] == component) {
        behaviours[i] = nullptr;
        registryDirty = true;
    }
    component->registryIndex = static_cast<std::size_t>(-1);
    for (int list = 0; list < Component::kFrameCallbacks; ++list) {
        std::size_t& slot = component->frameSlot[list];
        if (slot < frameLists[list].size() && frameLists[list][slot] == component) {
            frameLists[list][slot] = nullptr;
            frameListDirty[list] = true;
        }
        slot = static_cast<std::size_t>(-1);
    }
    for (auto& s : systems) s->OnComponentRemoved(*component);
}

void Scene::CompactRegistry() {
    for (int list = 0; list < Component::kFrameCallbacks; ++list) {
        if (!frameListDirty[list]) continue;
        std::vector<Component*>& entries = frameLists[list];
        // Erasing keeps the call order but shifts entries, so the stored slots must be rewritten:
        // in A, null, B the slot of B goes from 2 to 1. Done during a pass, this would make its
        // index skip components.
        std::erase(entries, nullptr);
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->frameSlot[list] = i;
        frameListDirty[list] = false;
    }
    if (!registryDirty) return;
    std::erase(behaviours, nullptr);
    for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->registryIndex = i;
    registryDirty = false;
}

// Calls `call` on every started, enabled component of one list; one found not to override the
// callback (its base version set the bit) leaves the list. Components registered during the pass
// are appended and wait for the next one.
template <class Call>
void Scene::RunFrameList(int list, Call call) {
    std::vector<Component*>& entries = frameLists[list];
    const auto bit = static_cast<std::uint8_t>(1u << list);
    for (std::size_t i = 0, n = entries.size(); i < n; ++i) {
        Component* c = entries[i];
        if (!c || !c->callbacksEnabled || !c->started) continue;
        call(*c);
        // The slot is compared again because the callback may have unregistered the component, and
        // its slot number must then stay as Unregister left it.
        if (entries[i] == c && (c->missingCallbacks & bit)) {
            entries[i] = nullptr;
            c->frameSlot[list] = static_cast<std::size_t>(-1);
            frameListDirty[list] = true;
        }
    }
}

void Scene::RunStarts() {
    // The size is read anew each turn, so a component queued by another's Start is started in this
    // same pass.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* c = pendingStarts[i].get();
        if (!c || c->started || !c->callbacksEnabled) continue;
        // Set before the call, so a second entry for the same component in the queue is skipped.
        c->started = true;
        c->Start();
    }
    // Components that were disabled before their Start stay pending until enabled again.
    std::erase_if(pendingStarts, [](const Ref<Component>& r) { return !r || r->started || !r->callbacksEnabled; });
}

void Scene::RunFixedUpdate() {
    RunFrameList(0, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    RunFrameList(1, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    RunFrameList(2, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunSystemsFixed(float dt) {
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->FixedStep(dt);
}

void Scene::RunSystemsUpdate() {
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->Update();
}

void Scene::SendQuit() {
    // Slots may be null after Unregister, and a component that never awoke is not told of the
    // quit.
    for (std::size_t i = 0; i < behaviours.size(); ++i)
        if (Component* c = behaviours[i]; c && c->awoken) c->OnApplicationQuit();
}

void Scene::DestroyNow(Component* component) {
    if (!component || !component->IsAlive()) return;
    HAULWAY_ASSERT(!isWalking(), "a component was destroyed at once while its scene is being walked (use Destroy)");
    GameObject& go = component->gameObject();
    if (component == &go.transform()) return;  // a transform goes with its object
    component->destroyPending = true;
    // OnDisable comes before OnDestroy. Routines and invokes are cancelled after both, which also
    // catches those the two callbacks started, and the lists drop the pointer before the component
    // is freed.
    component->DeliverDisable();
    if (component->awoken) component->OnDestroy();
    Scheduler::Get().StopAll(component);
    Scheduler::Get().CancelInvokes(component);
    Unregister(component);
    auto& list = go.components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
    ++go.componentsRevision;
}

void Scene::DestroyNow(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    HAULWAY_ASSERT(!isWalking(), "an object was destroyed at once while its scene is being walked (use Destroy)");
    // The whole subtree goes inactive first (OnDisable), then OnDestroy runs, parents first.
    std::vector<GameObject*> doomed;
    auto collect = [&doomed](GameObject& g) { doomed.push_back(&g); };
    Walk(&object->transform(), collect, true);
    // The whole subtree is marked before any callback runs; the final erase picks the objects to
    // free by this mark.
    for (GameObject* g : doomed) g->destroyPending = true;
    object->hierarchyActive = true;  // let the refresh below see the change
    object->RefreshActivation();
    for (GameObject* g : doomed) {
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            c->destroyPending = true;
            if (c->awoken) c->OnDestroy();
            Scheduler::Get().StopAll(c);
            Scheduler::Get().CancelInvokes(c);
            Unregister(c);
        }
    }
    std::erase(object->transform().Siblings(), &object->transform());
    Transform& top = object->transform();
    // The subtree's watcher count comes off the parent while the link still exists: a count of 2
    // is passed up as -2.
    if (top.parentTransform) top.parentTransform->AddWatchers(-top.watchers);  // normally none are left
    top.parentTransform = nullptr;
    // Freed only after the last OnDestroy, so a child's callback can still reach its parent.
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending; });
}

// Takes the last root afresh each turn, because DestroyNow removes it from the list and an
// OnDestroy may add or destroy other roots.
void Scene::DestroyAll() {
    while (!roots.empty()) DestroyNow(&roots.back()->gameObject());
    objects.clear();
    behaviours.clear();
    for (auto& list : frameLists) list.clear();
    pendingStarts.clear();
}

// Moves ownership, registrations and pending starts of the whole subtree. Parent links and the two
// roots lists are not changed here.
void Scene::Adopt(GameObject* object) {
    Scene& from = object->scene();
    if (&from == this) return;
    HAULWAY_ASSERT(!isWalking() && !from.isWalking(), "an object changed scenes while a scene is being walked");
    std::vector<GameObject*> moving;
    auto collect = [&moving](GameObject& g) { moving.push_back(&g); };
    Walk(&object->transform(), collect, true);
    for (GameObject* g : moving) {
        auto it = std::find_if(from.objects.begin(), from.objects.end(),
                               [&](const std::unique_ptr<GameObject>& o) { return o.get() == g; });
        if (it != from.objects.end()) {
            objects.push_back(std::move(*it));
            from.objects.erase(it);
        }
        for (auto& c : g->components) {
            // An index of -1 means the component is not registered, and it stays so. For the
            // others, the old scene's systems are told of the removal while ownerScene still names
            // that scene.
            if (c->registryIndex != static_cast<std::size_t>(-1)) {
                from.Unregister(c.get());
                Register(c.get());
            }
            // The old scene may keep its own entry; whichever scene gets there first sets started,
            // and the other then skips it.
            if (!c->started && c->callbacksEnabled) pendingStarts.push_back(Ref<Component>(c.get()));
        }
        g->ownerScene = this;
    }
    // No scene would wake it otherwise: the one it leaves wakes its roots when it goes live, and
    // this one has already woken its own.
    if (live && !from.live) from.movedOutWhileBuilt.emplace_back(object);
}

}  // namespace engine
