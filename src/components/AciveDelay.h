#pragma once
// AciveDelay: `delay` seconds after it is enabled, switches on its object's animator (isAnimator)
// and activates `objectToActivate`. When disabled it switches the animator off again and puts
// that object (its own when none is set) back where it stood at the enabling, so an intro that
// animated it replays from the same place next time.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

class AciveDelay : public engine::Component {
public:
    float delay = 2;
    bool isAnimator = false;
    engine::Ref<engine::GameObject> objectToActivate;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Activate();
    engine::GameObject& Moved() const;
    engine::Vector3 startPositon;
};
