#pragma once
// ScrollingUVs: after each frame's updates, slides the texture `textureName` (and, with
// ScrollBump, `bumpName`) of material slot `materialIndex` of the renderer on its object by
// `uvAnimationRate` a second (flowing water, a river of lava). Only while that renderer is
// enabled does the picture move; the offset runs on regardless, so it never jumps when the
// renderer comes back. The offset is kept within (-1, 1) (remainder after division by 1), which
// shows the same on a repeating texture and keeps its precision over a long run.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class ScrollingUVs : public engine::Component {
public:
    int materialIndex = 0;
    engine::Vector2 uvAnimationRate{1, 0};
    std::string textureName = "_MainTex";
    bool ScrollBump = true;
    std::string bumpName = "_BumpMap";

    engine::Vector2 offset() const { return uvOffset; }

protected:
    void LateUpdate() override;

private:
    engine::Vector2 uvOffset;
};
