#include "components/ScrollingUVs.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderer.h"

void ScrollingUVs::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // An offset of 0.9 at rate 1 over a 0.2 s frame reaches 1.1 and is kept as 0.1.
    uvOffset = {std::fmod(uvOffset.x + uvAnimationRate.x * dt, 1.0f),
                std::fmod(uvOffset.y + uvAnimationRate.y * dt, 1.0f)};
    auto* renderer = GetComponent<engine::Renderer>();
    // A negative index must stop here, since the cast below would turn it into a huge slot number.
    if (!renderer || !renderer->enabled() || materialIndex < 0) return;
    engine::Material* m = renderer->materialAt(static_cast<std::size_t>(materialIndex));
    if (!m) return;
    m->SetTextureOffset(textureName, uvOffset);
    if (ScrollBump) m->SetTextureOffset(bumpName, uvOffset);
}
