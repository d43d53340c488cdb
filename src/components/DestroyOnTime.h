#pragma once
// DestroyOnTime: its object goes `timeToDestroy` seconds after it starts (a puff, a popup).
#include "platform/engine/Component.h"

class DestroyOnTime : public engine::Component {
public:
    float timeToDestroy = 1;

protected:
    void Start() override;
};
