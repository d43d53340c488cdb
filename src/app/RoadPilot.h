#pragma once
// The autopilot's driving, shared by every plan that drives: a route as a polyline with a speed
// plan, pure-pursuit steering about the driven axles, a speed controller on the pedals, backing
// straight under a trailer until the coupling is offered, and the player's buttons it presses on
// the way (the engine's power button).
//
// It acts only through the player's inputs: the driving axes and the handbrake key of
// engine::Input (the gamepad path of the vehicle's input settings) and clicks through the event
// system.
#include <cstddef>
#include <string>
#include <vector>

#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class VehicleController;
}  // namespace engine

// A route as a polyline with its running length and the speed each bend allows.
struct PilotPath {
    static constexpr float CruiseKmh = 80.0f;
    static constexpr float BrakingDecel = 1.2f;   // m/s^2 the speed plan assumes ahead of bends
    static constexpr float StoppingDecel = 0.8f;  // ...and before the end of the path
    static constexpr float CornerLateral = 2.0f;  // m/s^2 through a bend

    std::vector<engine::Vector3> points;
    std::vector<float> at;  // distance along the path of each point
    std::vector<float> cornerKmh;
    // How far past a bend its speed still holds (0: only up to the bend). Pure pursuit finishes
    // a turn well after the bend's point; a truck that speeds up from there runs wide.
    float cornerExitMetres = 0;

    float length() const { return at.empty() ? 0.0f : at.back(); }
    // Fills the running lengths and bend speeds; call after setting `points` (two or more).
    void Finish();
    engine::Vector3 PointAt(float s) const;
    // Distance along the path of the point nearest `p`, searched from segment `segment` on (a
    // few segments ahead, so a route that passes near itself is not cut short).
    float Project(engine::Vector3 p, std::size_t& segment) const;
    // The speed to hold at `s`: cruise, less ahead of a bend, down to rest at the end.
    float TargetKmh(float s) const;
    // The heading of the last leg, flat and normalised.
    engine::Vector3 EndDirection() const;

    static engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }
};

class RoadPilot {
public:
    static constexpr float ReverseKmh = 3.0f;
    static constexpr float RearAxleZ = -2.25f;  // pure pursuit steers about the driven axles

    explicit RoadPilot(engine::VehicleController* truck = nullptr);
    void SetTruck(engine::VehicleController* truck);
    engine::VehicleController* truck() const { return truckRef.get(); }

    // The road route between two cities (the map's shortest), its last point replaced by `end`;
    // straight from the truck to `end` when the map has no route. Starts following it.
    void PlanRoute(JobsManagerTypes::AREAS from, JobsManagerTypes::AREAS to, engine::Vector3 end);
    // Follows the given polyline (two or more points) from where the truck is.
    void Follow(std::vector<engine::Vector3> points);
    // Holds each bend's speed this far past it, on this path and the next.
    void HoldCornersFor(float metres) { route.cornerExitMetres = metres; }
    const PilotPath& path() const { return route; }
    float progress() const { return along; }
    float remaining() const { return route.length() - along; }

    // One frame of driving along the path: steer, hold the planned speed, never slower than
    // `minKmh` (so the truck rolls into a marker rather than stopping short of it). True once the
    // truck is `overshootMetres` past the end.
    bool DriveStep(float minKmh = 6.0f, float overshootMetres = 20.0f);
    // Holds `targetKmh` with the pedals; below 0.5 km/h holds still on the handbrake.
    void HoldSpeed(float targetKmh, float steer);
    // The steer input, -1..1, that heads for the path `lookahead` metres ahead.
    float PursuitSteer(float lookahead) const;
    // Straight back at walking pace (the brake pedal held at a standstill selects reverse).
    void ReverseStep();
    // Back at walking pace with the rear axles steered onto a trailer's centre line (the line
    // through `kingpin` along `trailerForward`); from a metre or two off line it lines up.
    void ReverseOnto(engine::Vector3 kingpin, engine::Vector3 trailerForward);
    // The steer, -1..1, that aims the backing truck's rear axles at that line a few metres behind
    // where they are now (backing, the rear goes the way the wheel is turned).
    static float BackingSteer(const engine::VehicleController& truck, engine::Vector3 kingpin,
                              engine::Vector3 trailerForward);

    // Presses the HUD's "PowerButton" when the truck's engine is off and the button is shown.
    // True while the engine is running.
    bool EnsureEngineRunning() const;

    static void Pedals(float vertical, float steer, bool handbrake);
    // Lets go of every input the pilot holds.
    static void Release();
    // A click on `go` through the event system, when it is shown.
    static bool Click(engine::GameObject* go);
    // The shown button object named `name`, or null.
    static engine::GameObject* FindShownButton(const std::string& name);
    // A click on a shown button named `name` that the click reaches (two screens may each have a
    // "MenuButton", one under the other); false when none does.
    static bool ClickNamed(const std::string& name);

private:
    engine::Ref<engine::VehicleController> truckRef;
    PilotPath route;
    std::size_t segment = 0;
    float along = 0;
    float speedIntegral = 0;
};
