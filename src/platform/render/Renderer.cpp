/*
 * Fills a renderer's material slots and swaps shared materials for private copies on request. The
 * three material getters go through OwnSlot, which does the copying and relies on them for a valid
 * index.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

std::shared_ptr<Material>& Renderer::OwnSlot(std::size_t index) {
    std::shared_ptr<Material>& slot = sharedMaterials[index];
    // A slot that already holds one of our copies is returned as it is, and an empty one stays
    // null. A shared material assigned later is not in ownCopies, so the next request copies it
    // afresh.
    if (slot && std::find(ownCopies.begin(), ownCopies.end(), slot) == ownCopies.end()) {
        auto copy = std::make_shared<Material>(*slot);
        copy->name = slot->name + " (Instance)";
        slot = std::move(copy);
        ownCopies.push_back(slot);
    }
    return slot;
}

Material* Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    return OwnSlot(0).get();
}

Material* Renderer::materialAt(std::size_t slot) {
    if (slot >= sharedMaterials.size()) return nullptr;
    return OwnSlot(slot).get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(sharedMaterials.size());
    // Empty slots are kept as null entries, so out[i] belongs to slot i.
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(OwnSlot(i).get());
    return out;
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3::zero()); }

}  // namespace engine
