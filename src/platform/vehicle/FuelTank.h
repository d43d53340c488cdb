#pragma once
// FuelTank: a vehicle's fuel, in one unit of the scene's choosing (capacity 100 by default).
// The vehicle drains it while the engine runs, from `idleDrain` at idle to `fullLoadDrain` at
// full power, and stops the engine when it is empty.

namespace engine {

struct FuelTank {
    float capacity = 100.0f;
    float level = 100.0f;
    float idleDrain = 0.02f;      // units per second
    float fullLoadDrain = 0.25f;  // units per second

    float fraction() const { return capacity > 0 ? level / capacity : 0.0f; }
    bool empty() const { return level <= 0.0f; }
};

}  // namespace engine
