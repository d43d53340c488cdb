#pragma once
// VehicleInput: what the driver asks of a vehicle this step, from whichever controls are in use.

namespace engine {

struct VehicleInput {
    float throttle = 0;  // accelerator, 0..1
    float brake = 0;     // brake pedal, 0..1; held at a standstill it selects reverse, then drives backwards
    float steer = 0;     // -1 full left .. +1 full right
    bool handbrake = false;
};

}  // namespace engine
