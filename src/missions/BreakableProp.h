#pragma once
// BreakableProp: a roadside sign, fence or cone that the player's rig can knock down. Its
// trigger volume reports the first hit by a vehicle's body with the hit's pressure (the body's
// speed, m/s, times PressurePerSpeed) through OnHit, which the scene binds to the missions'
// CollectPointsOfBreakable; then the prop lies flat and pays no more.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

class BreakableProp : public engine::Component {
public:
    // ---- settings ----
    float PressurePerSpeed = 0.25f;
    engine::EventList<float> OnHit;

    bool Broken() const { return broken; }
    float LastHitPressure() const { return lastHitPressure; }
    // The pressure of a hit at `speed` metres per second.
    float PressureFor(float speed) const { return speed * PressurePerSpeed; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Break();

    bool broken = false;
    float lastHitPressure = 0;
};
