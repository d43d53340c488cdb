#pragma once
// DrivingSceneTemplates: the driving scene's vehicles and marker as a designer built them: the
// truck models (one object each in the scene), one trailer template per trailer type, and the
// pulsing job marker. The scene builder uses them; tests build the same rigs through them.
//
// Geometry shared by every rig, in each object's own frame (origin on the ground, +z forward):
// a truck's fifth wheel sits at TruckFifthWheel and a trailer's kingpin at TrailerKingpin, each
// carrying a coupling point (a TrailerAttachPoint on a trigger box: small on the truck, the
// coupling zone on the trailer, marked on the ground while the trailer stands uncoupled). A truck backs under a
// trailer's deck: its frame stays below DeckUnderside, the trailer's nose reaches 1.3 m ahead of
// the kingpin.
#include <string>
#include <vector>

#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class DrivingSceneTemplates {
public:
    using TrailersTypes = JobsManagerTypes::TrailersTypes;

    struct TruckModel {
        std::string name;
        float mass;          // kg
        float enginePower;   // watts at the wheels
        float topSpeedKmh;
        engine::Color color;
    };

    static constexpr engine::Vector3 TruckFifthWheel{0.0f, 1.25f, -2.1f};
    static constexpr engine::Vector3 TrailerKingpin{0.0f, 1.25f, 5.5f};
    static constexpr engine::Vector3 CouplingPointSize{1.0f, 0.6f, 1.0f};
    // The trailer's coupling zone around its kingpin: the truck's point enters it about a metre
    // before the fifth wheel is under the kingpin and stays in it until the cab meets the
    // trailer's nose, so a truck that stops anywhere there is offered the coupling, and one that
    // rolls on into the nose is still in it. Half a metre or so off line still touches.
    static constexpr engine::Vector3 CouplingZoneSize{1.6f, 1.0f, 2.8f};
    static constexpr engine::Vector3 CouplingZoneCenter{0.0f, 0.0f, -0.9f};  // from the kingpin
    static constexpr float DeckUnderside = 1.25f;
    // What is painted on the road (marker pads, the coupling zone) floats this high, over the
    // road's drawn surface.
    static constexpr float RoadMarkingHeight = 0.09f;
    // The arrival and pick-up marker's volume: a gate the truck drives into.
    static constexpr engine::Vector3 MarkerSize{10.0f, 4.0f, 8.0f};

    static const std::vector<TruckModel>& TruckModels();
    // One truck of the given model, a root object, active; callers deactivate it as needed.
    static engine::GameObject* BuildTruck(engine::Scene& scene, int model, engine::Transform* parent = nullptr);
    // The trailer template of a type, named after it ("Trailer OilTank").
    static engine::Prefab TrailerPrefab(TrailersTypes type);
    // The marker: a trigger volume with a pulsing TriggerFader on its mesh.
    static engine::Prefab MarkerPrefab();
};
