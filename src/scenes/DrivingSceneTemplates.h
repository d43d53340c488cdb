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
#include <memory>
#include <string>
#include <vector>

#include "garage/UpgradeTypes.h"
#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Primitive.h"

namespace engine {
class GameObject;
class Material;
class Scene;
class Transform;
}  // namespace engine

class DrivingSceneTemplates {
public:
    using TrailersTypes = JobsManagerTypes::TrailersTypes;

    // A cosmetic part of a truck model: hidden until bought in the garage.
    enum class PartKind { RoofSpoiler, LightBar, AirHorns, BullBar, SideSkirts };
    struct CosmeticPart {
        PartKind kind;
        std::string name;  // shown in the garage; unique across all trucks, as it keys the saved flag
        int price;
    };

    // One truck model: its look (what tells it apart at a glance), its handling and its garage
    // record. Model 0 is free; the others are bought in the garage.
    struct TruckModel {
        std::string name;
        float mass;         // kg
        float enginePower;  // watts at the wheels
        float topSpeedKmh;
        engine::Color color;
        float tankCapacity;  // fuel units
        UpgradeSystemTypes::Companies company;
        int price;  // in Money
        UpgradeSystemTypes::Classes vehicleClass;
        // Shape: a cab over the engine, or a cab behind a bonnet of `hoodLength` metres.
        bool cabOver;
        float hoodLength;
        float cabHeight;
        bool sleeper;       // a taller cab with a sleeping berth behind the seats
        float chassisRear;  // z of the frame's rear end
        int axles;          // 2 to 4, the first steered
        int exhausts;       // 1 or 2 stacks behind the cab
        int roofLights;     // lamps on the cab roof
        bool longMirrors;   // tall West Coast mirrors instead of compact ones
        std::vector<CosmeticPart> parts;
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

    // Where a model's body sits, in the truck's frame: the cab from `cabBack` to `cabFront` (z)
    // and from `cabFloor` to `cabTop` (y); a bonnet, when there is one, from `cabFront` to
    // `front`; `front` is the bumper's face.
    struct TruckShape {
        float cabBack, cabFront, cabFloor, cabTop, front, frontAxle;
    };
    static TruckShape ShapeOf(const TruckModel& m);

    static const std::vector<TruckModel>& TruckModels();
    // One truck of the given model, a root object, active; callers deactivate it as needed. It
    // carries the model's garage record (VehicleUpgrades) and its cosmetic parts (PartsManager,
    // each part an inactive object "Part <name>"), and named children where later lights and doors attach:
    // "Cab", "Headlights", "DoorLeft", "DoorRight", "Paint" (the cab's mesh in the model colour).
    static engine::GameObject* BuildTruck(engine::Scene& scene, int model, engine::Transform* parent = nullptr);
    // The object name of a model's truck ("Truck Hauler"); its lock key follows from it.
    static std::string TruckObjectName(int model);
    // The trailer template of a type, named after it ("Trailer OilTank").
    static engine::Prefab TrailerPrefab(TrailersTypes type);
    // The marker: a trigger volume with a pulsing TriggerFader on its mesh.
    static engine::Prefab MarkerPrefab();
    // A primitive named `name` under `parent`, at a local pose, drawn with `material` (null: the
    // primitive's own default look).
    static engine::GameObject* PlacedPrimitive(engine::Scene& scene, engine::Transform& parent,
                                               engine::PrimitiveType type, const std::string& name, engine::Vector3 at,
                                               engine::Vector3 scale, const std::shared_ptr<engine::Material>& material,
                                               engine::Quaternion rotation = engine::Quaternion::identity());
};
