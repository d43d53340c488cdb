/*
 * Blends the marker's colour from the engine time on each update, and separately turns a vehicle's
 * entry into events.
 */
#include "jobs/TriggerFader.h"

#include <cmath>

#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

// At t = 2.5 the remainder is 0.5, its distance from 1 is 0.5 and the factor is 0.5. Negative
// times would leave the range 0 to 1, as fmod keeps the sign.
float TriggerFader::PulseFactor(float t) { return 1.0f - std::fabs(std::fmod(t, 2.0f) - 1.0f); }

void TriggerFader::Start() { meshRenderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>()); }

void TriggerFader::Update() {
    engine::MeshRenderer* r = meshRenderer.get();
    if (!r) return;
    engine::Material* material = r->material();
    if (!material) return;
    material->SetColor(engine::Color::Lerp(NormalColor, FadedColor, PulseFactor(engine::Time::time())));
}

void TriggerFader::OnTriggerEnter(engine::Collider& other) {
    // The collider may belong to a part of the vehicle, so the search goes up through its parents.
    if (!other.gameObject().GetComponentInParent<engine::VehicleController>()) return;
    if (UseEvent) OnTriggered.Invoke();
    if (CheckForTrigger && !Triggered) {
        // Set before the event, so a listener that leads back here cannot report twice.
        Triggered = true;
        if (JobsManager* manager = engine::FindObjectOfType<JobsManager>()) manager->OnArrivedAtEndPoint.Invoke();
        engine::Debug::Log("Truck Triggered");
    }
}
