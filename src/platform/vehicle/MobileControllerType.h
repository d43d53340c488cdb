#pragma once
// How the player steers on a phone; the settings screen stores it as 0, 1 or 2.

namespace engine {

enum class MobileControllerType {
    TouchButtons = 0,   // left and right buttons
    Tilt = 1,           // the device's tilt (gyroscope)
    SteeringWheel = 2,  // an on-screen steering wheel
};

}  // namespace engine
