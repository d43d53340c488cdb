#pragma once
// CanvasGroup: settings shared by a subtree. `alpha` multiplies the drawn opacity of every
// graphic below; `interactable` false makes every Selectable below non-interactable;
// `blocksRaycasts` false makes every graphic below transparent to the pointer (clicks go through
// to what lies beneath). Groups combine down the hierarchy (alphas multiply, flags AND) up to a
// group with ignoreParentGroups, which starts afresh. A disabled group has no effect.
#include "platform/engine/Component.h"
#include "platform/ui/UIClone.h"

namespace engine {

class Transform;

class CanvasGroup : public Component, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for an object, from its own groups up through its ancestors.
    static float EffectiveAlpha(const Transform& transform);
    static bool AllowsInteraction(const Transform& transform);
    static bool AllowsRaycasts(const Transform& transform);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
