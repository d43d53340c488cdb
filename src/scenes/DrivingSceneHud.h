#pragma once
// The driving scene's HUD and its driving systems: the radar with blips for the trailer, the
// job's markers and the cities; the screen arrow with its distance and the 3D pointer over each
// truck; the job's route on the minimap with the distance left; a beacon over the drop-off; the
// speedometer with gear and engine speed; the fuel gauge with the fuel-end screen and its refill;
// the condition bar fed by the truck's collision damage; the odometer; the elapsed timer; the
// pause screen; and the on-screen driving controls of the saved control type.
//
// Layout (1920 x 1080 reference): pause button, Jobs and Menu top left, the radar under them;
// arrow and distance top centre under the job panel; minimap top right with the timer, route and
// odometer under it; steering bottom left; pedals bottom right with the speedometer above the
// Attach button; fuel and condition bottom centre-left. The bottom centre is kept free for the
// engine's power button.
namespace engine {
class Scene;
}

// Adds the HUD to the driving scene being built; call after the job runner exists.
void AddDrivingHud(engine::Scene& scene);
