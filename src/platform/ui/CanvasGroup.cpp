/*
 * Combines the group settings that apply to an object by walking from it up through its parents.
 * While enabled, a group sits in the group slot of its object's RectTransform, which gives the
 * walk a quick path on active UI objects; elsewhere it searches the components. The three static
 * queries share that walk and differ only in what they gather and when they stop.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Component* CanvasGroup::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<CanvasGroup>();
    c->alpha = alpha;
    c->interactable = interactable;
    c->blocksRaycasts = blocksRaycasts;
    c->ignoreParentGroups = ignoreParentGroups;
    return c;
}

void CanvasGroup::OnEnable() {
    if (auto* rt = RectTransform::Of(&transform()); rt && !rt->slots.group) rt->slots.group = this;
}

void CanvasGroup::OnDisable() {
    if (auto* rt = RectTransform::Of(&transform()); rt && rt->slots.group == this) rt->slots.group = nullptr;
}

namespace {
// Visits the enabled groups from `transform` upwards until one ignores its parents; `visit`
// returns false to stop early.
template <class F>
void WalkGroups(const Transform& transform, F&& visit) {
    for (const Transform* t = &transform; t; t = t->parent()) {
        // On an awake UI object the slot names the enabled group; no search needed.
        const RectTransform* rt = RectTransform::Of(t);
        if (rt && t->gameObject().activeInHierarchy()) {
            const CanvasGroup* g = rt->uiSlots().group;
            if (!g) continue;
            // The group is visited before its ignoreParentGroups is tested, so it still counts
            // itself and only cuts off those above.
            if (!visit(*g) || g->ignoreParentGroups) return;
            continue;
        }
        // The flag is acted on after the loop, so all enabled groups on this object count even if
        // one of them ignores its parents.
        bool stop = false;
        for (const auto& c : t->gameObject().Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!visit(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform& transform) {
    float a = 1.0f;
    WalkGroups(transform, [&a](const CanvasGroup& g) {
        // Each alpha is clamped before multiplying: 0.5 under 0.5 gives 0.25, and an alpha of 2
        // counts as 1.
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform& transform) {
    bool allowed = true;
    WalkGroups(transform, [&allowed](const CanvasGroup& g) {
        // Plain assignment is enough for an AND: the walk stops at the first false, so `allowed`
        // is still true at every visit.
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Transform& transform) {
    bool allowed = true;
    WalkGroups(transform, [&allowed](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace engine
