/*
 * Keeps a scene object's component list and reduces its own flag, its parent's state and pending
 * destruction to one active state. Attach and RefreshActivation use that state to decide when a
 * component is awoken and enabled, and SetActive starts the recomputation that runs down through
 * the children. Callbacks may re-enter this code, so flags are set before Awake runs and read
 * again after it.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName, std::unique_ptr<Transform> transform)
    : name(std::move(objectName)), ownerScene(&scene) {
    // The raw pointer and the owner are set while transform still holds the object; the move below
    // empties it.
    transformComponent = transform.get();
    transform->owner = this;
    components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

bool GameObject::IsDestroyPending(const Component* c) { return c->destroyPending; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    ++componentsRevision;
    ownerScene->Register(raw);
    if (hierarchyActive) {
        // Set before Awake, so a RefreshActivation triggered from inside it does not awaken the
        // component twice.
        raw->awoken = true;
        raw->Awake();
        if (raw->enabledSelf && hierarchyActive && !raw->destroyPending) raw->DeliverEnable();
    }
}

void GameObject::SetActive(bool value) {
    if (selfActive == value) return;
    selfActive = value;
    // Otherwise just the flag changes, and hierarchyActive keeps its value until RefreshActivation
    // next runs.
    if (ownerScene->isLive() && ownerScene->deferDepth == 0) RefreshActivation();
}

void GameObject::RefreshActivation() {
    Transform* parent = transformComponent->parent();
    bool parentActive = parent ? parent->gameObject().hierarchyActive : ownerScene->isLive();
    bool now = selfActive && parentActive && !destroyPending;
    if (now) {
        hierarchyActive = true;
        // Awake may add components or deactivate this object: walk by index and re-check.
        for (std::size_t i = 0; i < components.size() && hierarchyActive; ++i) {
            Component* c = components[i].get();
            if (c->destroyPending || !c->receivesCallbacks) continue;
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            if (hierarchyActive && c->enabledSelf) c->DeliverEnable();
        }
    } else {
        if (!hierarchyActive) return;  // nothing below can be active either
        hierarchyActive = false;
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            c->DeliverDisable();
            Scheduler::Get().StopAll(c);  // also for a disabled component: its routines run on
        }
    }
    const auto& kids = transformComponent->Children();
    // Each child reads the hierarchyActive settled above, so an Awake that switched this object
    // off keeps the children off too.
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().RefreshActivation();
}

void GameObject::SendMessage(std::string_view message, const std::any& argument) {
    // A component added by a handler joins the end of the list and gets the message too.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->OnMessage(message, argument);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    ownerScene = &scene;
    for (Transform* child : transformComponent->Children()) child->gameObject().SetSceneRecursive(scene);
}

}  // namespace engine
