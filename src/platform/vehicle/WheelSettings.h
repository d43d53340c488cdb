#pragma once
// WheelSettings: one raycast wheel's suspension and tyre, shared by trucks and trailers.
//
// Bullet's raycast vehicle scales stiffness and damping by the chassis mass, so these are per
// kilogram of chassis: a wheel of stiffness s on a chassis of mass M pushes s * M newtons per
// metre of compression. `maxForce` is the cap on one wheel's suspension force; Bullet's default
// (6000 N) is a car's, far below a loaded truck wheel, and a capped wheel lets the chassis sink
// onto the road. `frictionSlip` acts as the tyre's friction coefficient (about 1 on dry road).
namespace engine {

struct WheelSettings {
    float radius = 0.52f;
    float restLength = 0.45f;  // suspension length with no load, metres
    float maxTravel = 0.30f;   // how far below rest it may compress, metres
    float stiffness = 25.0f;   // per kg of chassis, 1/s^2
    float dampingCompression = 2.0f;
    float dampingRelaxation = 2.8f;
    float maxForce = 4.0e5f;  // newtons
    float frictionSlip = 1.0f;
    float rollInfluence = 0.25f;  // 1 = full roll torque from side forces, 0 = none
};

}  // namespace engine
