#pragma once
// Renderer: what draws an object: its material slots, one per sub-mesh.
//
// `sharedMaterials` are the scene's materials, shared with every renderer that holds the same
// pointer. material() / materials() hand out this renderer's own copies, made on first use and
// put in the slot (the shared one is then no longer touched through this renderer), so a blink or
// a scroll on one object leaves the others alone.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the first material (made on first use); null with no material.
    Material* material();
    // Its own copy of slot `slot`, made on first use; null out of range or with no material there.
    // Allocates only the first time, so a per-frame caller (a scroll) can use it.
    Material* materialAt(std::size_t slot);
    // Its own copies of every slot.
    std::vector<Material*> materials();
    bool isVisible() const { return isActiveAndEnabled(); }
    // World-space box around what is drawn.
    virtual Bounds bounds() const;

    // Every renderer that is enabled on an active object, for the backend to draw.
    static const std::vector<Renderer*>& Enabled() { return enabledList.Items(); }

protected:
    void OnEnable() override { enabledList.Add(this); }
    void OnDisable() override { enabledList.Remove(this); }

private:
    // The copies made for this renderer. Kept alive here, so a slot's pointer can never be a freed
    // copy's address reused by some shared material.
    std::vector<std::shared_ptr<Material>> ownCopies;
    std::shared_ptr<Material>& OwnSlot(std::size_t index);
    static inline EnabledList<Renderer> enabledList;
};

}  // namespace engine
