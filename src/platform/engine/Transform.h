#pragma once
// Transform: position, rotation and scale, and the parent/child tree of the scene.
// Local values are stored; world values are derived through the parents on every read.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 value) {
        localPos = value;
        Touch();
    }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion value) {
        localRot = value.normalized();
        Touch();
    }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 value) {
        localScl = value;
        Touch();
    }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRot = Quaternion::Euler(degrees);
        Touch();
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 world, Quaternion worldRotation);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDegrees) {
        localRot = (localRot * Quaternion::Euler(eulerDegrees)).normalized();
        Touch();
    }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    // The tree. Children keep their order; a root's siblings are the scene's roots.
    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    // A child by name, or by a path of names separated by "/"; null when there is none.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Grows whenever this transform or one of its parents is set or re-parented, so a reader
    // that cached a world pose (the physics world's static colliders) can tell cheaply that it
    // is stale without recomputing it. A RectTransform's derived layout does not count.
    std::uint64_t ChangeStamp() const {
        std::uint64_t stamp = localStamp;
        for (const Transform* t = parentTransform; t; t = t->parentTransform) stamp = std::max(stamp, t->localStamp);
        return stamp;
    }
    // Watching a transform (the physics world watches its static colliders') makes any change to
    // it or one of its parents also raise WatchedStamp(), so a reader of many rarely moved poses
    // learns with one comparison that none of them moved. Every Watch needs its Unwatch before
    // the transform or a parent goes.
    void Watch() { AddWatchers(1); }
    void Unwatch() { AddWatchers(-1); }
    static std::uint64_t WatchedStamp() { return watchedStamp; }
    // The newest stamp any transform holds: a reader that notes it can tell later which
    // transforms have been set since (their ChangeStamp is greater).
    static std::uint64_t LatestStamp() { return stampCounter; }

protected:
    void Touch() {
        localStamp = ++stampCounter;
        if (watchers > 0) watchedStamp = localStamp;
    }
    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl = Vector3::one();

private:
    friend class Scene;
    friend class GameObject;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    std::uint64_t localStamp = 0;
    static inline std::uint64_t stampCounter = 0;
    int watchers = 0;  // watches on this transform and below it
    static inline std::uint64_t watchedStamp = 0;
    void AddWatchers(int count) {
        for (Transform* t = this; t; t = t->parentTransform) t->watchers += count;
    }
    std::vector<Transform*>& Siblings();
};

}  // namespace engine
