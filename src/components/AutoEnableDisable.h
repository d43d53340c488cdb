#pragma once
// AutoEnableDisable: from its start, switches `gameobject` on and off every `OnOffDelay` seconds
// (on first), for as long as this object is active (a hazard light, a "new" badge).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

class AutoEnableDisable : public engine::Component {
public:
    float OnOffDelay = 1;
    engine::Ref<engine::GameObject> gameobject;

protected:
    void Start() override;

private:
    engine::Routine Loop();
};
