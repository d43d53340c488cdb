#pragma once
// TransformController: puts `changeable` where `target` is (world position, world rotation, local
// scale, as the Change flags say), on a button or an event. With SelfChange the changeable is this
// object; with RandomChange the target is one of `targetsParent`'s direct children at random (a
// random spawn spot). SetPosition, SetRotation and SetScale copy that one part whatever the flags.
//
// Nothing moves, and the log says why, when there is nothing to copy from or onto (no target,
// no changeable, or a RandomChange whose parent is missing or has no children).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

class TransformController : public engine::Component {
public:
    engine::Ref<engine::Transform> target, changeable, targetsParent;
    bool SelfChange = true;
    bool ChangePosition = false, ChangeRotaion = false, ChangeScale = false, RandomChange = false;

    void SetTransform();
    void SetPosition();
    void SetRotation();
    void SetScale();

private:
    // Picks changeable and target for one call; false (with a log line) when either is missing.
    bool Pick();
};
