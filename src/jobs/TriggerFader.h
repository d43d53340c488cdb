#pragma once
// TriggerFader: the pulsing job marker. Its material colour ping-pongs between NormalColor and
// FadedColor (one second each way), and a vehicle driving into its trigger volume can report the
// arrival to the scene's JobsManager, at most once per marker.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class MeshRenderer;
}

class TriggerFader : public engine::Component {
public:
    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color FadedColor{1, 1, 1, 1};
    bool UseEvent = false;  // invoke OnTriggered on every entry of a vehicle
    engine::EventList<> OnTriggered;
    bool CheckForTrigger = true;  // whether entering counts as the job's arrival
    bool Triggered = false;       // the arrival was reported

    // The blend factor at time t: 0 → 1 over the first second, back to 0 over the next.
    static float PulseFactor(float t);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::MeshRenderer> meshRenderer;
};
