/*
 * Converts poses between world and local space by recursing through the parents, and edits the
 * tree those conversions depend on. World setters store a local value relative to the current
 * parent, then call Touch so that cached poses read as stale. Tree edits go through Siblings(),
 * which picks the parent's child list or the scene's roots, so its answer changes as soon as
 * parentTransform does.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Assert.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

Transform::Transform() { receivesCallbacks = false; }
Transform::~Transform() = default;

Vector3 Transform::position() const { return parentTransform ? parentTransform->TransformPoint(localPos) : localPos; }

void Transform::SetPosition(Vector3 world) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::rotation() const {
    return parentTransform ? (parentTransform->rotation() * localRot).normalized() : localRot;
}

void Transform::SetRotation(Quaternion world) {
    world = world.normalized();
    // Cancels the parent's rotation from the left: with the parent at 90 degrees yaw and a world
    // yaw of 120, the stored local yaw is 30.
    localRot = parentTransform ? (Quaternion::Inverse(parentTransform->rotation()) * world).normalized() : world;
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion worldRotation) {
    SetPosition(world);
    SetRotation(worldRotation);
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

// Scale, then rotation, then offset, one level at a time: local (1,0,0) with scale 2, no rotation
// and position (5,0,0) gives (7,0,0) in the parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPos + localRot * Vector3::Scale(localScl, local);
    return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down, in reverse order at each level. An axis with zero
// scale cannot be inverted and yields 0 instead of dividing.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    Vector3 v = Quaternion::Inverse(localRot) * (inParent - localPos);
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(v.x, localScl.x), safe(v.y, localScl.y), safe(v.z, localScl.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // A target at nearly the same point gives no direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

std::vector<Transform*>& Transform::Siblings() {
    return parentTransform ? parentTransform->children : gameObject().scene().roots;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    HAULWAY_ASSERT(!gameObject().scene().isWalking(), "an object was re-parented while its scene is being walked");
    // The world pose must be read before relinking, while the old parents still define it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    // Must run while parentTransform still names the old parent, or Siblings() would return
    // another list.
    std::erase(Siblings(), this);
    // The watches below this transform move with it to the new parents.
    const int carried = watchers;
    if (parentTransform) parentTransform->AddWatchers(-carried);
    parentTransform = nullptr;
    GameObject& go = gameObject();
    // Adopt takes a root object, hence the parent is cleared first and linked only afterwards.
    if (newParent && &newParent->gameObject().scene() != &go.scene()) newParent->gameObject().scene().Adopt(&go);
    parentTransform = newParent;
    if (newParent) newParent->AddWatchers(carried);
    Siblings().push_back(this);
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // An axis where the new parent's scale is 0 keeps the world scale as its local value.
        auto safe = [](float n, float d) { return d == 0 ? n : n / d; };
        localScl = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
    }
    // A new parent can change whether the object is active; during a build or a deferral this is
    // left for later.
    if (go.scene().isLive() && go.scene().deferDepth == 0) go.RefreshActivation();
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->Siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int newIndex) {
    auto& list = Siblings();
    std::erase(list, this);
    // The size no longer counts this transform: among three siblings the largest index is 2.
    // SetAsLastSibling relies on this clamp.
    newIndex = std::clamp(newIndex, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + newIndex, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == ancestor) return true;
    return false;
}

// An empty path returns this transform. At each level the first child with the name is taken, with
// no backtracking to a later namesake.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children)
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::DetachChildren() {
    while (!children.empty()) children.back()->SetParent(nullptr, true);
}

}  // namespace engine
