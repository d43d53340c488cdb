/*
 * Copies an object tree in two passes. The first walks the tree depth first, creating objects and
 * components and recording each original with its copy in the map. The second lets the copied
 * components redirect their references through the finished map, which must wait because a
 * component may refer to an object that is copied later.
 */
#include "platform/ui/UIClone.h"

#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

GameObject* CopyNode(const GameObject& source, Transform* parent, Scene& scene, CloneMap& map,
                     std::vector<ICloneable*>& copied) {
    const Transform& st = source.transform();
    const auto* srt = dynamic_cast<const RectTransform*>(&st);
    GameObject* go =
        srt ? scene.CreateGameObject<RectTransform>(source.name, parent) : scene.CreateGameObject(source.name, parent);
    go->tag = source.tag;
    go->layer = source.layer;
    Transform& t = go->transform();
    if (srt) {
        auto& rt = static_cast<RectTransform&>(t);
        rt.SetAnchors(srt->anchorMin(), srt->anchorMax());
        rt.SetPivot(srt->pivot());
        rt.SetSizeDelta(srt->sizeDelta());
        rt.SetAnchoredPosition(srt->anchoredPosition());
        // The anchored layout has already settled x and y, so only the depth is taken from the
        // source.
        Vector3 lp = rt.localPosition();
        rt.SetLocalPosition({lp.x, lp.y, st.localPosition().z});
    } else {
        t.SetLocalPosition(st.localPosition());
    }
    t.SetLocalRotation(st.localRotation());
    t.SetLocalScale(st.localScale());
    map.Add(&source, go);
    map.Add(&st, &t);
    go->SetActive(source.activeSelf());

    const auto& components = source.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component* c = components[i].get();
        // The transform was created together with the object and is already filled in.
        if (c == &st) continue;
        const auto* cloneable = dynamic_cast<const ICloneable*>(c);
        if (!cloneable) {
            Debug::LogWarning("CloneHierarchy: " + c->TypeName() + " on '" + source.name +
                              "' cannot be cloned; the copy goes without it");
            continue;
        }
        Component* copy = cloneable->CloneTo(*go);
        if (!copy) continue;
        // Set here for all kinds of component, so CloneTo need not carry the enabled flag.
        copy->SetEnabled(c->enabled());
        map.Add(c, copy);
        if (auto* cc = dynamic_cast<ICloneable*>(copy)) copied.push_back(cc);
    }
    for (Transform* child : st.Children()) CopyNode(child->gameObject(), &t, scene, map, copied);
    return go;
}

}  // namespace

GameObject* CloneHierarchy(const GameObject& source, Transform* parent, CloneMap* mapOut) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Get().ActiveScene();
    CloneMap local;
    CloneMap& map = mapOut ? *mapOut : local;
    std::vector<ICloneable*> copied;
    // Deferred, so Awake/OnEnable of the copies run once every setting and reference is in place.
    Scene::DeferScope defer(scene);
    GameObject* root = CopyNode(source, parent, scene, map, copied);
    // References to objects outside the tree have no entry in the map and stay as they are.
    // Entries the caller's map already held take part as well.
    for (ICloneable* c : copied) c->RemapReferences(map);
    return root;
}

}  // namespace engine
