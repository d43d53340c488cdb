#pragma once
// FPSCounter: the frames-per-second readout of the settings' FPS overlay, averaged over half a
// second of real time so the number can be read.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class FPSCounter : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    float interval = 0.5f;

    float fps() const { return shown; }

protected:
    void Update() override;

private:
    float elapsed = 0;
    int frames = 0;
    float shown = 0;
};
