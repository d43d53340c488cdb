#pragma once
// RawImage: a texture shown as is, a sub-rectangle of it (uvRect, in 0..1 texture coordinates).
// The texture is named by an assets/ path or by a render target name the renderer knows
// ("minimap"); the headless backend only carries the name.
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIClone.h"

namespace engine {

class RawImage : public Graphic, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;

    std::string texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
