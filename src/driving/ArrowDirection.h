#pragma once
// ArrowDirection: a 3D arrow (a child of a truck) that turns each frame so its forward axis
// points at `target`, world up kept up. Without a target, or once it is gone, the arrow keeps
// the orientation it has. Training tasks set the target and hide the arrow when they finish.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

class ArrowDirection : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

protected:
    void LateUpdate() override;
};
