/*
 * OnEnable settles which material to slide and reads its offset; Update then advances one axis of
 * it.
 */
#include "components/TextureScroll.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void TextureScroll::OnEnable() {
    if (meshRenderer && meshRenderer->materialAt(0)) material = meshRenderer->sharedMaterials.front();
    if (!meshRenderer && !material) {
        SetEnabled(false);
        return;
    }
    // Starting from the material's present offset avoids a jump and keeps the other axis as it
    // was.
    if (material) scroll = material->mainTextureOffset();
}

void TextureScroll::Update() {
    if (!material) return;
    const float step = Speed * engine::Time::deltaTime() * (InverseDirection ? -1.0f : 1.0f);
    // A reference into scroll, so the result below is stored there.
    float& moved = ScrollDirection == ScrollDirections::X ? scroll.x : scroll.y;
    moved = std::fmod(moved + step, 1.0f);
    material->SetMainTextureOffset(scroll);
}
