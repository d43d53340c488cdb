/*
 * Copies a textured graphic for cloning: the shared Graphic state, texture name and UV rectangle.
 */
#include "platform/ui/RawImage.h"

#include "platform/engine/GameObject.h"

namespace engine {

Component* RawImage::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<RawImage>();
    CopyGraphicTo(*c);
    c->texture = texture;
    c->uvRect = uvRect;
    return c;
}

}  // namespace engine
