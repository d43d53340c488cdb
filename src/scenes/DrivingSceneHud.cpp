/*
 * Builds the driving HUD and connects its widgets to the components behind them. AddDrivingHud
 * finds the job runner, makes one canvas for instruments and a higher one for full screens, then
 * runs the builders in order. They share the Hud struct: earlier ones leave pointers in it that
 * later ones read, so the pause screen has to follow the navigation and the instruments. Button
 * and event handlers keep checked references instead of the struct, which is gone once building
 * ends. Without a job runner no HUD is made.
 */
#include "scenes/DrivingSceneHud.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driving/ArrowDirection.h"
#include "driving/DirectionalArrow.h"
#include "driving/DrivenHandler.h"
#include "driving/DrivenVehicleScript.h"
#include "driving/FuelBar.h"
#include "driving/GamePlayManager.h"
#include "driving/HealthBar.h"
#include "driving/JobNavigator.h"
#include "driving/OnScreenControls.h"
#include "driving/Radar.h"
#include "driving/RadarableObject.h"
#include "driving/Speedometer.h"
#include "driving/Timer.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/UIFactory.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/MenuScene.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector3;

namespace {

constexpr Color kHudPanel{0.05f, 0.07f, 0.1f, 0.72f};
constexpr Color kOverlay{0.03f, 0.04f, 0.07f, 0.88f};
constexpr Color kFuel{0.95f, 0.7f, 0.15f, 1};
constexpr Color kCondition{0.3f, 0.85f, 0.4f, 1};
constexpr Color kBarBack{0.15f, 0.17f, 0.2f, 1};
constexpr Color kControl{1, 1, 1, 0.28f};

// A fuel tank lasts about three career jobs of driving on the drain rule of the vehicle.
constexpr float TankCapacity = 60.0f;
// The radar shows the neighbourhood: the trailer and the next marker close by, cities on the rim.
constexpr float RadarRange = 500.0f;

// Searches root objects only, and the first one with the name decides: if it lacks the component
// the result is null, even when a later root of the same name has it.
template <class T>
T* Named(engine::Scene& scene, const char* name) {
    for (engine::Transform* root : scene.RootTransforms())
        if (root->gameObject().name == name) return root->gameObject().GetComponent<T>();
    return nullptr;
}

// The rectangle of UIPlace::At, but with its pivot at its centre: the radar's blips, the arrow
// and the steering wheel turn about the middle of their picture, and a pressed pedal shrinks
// towards its middle.
UIPlace CentredAt(engine::Vector2 anchor, engine::Vector2 corner, engine::Vector2 size) {
    // Moves from the corner that `anchor` names to the middle of the rectangle. For the radar,
    // anchor (0, 1), corner (30, -370) and size 220 give a centre of (140, -480).
    const engine::Vector2 centre{corner.x + (0.5f - anchor.x) * size.x, corner.y + (0.5f - anchor.y) * size.y};
    return {anchor, anchor, {0.5f, 0.5f}, centre, size};
}

// The cast is unchecked, so it may only be used on objects created with a RectTransform, as Blip
// does.
engine::RectTransform& RectOf(GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

// A radar blip: a small picture `size` units high, built outside a parent too (its template is
// peeked for its height).
engine::Prefab Blip(std::string name, engine::Sprite sprite, float size) {
    // The builder runs later than this call, so it keeps its own copies of the name, sprite and
    // size.
    return engine::Prefab(name, [name, sprite, size](engine::Scene& scene, engine::Transform* parent) {
        GameObject* go = scene.CreateGameObject<engine::RectTransform>(name, parent);
        RectOf(*go).SetSizeDelta({size, size});
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        return go;
    });
}

// A bar with a caption on its left: the returned image is the fill.
engine::Image* Gauge(engine::Transform& parent, const std::string& name, const std::string& caption, Color color,
                     const UIPlace& place) {
    engine::Image* panel = UIFactory::CreatePanel(parent, name, place, kHudPanel);
    menuui::Caption(panel->transform(), name + "Caption", caption, UIPlace::At({0, 0.5f}, {8, 0}, {125, 40}), 22);
    engine::Image* back = UIFactory::CreatePanel(panel->transform(), name + "Back",
                                                 UIPlace::At({1, 0.5f}, {-10, 0}, {180, 20}), kBarBack);
    // The fill sits two levels below the gauge's panel, and BuildInstruments climbs exactly two
    // parents to reach that panel. An extra level here would make it pick the wrong object.
    engine::Image* fill = UIFactory::CreatePanel(back->transform(), name + "Fill", UIPlace::Stretch(), color);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::OriginLeft;
    // None of the pictures takes touches, so a gauge doesn't block what lies behind it.
    panel->raycastTarget = false;
    back->raycastTarget = false;
    fill->raycastTarget = false;
    return fill;
}

// A small panel with a value label; with a caption, the caption on the left and the value on
// the right.
engine::Text* Readout(engine::Transform& parent, const std::string& name, const UIPlace& place,
                      const std::string& caption = {}) {
    engine::Image* panel = UIFactory::CreatePanel(parent, name + "Panel", place, kHudPanel);
    panel->raycastTarget = false;
    // With or without a caption the value is a direct child of the panel; callers rely on this
    // when they take the text's parent as the object to show or hide.
    if (caption.empty()) return UIFactory::CreateText(panel->transform(), name, "", 32, UIPlace::Stretch(6));
    engine::Text* label =
        menuui::Caption(panel->transform(), name + "Caption", caption, UIPlace::At({0, 0.5f}, {14, 0}, {130, 44}), 24);
    label->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* value =
        UIFactory::CreateText(panel->transform(), name, "", 32, UIPlace::At({1, 0.5f}, {-14, 0}, {160, 44}));
    value->alignment = engine::TextAnchor::MiddleRight;
    return value;
}

// Unlike the readouts, the picture doesn't have its raycast target turned off, since it is the
// area the player presses.
TouchControl* Control(engine::Transform& parent, const std::string& name, TouchControl::Kind kind,
                      engine::Sprite sprite, const UIPlace& place) {
    engine::Image* image = UIFactory::CreateImage(parent, name, sprite, place);
    image->color = kControl;
    auto* control = image->gameObject().AddComponent<TouchControl>();
    control->kind = kind;
    return control;
}

// Passed from builder to builder while the HUD is made. The pointers own nothing and are valid
// only for that time; whatever must last longer is copied into a Ref.
struct Hud {
    JobsManager* jobs = nullptr;
    engine::Transform* root = nullptr;     // the HUD canvas
    engine::Transform* overlay = nullptr;  // screens above everything
    DirectionalArrow* arrow = nullptr;
    Timer* timer = nullptr;
    // Set by BuildNavigation, read by BuildPause.
    JobNavigator* navigator = nullptr;
    // Set by BuildInstruments, read by BuildPause for the repair button.
    HealthBar* health = nullptr;
};

void BuildRadar(engine::Scene& scene, Hud& hud) {
    engine::Image* picture =
        UIFactory::CreateImage(*hud.root, "Radar", engine::Sprite::Circle("RadarDisc", {0.06f, 0.12f, 0.1f, 0.8f}),
                               CentredAt({0, 1}, {30, -370}, {220, 220}));
    picture->raycastTarget = false;
    UIFactory::CreateImage(picture->transform(), "RadarRim",
                           engine::Sprite::Ring("RadarRim", 0.04f, {0.4f, 0.9f, 0.6f, 0.9f}), UIPlace::Stretch())
        ->raycastTarget = false;
    UIFactory::CreateImage(picture->transform(), "RadarTruck",
                           engine::Sprite::Triangle("RadarTruck", engine::SpriteDirection::Up),
                           UIPlace::At({0.5f, 0.5f}, {0, 0}, {18, 22}))
        ->raycastTarget = false;
    // The radar component lives on its own root object; the picture on the canvas is only handed
    // to it.
    auto* radar = scene.CreateGameObject("Radar")->AddComponent<Pluginss::Radar>();
    radar->radarImg = Ref<engine::Image>(picture);
    radar->radarRadius = RadarRange;

    // Every city on the radar.
    const engine::Prefab cityBlip = Blip("CityBlip", engine::Sprite::Circle("CityBlip", {0.85f, 0.9f, 1.0f, 0.9f}), 12);
    // Marks the cities that exist at this moment, so the map has to be built before the HUD.
    // Without a root named Cities the radar simply gets no city blips.
    for (engine::Transform* root : scene.RootTransforms()) {
        if (root->gameObject().name != "Cities") continue;
        for (engine::Transform* city : root->Children())
            city->gameObject().AddComponent<Pluginss::RadarableObject>()->RadarableImagePrefab = cityBlip;
    }
}

void BuildNavigation(engine::Scene& scene, Hud& hud) {
    engine::RectTransform* arrowPicture =
        UIFactory::CreateRect(*hud.root, "NavArrow", CentredAt({0.5f, 1}, {0, -192}, {100, 100}));
    // Drawn pointing down: the arrow's turn (0, 180, 180 + bearing) brings it round to the target.
    UIFactory::CreateImage(*arrowPicture, "NavArrowImage",
                           engine::Sprite::Arrow("NavArrow", engine::SpriteDirection::Down, {1, 0.82f, 0.2f, 1}),
                           UIPlace::Stretch())
        ->raycastTarget = false;
    engine::Text* distance = Readout(*hud.root, "NavDistanceText", UIPlace::At({0.5f, 1}, {0, -300}, {200, 54}));
    auto* arrow = scene.CreateGameObject("DirectionalArrow")->AddComponent<DirectionalArrow>();
    arrow->ArrowUIParent = Ref<engine::Transform>(arrowPicture);
    arrow->distanceText = Ref<engine::Text>(distance);
    // The text's parent is its small panel, so hiding the distance takes the background away too.
    arrow->distanceUI = Ref<GameObject>(&distance->transform().parent()->gameObject());
    hud.arrow = arrow;

    // A pointer over each truck, aimed by the navigator at the next stop.
    auto pointerMaterial = engine::Material::Create("Unlit/Color", "NavPointer", {1, 0.82f, 0.2f, 1});
    // One material is shared by the parts of every pointer, so changing its colour changes them
    // all.
    for (const Ref<engine::Transform>& truck : hud.jobs->Truck) {
        if (!truck) continue;
        GameObject* pointer = scene.CreateGameObject("NavPointer", truck.get());
        pointer->transform().SetLocalPosition({0, 5.2f, 0});
        pointer->AddComponent<ArrowDirection>();
        struct Piece {
            // Offset, scale and turn of a shaft and two barbs. The shaft runs from z -1.3 to 0.5.
            // Each barb is 1 long and turned 40 degrees, so its front end reaches about x 0, z
            // 0.93: the barbs meet in a tip that points along +z.
            Vector3 at, scale, euler;
        } pieces[] = {{{0, 0, -0.4f}, {0.35f, 0.35f, 1.8f}, {}},
                      {{0.32f, 0, 0.55f}, {0.3f, 0.3f, 1.0f}, {0, -40, 0}},
                      {{-0.32f, 0, 0.55f}, {0.3f, 0.3f, 1.0f}, {0, 40, 0}}};
        for (const Piece& p : pieces) {
            GameObject* part =
                engine::CreatePrimitive(scene, engine::PrimitiveType::Cube, "PointerPart", &pointer->transform());
            part->transform().SetLocalPosition(p.at);
            part->transform().SetLocalEulerAngles(p.euler);
            part->transform().SetLocalScale(p.scale);
            part->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(pointerMaterial);
        }
        // A new pointer is hidden, so no truck carries one until it is switched on.
        pointer->SetActive(false);
    }

    engine::Text* timerText = Readout(*hud.root, "TimerText", UIPlace::At({1, 1}, {-30, -345}, {300, 54}), "time");
    // Shows a formatted zero instead of an empty panel before the timer first writes to it.
    timerText->text = Timer::Formated(0);
    auto* timer = scene.CreateGameObject("Timer")->AddComponent<Timer>();
    timer->TimerText = Ref<engine::Text>(timerText);
    hud.timer = timer;
    engine::Text* routeText = Readout(*hud.root, "RouteText", UIPlace::At({1, 1}, {-30, -405}, {300, 54}), "to go");

    // The navigator ties the pieces above together, so it is created after the arrow, the timer
    // and the route text it refers to.
    auto* navigator = scene.CreateGameObject("JobNavigator")->AddComponent<JobNavigator>();
    navigator->jobs = Ref<JobsManager>(hud.jobs);
    navigator->arrow = Ref<DirectionalArrow>(arrow);
    navigator->timer = Ref<Timer>(timer);
    navigator->routeText = Ref<engine::Text>(routeText);
    // These are the panels of the two readouts, not their texts, so each can be shown or hidden
    // whole.
    navigator->JobReadouts = {Ref<GameObject>(&timerText->transform().parent()->gameObject()),
                              Ref<GameObject>(&routeText->transform().parent()->gameObject())};
    navigator->TrailerBlip = Blip(
        "TrailerBlip", engine::Sprite::Triangle("TrailerBlip", engine::SpriteDirection::Down, {1, 0.55f, 0.1f, 1}), 22);
    navigator->MarkerBlip = Blip("MarkerBlip", engine::Sprite::Circle("MarkerBlip", {1, 0.85f, 0.15f, 1}), 20);
    // Turns a job into road points for the navigator. An empty list means that there is no route:
    // either a city name is unknown, which is logged, or the map finds no way between the two.
    navigator->RouteOf = [](const JobObject& job) {
        JobsManager::AREAS from{}, to{};
        std::vector<Vector3> points;
        if (!engine::TryParseEnum(job.StartPointName, true, from) ||
            !engine::TryParseEnum(job.EndPointName, true, to)) {
            engine::Debug::LogError("Route: the job's cities " + job.StartPointName + " and " + job.EndPointName +
                                    " are not on the map");
            return points;
        }
        DrivingSceneMap::Route route = DrivingSceneMap::ShortestRoute(from, to);
        if (!route.found || route.points.size() < 2) return points;
        // Ends at the drop-off, as the autopilot drives it.
        points = std::move(route.points);
        // Replaces the city's own point at the end. The check for at least two points matters
        // here: with a single point this would overwrite the start.
        points.back() = job.TrailerPointEnd;
        return points;
    };
    // The prefab only describes the beacon; the column and marks are made each time it is built,
    // under the parent given then.
    navigator->DropOffBeacon = engine::Prefab("DropOffBeacon", [](engine::Scene& s, engine::Transform* parent) {
        GameObject* go = s.CreateGameObject("DropOffBeacon", parent);
        // A column of light seen from far down the road, and marks on the ground round the bay.
        DrivingSceneTemplates::PlacedPrimitive(
            s, go->transform(), engine::PrimitiveType::Cylinder, "BeaconColumn", {0, 40, 0}, {2.5f, 40, 2.5f},
            engine::Material::Create("Transparent", "BeaconColumn", {1.0f, 0.85f, 0.2f, 0.45f}));
        auto marks = engine::Material::Create("Unlit/Color", "BeaconMarks", {1.0f, 0.85f, 0.2f, 1});
        // Eight marks, 45 degrees apart on a circle of 9 m radius. Each is turned by its own
        // angle, so its 3 m side lies along the circle: mark 2 stands at x 9, z 0 and is turned by
        // 90 degrees.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * engine::Mathf::PI / 4;
            DrivingSceneTemplates::PlacedPrimitive(s, go->transform(), engine::PrimitiveType::Cube, "GroundMark",
                                                   {std::sin(a) * 9.0f, 0.03f, std::cos(a) * 9.0f}, {3.0f, 0.05f, 0.8f},
                                                   marks, engine::Quaternion::Euler(0, a * engine::Mathf::Rad2Deg, 0));
        }
        return go;
    });
    hud.navigator = navigator;
}

void BuildInstruments(engine::Scene& scene, Hud& hud) {
    // Speedometer: speed, gear and engine speed above the Attach button.
    engine::Image* dial =
        UIFactory::CreatePanel(*hud.root, "Speedometer", UIPlace::At({1, 0}, {-60, 390}, {320, 150}), kHudPanel);
    // The dial is only for reading, so it lets touches through.
    dial->raycastTarget = false;
    engine::Text* speed =
        UIFactory::CreateText(dial->transform(), "SpeedText", "0", 64, UIPlace::At({0, 1}, {16, -8}, {170, 80}));
    UIFactory::CreateText(dial->transform(), "SpeedUnit", "KM/H", 26, UIPlace::At({0, 1}, {186, -30}, {110, 40}));
    engine::Text* gear =
        UIFactory::CreateText(dial->transform(), "GearText", "N", 34, UIPlace::At({0, 0}, {16, 44}, {80, 44}));
    engine::Text* rpm =
        UIFactory::CreateText(dial->transform(), "RpmText", "0 RPM", 28, UIPlace::At({0, 0}, {100, 44}, {200, 44}));
    engine::Image* rpmBack =
        UIFactory::CreatePanel(dial->transform(), "RpmBack", UIPlace::At({0.5f, 0}, {0, 14}, {288, 14}), kBarBack);
    engine::Image* rpmBar =
        UIFactory::CreatePanel(rpmBack->transform(), "RpmBar", UIPlace::Stretch(), {0.9f, 0.35f, 0.25f, 1});
    // The bar has to be of the filled type for its fill amount to show as a length; it starts at
    // zero, matching the 0 RPM text.
    rpmBar->type = engine::Image::Type::Filled;
    rpmBar->fillMethod = engine::Image::FillMethod::Horizontal;
    rpmBar->SetFillAmount(0);
    auto* meter = dial->gameObject().AddComponent<Speedometer>();
    meter->jobs = Ref<JobsManager>(hud.jobs);
    meter->SpeedText = Ref<engine::Text>(speed);
    meter->GearText = Ref<engine::Text>(gear);
    meter->RpmText = Ref<engine::Text>(rpm);
    meter->RpmBar = Ref<engine::Image>(rpmBar);

    // Odometer under the timer and the route.
    engine::Text* odometer =
        Readout(*hud.root, "OdometerText", UIPlace::At({1, 1}, {-30, -465}, {300, 54}), "odometer");
    auto* driven = scene.CreateGameObject("DrivenHandler")->AddComponent<DrivenHandler>();
    driven->DisplayText = Ref<engine::Text>(odometer);

    // Condition: the truck's collision damage lowers it; a repair (pause screen) restores it.
    engine::Image* condition =
        Gauge(*hud.root, "Condition", "condition", kCondition, UIPlace::At({0, 1}, {30, -650}, {330, 45}));
    auto* health = scene.CreateGameObject("HealthBar")->AddComponent<HealthBar>();
    health->healthBarImage = Ref<engine::Image>(condition);
    // From the fill up past its background to the gauge's panel, so the caption is shown and
    // hidden with the bar.
    health->HealthBarUI = Ref<GameObject>(&condition->transform().parent()->parent()->gameObject());
    hud.health = health;
    // Each truck gets its handlers now, whichever one is driven later, so a change of truck needs
    // no new wiring. Their damage all goes to the one condition bar.
    for (const Ref<engine::Transform>& truck : hud.jobs->Truck) {
        if (!truck) continue;
        truck->gameObject().AddComponent<DrivenVehicleScript>();
        if (auto* vehicle = truck->gameObject().GetComponent<engine::VehicleController>()) {
            vehicle->OnDamaged.Subscribe([h = Ref<HealthBar>(health)](float points) {
                if (h) h->Damage(points);
            });
            // Capacity and level are set together, so every truck leaves this setup with a full
            // tank.
            vehicle->fuelTank.capacity = vehicle->fuelTank.level = TankCapacity;
        }
    }
}

// Makes the gauge and two screens: one for an empty tank and one for a refill the player can't
// afford. FuelBar receives all three, and the buttons only call into it or into the game manager.
void BuildFuel(engine::Scene& scene, Hud& hud, GamePlayManager* game) {
    engine::Image* gauge = Gauge(*hud.root, "Fuel", "fuel", kFuel, UIPlace::At({0, 1}, {30, -600}, {330, 45}));

    engine::Image* end = UIFactory::CreatePanel(*hud.overlay, "FuelEndScreen", {0, 0}, {1, 1}, kOverlay);
    menuui::Caption(end->transform(), "Title", "out of fuel", UIPlace::At({0.5f, 0.5f}, {0, 200}, {1200, 110}), 72);
    menuui::Caption(end->transform(), "Reason", "the tank is empty", UIPlace::At({0.5f, 0.5f}, {0, 80}, {1200, 70}),
                    40);
    engine::Image* notEnough = UIFactory::CreatePanel(
        *hud.overlay, "NotEnoughPanel", UIPlace::At({0.5f, 0.5f}, {0, 0}, {900, 380}), UIFactory::kPanelColor);
    menuui::Caption(notEnough->transform(), "Title", "not enough money", UIPlace::At({0.5f, 1}, {0, -50}, {800, 80}),
                    54);
    // The 20 is caption text only, here and on the refill button. Refill is called without a
    // price, so both captions must be kept in step with what it charges.
    menuui::Caption(notEnough->transform(), "Reason", "a full tank costs 20 money",
                    UIPlace::At({0.5f, 0.5f}, {0, 10}, {800, 60}), 36);

    auto* fuel = scene.CreateGameObject("FuelBar")->AddComponent<FuelBar>();
    fuel->Fuelbar = Ref<engine::Image>(gauge);
    fuel->FuelEndScreen = Ref<GameObject>(&end->gameObject());
    fuel->BalanceNotEnough = Ref<GameObject>(&notEnough->gameObject());
    fuel->jobs = Ref<JobsManager>(hud.jobs);

    // A checked reference, so that a press after the fuel component is gone does nothing. The
    // other buttons here follow the same pattern.
    Ref<FuelBar> fuelRef(fuel);
    menuui::LocalizedAction(end->transform(), "RefillButton", "refill (20 money)",
                            UIPlace::At({0.5f, 0.5f}, {-230, -90}, {420, 110}), [fuelRef] {
                                if (fuelRef) fuelRef->Refill();
                            });
    Ref<GamePlayManager> gameRef(game);
    menuui::LocalizedAction(end->transform(), "FuelMenuButton", "menu",
                            UIPlace::At({0.5f, 0.5f}, {230, -90}, {420, 110}), [gameRef] {
                                if (gameRef) gameRef->BackToMenu();
                            });
    Ref<GameObject> notEnoughRef(&notEnough->gameObject());
    menuui::LocalizedAction(notEnough->transform(), "NotEnoughOkButton", "ok",
                            UIPlace::At({0.5f, 0}, {0, 50}, {300, 100}), [notEnoughRef] {
                                if (notEnoughRef) notEnoughRef->SetActive(false);
                            });
    // Both screens are hidden once their buttons are connected; FuelBar holds the references
    // needed to show them.
    end->gameObject().SetActive(false);
    notEnough->gameObject().SetActive(false);
}

void BuildPause(Hud& hud, GamePlayManager* game) {
    engine::Image* screen = UIFactory::CreatePanel(*hud.overlay, "PauseScreen", {0, 0}, {1, 1}, kOverlay);
    menuui::Caption(screen->transform(), "Title", "paused", UIPlace::At({0.5f, 0.5f}, {0, 330}, {1000, 110}), 72);
    Ref<GamePlayManager> gameRef(game);
    Ref<GameObject> screenRef(&screen->gameObject());
    Ref<JobNavigator> navigator(hud.navigator);
    Ref<JobsManager> jobs(hud.jobs);
    Ref<HealthBar> health(hud.health);
    // The exact reverse of the pause button below: game, screen and navigator. A step added to one
    // side needs its counterpart on the other, or the parts disagree on whether the game is
    // paused. Three of the actions below share it.
    auto resume = [gameRef, screenRef, navigator] {
        if (gameRef) gameRef->Resume();
        if (screenRef) screenRef->SetActive(false);
        if (navigator) navigator->SetPaused(false);
    };
    // Paired with the actions below by position, so the two lists must keep the same order, and
    // every action needs a label.
    const char* labels[][2] = {{"ResumeButton", "resume"},
                               {"RestartButton", "restart"},
                               {"ResetTruckButton", "reset truck"},
                               {"RepairButton", "repair"},
                               {"PauseMenuButton", "menu"}};
    // Restart and menu call the game manager alone; they don't go through `resume`, so this code
    // neither hides the screen nor tells the navigator.
    std::vector<std::function<void()>> actions = {
        resume,
        [gameRef] {
            if (gameRef) gameRef->ResetScene();
        },
        // Back on its wheels and driving again.
        [gameRef, resume] {
            // The truck is put back first, while the game is still paused, and only then does
            // driving go on.
            if (gameRef) gameRef->ResetVehicle();
            resume();
        },
        [jobs, health, resume] {
            // The truck and its condition bar are separate: the job runner repairs the one and the
            // bar is reset on its own. Leaving out either would make the display differ from the
            // truck.
            if (jobs) jobs->RepairTruck();
            if (health) health->ResetHealth();
            resume();
        },
        [gameRef] {
            if (gameRef) gameRef->BackToMenu();
        },
    };
    // The buttons go down in steps of 125 from 190: 190, 65, -60, -185 and -310. At a height of
    // 105 this leaves gaps of 20.
    for (std::size_t i = 0; i < actions.size(); ++i)
        menuui::LocalizedAction(screen->transform(), labels[i][0], labels[i][1],
                                UIPlace::At({0.5f, 0.5f}, {0, 190.0f - static_cast<float>(i) * 125.0f}, {520, 105}),
                                actions[i]);
    screen->gameObject().SetActive(false);

    engine::Button* pause =
        menuui::LocalizedAction(*hud.root, "GamePauseButton", "pause", UIPlace::At({0, 1}, {30, -82}, {220, 80}),
                                [gameRef, screenRef, navigator] {
                                    if (gameRef) gameRef->Pause();
                                    if (screenRef) screenRef->SetActive(true);
                                    if (navigator) navigator->SetPaused(true);
                                });
    // Gives the pause button the Escape key. Its handler only pauses; going back to driving is
    // left to the buttons on the pause screen.
    pause->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::Escape;
}

void BuildControls(Hud& hud) {
    using Kind = TouchControl::Kind;
    // Everything the player steers and drives with hangs under this one object, which also carries
    // the components that manage it.
    engine::RectTransform* controls = UIFactory::CreateRect(*hud.root, "DrivingControls");
    Control(*controls, "GasPedal", Kind::Gas, engine::Sprite::RoundedRectangle("Pedal", 18),
            CentredAt({1, 0}, {-60, 40}, {170, 200}));
    Control(*controls, "BrakePedal", Kind::Brake, engine::Sprite::RoundedRectangle("Pedal", 18),
            CentredAt({0, 0}, {460, 40}, {160, 160}));
    Control(*controls, "HandbrakeButton", Kind::Handbrake, engine::Sprite::Circle("HandbrakeButton"),
            CentredAt({0, 0}, {475, 220}, {130, 130}));
    // Captions are added by name after the controls exist. The names must match those given to
    // Control above, because the result of Find is used directly.
    for (auto [name, caption] :
         {std::pair{"GasPedal", "GAS"}, std::pair{"BrakePedal", "BRAKE"}, std::pair{"HandbrakeButton", "P"}})
        UIFactory::CreateText(*controls->Find(name), "Label", caption, 30, UIPlace::Stretch());

    engine::RectTransform* buttons = UIFactory::CreateRect(*controls, "SteerButtons");
    // The arrows take up x 40 to 230 and 250 to 440, which leaves the brake pedal, starting at
    // 460, clear of them.
    Control(*buttons, "SteerLeft", Kind::SteerLeft, engine::Sprite::Arrow("SteerLeft", engine::SpriteDirection::Left),
            CentredAt({0, 0}, {40, 40}, {190, 190}));
    Control(*buttons, "SteerRight", Kind::SteerRight,
            engine::Sprite::Arrow("SteerRight", engine::SpriteDirection::Right),
            CentredAt({0, 0}, {250, 40}, {190, 190}));

    // Lies in the same corner as the arrow buttons, from 40 to 380. DrivingControls gets both
    // objects below, so that it can choose between them.
    engine::Image* wheel =
        UIFactory::CreateImage(*controls, "SteeringWheel", engine::Sprite::Ring("SteeringWheel", 0.16f),
                               CentredAt({0, 0}, {40, 40}, {340, 340}));
    wheel->color = kControl;
    engine::Image* spoke = UIFactory::CreateImage(wheel->transform(), "Spoke", engine::Sprite::Rectangle("Spoke"),
                                                  UIPlace::At({0.5f, 0.5f}, {0, 0}, {300, 26}));
    spoke->color = kControl;
    // The spoke and the top mark let touches through to the ring, which carries the steering
    // component. As children of the wheel they turn with it, and the coloured mark shows how far
    // it has been turned.
    spoke->raycastTarget = false;
    UIFactory::CreateImage(wheel->transform(), "Top", engine::Sprite::Rectangle("WheelTop", {1, 0.8f, 0.2f, 1}),
                           UIPlace::At({0.5f, 1}, {0, -6}, {20, 40}))
        ->raycastTarget = false;
    wheel->gameObject().AddComponent<SteeringWheelControl>();

    auto* driving = controls->gameObject().AddComponent<DrivingControls>();
    driving->SteerButtons = Ref<GameObject>(&buttons->gameObject());
    driving->SteeringWheel = Ref<GameObject>(&wheel->gameObject());
    auto* tilt = controls->gameObject().AddComponent<TiltSteering>();
    // TiltSteering is attached in every steering mode but starts switched off, so it can be
    // enabled later without being created then.
    tilt->SetEnabled(false);  // the controls turn it on in the tilt mode
    driving->Tilt = Ref<TiltSteering>(tilt);
}

}  // namespace

void AddDrivingHud(engine::Scene& scene) {
    Hud hud;
    // The job runner must already be a root object of the scene, so this function has to be called
    // after it is added.
    hud.jobs = Named<JobsManager>(scene, "JobsManager");
    if (!hud.jobs) {
        engine::Debug::LogError("Driving HUD: the scene has no job runner; no HUD");
        return;
    }
    // The second number sets the order of the canvases: the overlay at 40 lies above the
    // instruments at 4, so the pause and fuel screens cover them.
    hud.root = &UIFactory::CreateCanvas(scene, "HudCanvas", 4)->transform();
    hud.overlay = &UIFactory::CreateCanvas(scene, "HudOverlayCanvas", 40)->transform();

    // Created ahead of the builders because the fuel and pause buttons refer to it.
    auto* game = scene.CreateGameObject("GamePlayManager")->AddComponent<GamePlayManager>();
    game->jobs = Ref<JobsManager>(hud.jobs);

    // Navigation and instruments must come before the pause screen, which copies their navigator
    // and health pointers as it is built. Run earlier, it would copy nulls, and its checks would
    // silently skip those steps.
    BuildRadar(scene, hud);
    BuildNavigation(scene, hud);
    BuildInstruments(scene, hud);
    BuildFuel(scene, hud, game);
    BuildPause(hud, game);
    BuildControls(hud);
}
