/*
 * Builds the free-driving missions into the driving scene: the points on the roads, the marker,
 * the trailer, the popups and the breakable props, all tied to one MissionsManager.
 * AddFreeRoamMissions creates the objects and hands them to the manager, then connects them
 * through events: buttons and props call the manager, the job runner reports couplings, and a
 * completed mission fills the pay line and removes the trailer. It needs a JobsManager already in
 * the scene. Missions stay idle until that runner reports free driving. Callbacks hold Ref handles
 * and test them when they run.
 */
#include "scenes/DrivingSceneMissions.h"

#include <cmath>
#include <string>

#include "driving/RadarableObject.h"
#include "jobs/JobsManager.h"
#include "jobs/TriggerFader.h"
#include "missions/BreakableProp.h"
#include "missions/TrucksManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/vehicle/TrailerUnit.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/MenuScene.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector3;
using AREAS = JobsManagerTypes::AREAS;
using JOBS = MissionsTypes::JOBS;

// Each row becomes one mission, one job point and one start point with the same index. The city
// pair must match a road in the map's table in that same direction, since AlongRoad does not try
// the reverse. The distances are metres from the first city's centre.
const std::vector<DrivingSceneMissions::Layout>& DrivingSceneMissions::Layouts() {
    // Job point and lay-by on the first straight of each road, well out of the city it leaves.
    static const std::vector<Layout> layouts = {
        {JOBS::Cargo_Container, AREAS::Arkala, AREAS::Chester, 320, 620, 150},
        {JOBS::Electronic_Components, AREAS::Chester, AREAS::Penshaw, 300, 600, 180},
        {JOBS::Shoes, AREAS::Aerilon, AREAS::MillerVille, 300, 600, 150},
        {JOBS::Auto_Parts, AREAS::Woodpine, AREAS::Wingston, 300, 600, 170},
        {JOBS::Fast_Food, AREAS::Bradford, AREAS::Arkala, 300, 600, 140},
        {JOBS::Engine_Oil, AREAS::Nearon, AREAS::Aerilon, 300, 600, 190},
        {JOBS::Medical_Equipments, AREAS::Warlington, AREAS::Lancaster, 300, 600, 220},
        {JOBS::Grocery, AREAS::Frostford, AREAS::Woodpine, 300, 600, 160},
    };
    return layouts;
}

// Converts by number alone, so 0 gives Arkala. Reordering either enum would move the end points to
// other cities without a compile error.
JobsManagerTypes::AREAS DrivingSceneMissions::CityOf(MissionsTypes::AREAS area) {
    // City1 … City15 are the first fifteen cities of the map, in their order.
    return static_cast<AREAS>(static_cast<int>(area));
}

// Finds the place a number of metres along a road and a number of metres to its right, facing the
// direction of travel; a negative right means left. It follows the straight pieces between the
// corner points, so near a bend it can differ slightly from the rounded road. When no road runs
// from the first city to the second, it returns false and leaves both outputs untouched.
bool DrivingSceneMissions::AlongRoad(AREAS from, AREAS to, float metres, float right, Vector3& position,
                                     Quaternion& rotation) {
    for (const DrivingSceneMap::Road& road : DrivingSceneMap::Roads()) {
        if (road.from != from || road.to != to) continue;
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const Vector3 a = road.points[i - 1], b = road.points[i];
            const float length = Vector3::Distance(a, b);
            // The last piece takes whatever distance is left, so a value beyond the road's end
            // runs straight on past the city instead of failing.
            if (metres <= length || i + 1 == road.points.size()) {
                const Vector3 d = (b - a).normalized();
                // Turning the direction a quarter to the right gives {d.z, 0, -d.x}: heading along
                // +z, right is +x. For Arkala to Chester at 320 m with no offset, d is about
                // (0.996, 0, -0.090) and the position about (318.7, 0, 971.2).
                position = a + d * metres + Vector3{d.z, 0, -d.x} * right;
                // Yaw is measured from +z towards +x, hence x before z in atan2. The same Arkala
                // example gives about 95 degrees.
                rotation = Quaternion::Euler(0, std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 0);
                return true;
            }
            // What remains is measured from the start of the next piece.
            metres -= length;
        }
    }
    return false;
}

namespace {

constexpr engine::Color kPopup{0.06f, 0.09f, 0.15f, 0.96f};
// Shared by popup titles, the radar blip and the signboard. The beacon's material below spells out
// the same numbers itself, so a change of colour has to be made in both places.
constexpr engine::Color kAccent{1.0f, 0.72f, 0.12f, 1};

// The builder captures its arguments by value because it runs later, whenever a blip is
// instantiated, long after this call has returned.
engine::Prefab Blip(const std::string& name, engine::Color color, float size) {
    return engine::Prefab(name, [name, color, size](engine::Scene& scene, engine::Transform* parent) {
        GameObject* go = scene.CreateGameObject<engine::RectTransform>(name, parent);
        static_cast<engine::RectTransform&>(go->transform()).SetSizeDelta({size, size});
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Circle(name, color);
        // A blip is only a picture, so it must not catch touches meant for controls.
        image->raycastTarget = false;
        return go;
    });
}

// The mark on the point to drive to: the pulsing job marker (whose gate tells the manager the
// truck arrived), a tall beacon to see it from afar, and a blip on the radar.
engine::Prefab PointMarker(Ref<MissionsManager> manager) {
    const engine::Prefab blip = Blip("MissionBlip", kAccent, 22);
    return engine::Prefab("MissionMarker", [manager, blip](engine::Scene& scene, engine::Transform* parent) {
        GameObject* go = DrivingSceneTemplates::MarkerPrefab().InstantiateIn(scene, parent);
        go->name = "MissionMarker";
        if (auto* fader = go->GetComponentInChildren<TriggerFader>(true)) {
            fader->CheckForTrigger = false;  // not a career job's arrival
            // Together with the flag above, this sends the arrival to the listener below, so that
            // the missions manager hears of it and the career job does not.
            fader->UseEvent = true;
            fader->OnTriggered.AddPersistentListener([manager] {
                if (manager) manager->OnArrivedToPoint();
            });
        }
        DrivingSceneTemplates::PlacedPrimitive(
            scene, go->transform(), engine::PrimitiveType::Cylinder, "MissionBeacon", {0, 15, 0}, {2.5f, 15, 2.5f},
            engine::Material::Create("Unlit/Color", "MissionBeacon", {1.0f, 0.72f, 0.12f, 1}));
        // The radar takes its blip from this component, so the blip comes with the marker and
        // needs no separate set-up.
        go->AddComponent<Pluginss::RadarableObject>()->RadarableImagePrefab = blip;
        return go;
    });
}

// A signpost by the road at a job point, shown with the point while it is marked.
void JobPointSign(engine::Scene& scene, engine::Transform& point) {
    using engine::PrimitiveType;
    // The road is 10 m wide, so 6.5 m from its centre puts the post 1.5 m beyond the right-hand
    // edge. It is 3 m tall and centred at 1.5 m, so its foot is on the ground.
    DrivingSceneTemplates::PlacedPrimitive(scene, point, PrimitiveType::Cube, "JobPointPost", {6.5f, 1.5f, 0},
                                           {0.2f, 3, 0.2f}, nullptr);
    // The board covers heights from 2.6 to 3.8 m, overlapping the top of the post. It is thin
    // across the road and long beside it.
    DrivingSceneTemplates::PlacedPrimitive(scene, point, PrimitiveType::Cube, "JobPointBoard", {6.5f, 3.2f, 0},
                                           {0.15f, 1.2f, 2.2f},
                                           engine::Material::Create("Standard", "JobPointSign", kAccent));
}

// One size serves both the trigger volume and the visible block, so what the player sees is what
// can be hit. The origin is at the foot, and z runs along the road.
struct PropKind {
    const char* name;
    Vector3 size;  // the volume, and the block drawn for it
    engine::Color color;
};
constexpr PropKind kCone{"Cone", {0.6f, 0.8f, 0.6f}, {1.0f, 0.45f, 0.05f, 1}};
constexpr PropKind kSign{"Sign", {0.3f, 2.4f, 1.2f}, {0.95f, 0.95f, 0.9f, 1}};
constexpr PropKind kFence{"Fence", {0.25f, 1.1f, 4.0f}, {0.6f, 0.42f, 0.25f, 1}};

// Builds one prop with its foot at the given point. The outer object carries the volume and the
// hit logic, the child only the visible block; scaling the child alone leaves the volume's size
// unaffected.
void Prop(engine::Scene& scene, engine::Transform& parent, const PropKind& kind, Vector3 at, Quaternion rotation,
          Ref<MissionsManager> manager) {
    GameObject* go = scene.CreateGameObject(std::string("Breakable") + kind.name, &parent);
    go->transform().SetPositionAndRotation(at, rotation);
    auto* volume = go->AddComponent<engine::BoxCollider>();
    // As a trigger the volume reports an overlap without pushing back, so it does not stop the
    // truck.
    volume->isTrigger = true;
    volume->size = kind.size;
    // Raised by half its height to stand on the ground: a cone 0.8 m tall is centred at 0.4 m. The
    // body below is lifted the same way to match.
    volume->center = {0, kind.size.y / 2, 0};
    GameObject* body = engine::CreatePrimitive(scene, engine::PrimitiveType::Cube, "Body", &go->transform());
    body->transform().SetLocalPosition({0, kind.size.y / 2, 0});
    body->transform().SetLocalScale(kind.size);
    body->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Create("Standard", kind.name, kind.color));
    auto* prop = go->AddComponent<BreakableProp>();
    // The hit's pressure is passed on unchanged; how many coins it earns is left to the manager.
    prop->OnHit.AddPersistentListener([manager](float pressure) {
        if (manager) manager->CollectPointsOfBreakable(pressure);
    });
}

// Cones, a sign and a fence on the shoulders of the missions' roads, 150 to 230 m out of the
// city each road leaves (clear of the job points and lay-bys further on).
void BuildProps(engine::Scene& scene, Ref<MissionsManager> manager) {
    GameObject* props = scene.CreateGameObject("BreakableProps");
    for (const DrivingSceneMissions::Layout& l : DrivingSceneMissions::Layouts()) {
        Vector3 at;
        Quaternion rotation;
        // Three cones stand at 150, 153 and 156 m, 7 m to the left of the centre line and so 2 m
        // off the road's edge.
        for (int k = 0; k < 3; ++k)
            if (DrivingSceneMissions::AlongRoad(l.from, l.to, 150.0f + 3.0f * k, -7.0f, at, rotation))
                Prop(scene, props->transform(), kCone, at, rotation, manager);
        if (DrivingSceneMissions::AlongRoad(l.from, l.to, 190.0f, 7.5f, at, rotation))
            Prop(scene, props->transform(), kSign, at, rotation, manager);
        // The fence's 4 m side is its z axis, which the rotation from AlongRoad turns along the
        // road, so it runs beside the lane and not across it.
        if (DrivingSceneMissions::AlongRoad(l.from, l.to, 230.0f, -8.0f, at, rotation))
            Prop(scene, props->transform(), kFence, at, rotation, manager);
    }
}

// Makes a titled panel that starts hidden; whoever receives the returned object decides when to
// show it. The name also prefixes the title's object name, so it should differ between popups.
GameObject* Popup(engine::Transform& root, const std::string& name, const std::string& titleId, UIPlace place) {
    engine::Image* panel = UIFactory::CreatePanel(root, name, place, kPopup);
    engine::Text* title =
        menuui::Caption(panel->transform(), name + "Title", titleId, UIPlace::At({0.5f, 1}, {0, -20}, {900, 70}), 48);
    title->color = kAccent;
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

// Shows the mission banner exactly while the player heads for a job point.
struct FollowBannerWatch : engine::Component {
    Ref<MissionsManager> manager;
    Ref<GameObject> banner;
    Ref<engine::Text> text;
    void LateUpdate() override {
        const bool show = manager && manager->state() == MissionsManager::State::HeadingToJobPoint;
        // Acts only when visibility has to change, so the text is written once, as the banner
        // appears, and not on every frame.
        if (!banner || banner->activeSelf() == show) return;
        banner->SetActive(show);
        // Without a manager the index is 0 and show is false, so the line below never reaches
        // through an empty handle. The size test there also covers an index outside the mission
        // list.
        const auto index = static_cast<std::size_t>(manager ? manager->currentMission() : 0);
        if (show && text && index < manager->missions.size()) text->text = manager->missions[index].job;
    }
};

// Returns the coins readout, hidden until free driving starts (a career job has no missions).
GameObject* BuildUI(engine::Scene& scene, MissionsManager& manager) {
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "MissionsCanvas", 7);
    engine::Transform& root = canvas->transform();
    // The button callbacks below copy this handle and test it on each click, because the buttons
    // may outlive the manager.
    Ref<MissionsManager> m(&manager);

    // The notification: top left, beside the radar and under the coins, clear of the arrow.
    GameObject* note =
        Popup(root, "NewMissionNotification", "new mission", UIPlace::At({0, 1}, {270, -250}, {540, 230}));
    menuui::LocalizedAction(note->transform(), "MissionFollowButton", "follow",
                            UIPlace::At({0.5f, 0}, {-130, 25}, {240, 90}), [m] {
                                if (m) m->StartFollow();
                            });
    engine::Button* later = menuui::LocalizedAction(note->transform(), "MissionLaterButton", "remind me later",
                                                    UIPlace::At({0.5f, 0}, {130, 25}, {240, 90}), [m] {
                                                        if (m) m->RemindMeLater();
                                                    });
    menuui::LabelOf(*later).fontSize = 26;
    // The manager is given the popup so that it can show and hide it; the same holds for the other
    // popups handed over below.
    manager.newMissionNotification = Ref<GameObject>(note);

    // While heading for the job point, where the notification was: what the mission is, and a
    // button to give up the way there.
    engine::Image* banner =
        UIFactory::CreatePanel(root, "MissionFollowBanner", UIPlace::At({0, 1}, {270, -250}, {540, 200}), kPopup);
    engine::Text* bannerText = UIFactory::CreateText(banner->transform(), "MissionFollowText", "", 30,
                                                     UIPlace::At({0.5f, 1}, {0, -15}, {510, 90}));
    menuui::LocalizedAction(banner->transform(), "MissionStopButton", "stop following",
                            UIPlace::At({0.5f, 0}, {0, 20}, {300, 80}), [m] {
                                if (m) m->StopFollow();
                            });
    // From here on FollowBannerWatch decides whether the banner is visible, following the
    // manager's state.
    banner->gameObject().SetActive(false);
    Ref<GameObject> bannerRef(&banner->gameObject());

    GameObject* details =
        Popup(root, "MissionDetailsPopup", "mission details", UIPlace::At({0.5f, 0.5f}, {0, 60}, {1100, 420}));
    engine::Text* detailsText = UIFactory::CreateText(details->transform(), "MissionDetailsText", "", 32,
                                                      UIPlace::At({0.5f, 0.5f}, {0, 15}, {1040, 190}));
    menuui::LocalizedAction(details->transform(), "MissionAcceptButton", "accept",
                            UIPlace::At({0.5f, 0}, {-170, 30}, {300, 100}), [m] {
                                if (m) m->LetsGo();
                            });
    // Declining makes the same call as the banner's stop button, so both ways of giving up a
    // mission end in one place.
    menuui::LocalizedAction(details->transform(), "MissionDeclineButton", "not now",
                            UIPlace::At({0.5f, 0}, {170, 30}, {300, 100}), [m] {
                                if (m) m->StopFollow();
                            });
    manager.MissionsDetailsPopup = Ref<GameObject>(details);
    manager.MissionDetailsText = Ref<engine::Text>(detailsText);

    GameObject* complete =
        Popup(root, "MissionCompletePopup", "mission complete", UIPlace::At({0.5f, 0.5f}, {0, 60}, {900, 320}));
    // Starts empty and is filled by the completion listener further down.
    engine::Text* paid = UIFactory::CreateText(complete->transform(), "MissionPaidText", "", 40,
                                               UIPlace::At({0.5f, 0.5f}, {0, 10}, {800, 70}));
    menuui::LocalizedAction(complete->transform(), "MissionContinueButton", "continue",
                            UIPlace::At({0.5f, 0}, {0, 30}, {320, 100}), [m] {
                                if (m) m->ProceedToNext();
                            });
    manager.MissionsCompletePopup = Ref<GameObject>(complete);

    GameObject* noTrailer = Popup(root, "MissionNoTrailerPopup", "couple the trailer first",
                                  UIPlace::At({0.5f, 0.5f}, {0, 60}, {900, 260}));
    Ref<GameObject> noTrailerRef(noTrailer);
    // This button only closes its own popup and tells the manager nothing, so the mission's state
    // stays as it was.
    menuui::LocalizedAction(noTrailer->transform(), "MissionNoTrailerOkButton", "ok",
                            UIPlace::At({0.5f, 0}, {0, 30}, {260, 90}), [noTrailerRef] {
                                if (noTrailerRef) noTrailerRef->SetActive(false);
                            });
    manager.MissionCompleteWithoutTrailler = noTrailerRef;

    // The coins knocked out of props since the haul began.
    engine::Image* earningsPanel =
        UIFactory::CreatePanel(root, "MissionEarningsPanel", UIPlace::At({0, 1}, {270, -175}, {220, 60}), kPopup);
    earningsPanel->raycastTarget = false;
    engine::Text* earnings = UIFactory::CreateText(earningsPanel->transform(), "EarningsText", "0", 32,
                                                   UIPlace::At({1, 0.5f}, {-12, 0}, {90, 50}));
    engine::Text* coins = menuui::Caption(earningsPanel->transform(), "EarningsCaption", "coins",
                                          UIPlace::At({0, 0.5f}, {12, 0}, {110, 50}), 26);
    coins->alignment = engine::TextAnchor::MiddleLeft;
    manager.EarningsText = Ref<engine::Text>(earnings);
    // Hidden here and switched on by the free-driving listener in AddFreeRoamMissions, which is
    // why the panel's object is returned.
    earningsPanel->gameObject().SetActive(false);

    // The pay line once delivered.
    Ref<engine::Text> paidRef(paid);
    // The pay is looked up through currentMission when the event fires, so the manager must raise
    // the event before it moves on to another mission.
    manager.OnMissionCompleted.AddPersistentListener([m, paidRef] {
        if (!m || !paidRef) return;
        const auto index = static_cast<std::size_t>(m->currentMission());
        // A reward of 150 reads "+150"; an index outside the list clears the line, so no earlier
        // pay is left showing.
        paidRef->text = index < m->missions.size() ? engine::Format("+{0}", m->missions[index].Reward) : std::string();
    });
    // The watcher sits on an object of its own, so that switching the banner off does not switch
    // the watcher off with it.
    auto* watch = scene.CreateGameObject("MissionFollowBannerWatcher")->AddComponent<FollowBannerWatch>();
    watch->manager = m;
    watch->banner = bannerRef;
    watch->text = Ref<engine::Text>(bannerText);
    return &earningsPanel->gameObject();
}

}  // namespace

// Call this once the job runner is in the scene. The manager's lists, prefabs and popups are all
// filled before its start call is hooked up at the end, so it never starts half built.
void AddFreeRoamMissions(engine::Scene& scene) {
    JobsManager* jobs = nullptr;
    scene.ForEachObject([&](GameObject& go) {
        // Keeps the first JobsManager met; the remaining objects are still visited but no longer
        // searched.
        if (!jobs) jobs = go.GetComponent<JobsManager>();
    });
    // The missions rely on the runner's events to start and to learn of couplings, so without one
    // nothing is built.
    if (!jobs) return;

    GameObject* root = scene.CreateGameObject("Missions");
    auto* manager = root->AddComponent<MissionsManager>();
    Ref<MissionsManager> m(manager);
    manager->RewardPerKm = 40.0f;

    // The trailer and its liveries.
    auto* trucks = scene.CreateGameObject("TrucksManager")->AddComponent<TrucksManager>();
    Ref<TrucksManager> trucksRef(trucks);
    trucks->TruckBody = engine::Material::Create("Standard", "LiveryTruckBody");
    trucks->TrailerBody = engine::Material::Create("Standard", "LiveryTrailerBody");
    trucks->TrailerFrame = engine::Material::Create("Standard", "LiveryTrailerFrame");
    // Gives each cargo type one theme, so a new JOBS value gets its theme here by itself but also
    // needs an index from GetSkin.
    for (JOBS type : engine::EnumValues<JOBS>()) {
        TrucksManager::TruckTheme theme;
        theme.TruckType = type;
        trucks->truckThemes.push_back(theme);
    }
    // In theme-index order: the container first, then as GetSkin numbers them.
    std::vector<TrucksManager::TruckTheme> ordered(trucks->truckThemes.size());
    // GetSkin's result is used as an index without a check. The results must therefore run from 0
    // to one less than the number of JOBS, each used once; a repeat would overwrite one theme and
    // leave another slot at its default.
    for (const auto& theme : trucks->truckThemes)
        ordered[static_cast<std::size_t>(TrucksManager::GetSkin(theme.TruckType))] = theme;
    trucks->truckThemes = std::move(ordered);
    trucks->AssignIds();
    // This hook is optional and runs after the themes are in their final order, so it can address
    // them by index.
    if (DrivingSceneMissions::Liveries) DrivingSceneMissions::Liveries(*trucks);
    const engine::Prefab box = DrivingSceneTemplates::TrailerPrefab(JobsManagerTypes::TrailersTypes::Fridge);
    // Wraps the fridge trailer's template, which serves every cargo. The Trailer hook is looked up
    // each time a trailer is made, so it may be set after this scene has been built.
    trucks->TrailerPrefab =
        engine::Prefab("Trailer Mission", [box, trucksRef](engine::Scene& s, engine::Transform* parent) {
            GameObject* go = box.InstantiateIn(s, parent);
            go->name = "Trailer Mission";
            if (DrivingSceneMissions::Trailer && trucksRef) DrivingSceneMissions::Trailer(*go, *trucksRef);
            return go;
        });
    manager->trucksManager = trucksRef;

    // The points.
    GameObject* jobPoints = scene.CreateGameObject("MissionJobPoints", &root->transform());
    GameObject* startPoints = scene.CreateGameObject("MissionStartPoints", &root->transform());
    GameObject* endPoints = scene.CreateGameObject("MissionEndPoints", &root->transform());
    // Each pass adds exactly one job point, one start point and one mission, which keeps the three
    // lists in step. The objects are created even if AlongRoad finds no road, because skipping one
    // would shift every later index.
    for (const DrivingSceneMissions::Layout& l : DrivingSceneMissions::Layouts()) {
        Vector3 at;
        Quaternion rotation;
        GameObject* job = scene.CreateGameObject("JobPoint", &jobPoints->transform());
        if (DrivingSceneMissions::AlongRoad(l.from, l.to, l.jobPointAt, 0, at, rotation))
            job->transform().SetPositionAndRotation(at, rotation);
        JobPointSign(scene, job->transform());
        // The sign is a child of the point, so it is hidden along with it until the point is
        // switched on.
        job->SetActive(false);
        GameObject* start = scene.CreateGameObject("StartPoint", &startPoints->transform());
        // The trailer waits in the lay-by, LayByOffset metres to the side of the centre line,
        // turned to face along the road.
        if (DrivingSceneMissions::AlongRoad(l.from, l.to, l.pickupAt, DrivingSceneMissions::LayByOffset, at, rotation))
            start->transform().SetPositionAndRotation(at, rotation);
        Mission mission;
        mission.JobType = l.cargo;
        mission.Reward = l.reward;
        manager->missions.push_back(std::move(mission));
    }
    // End points are made per area, not per mission, and stand at the city centres. They are told
    // apart by AreaName, so they have no index in common with the lists above.
    for (MissionsTypes::AREAS area : engine::EnumValues<MissionsTypes::AREAS>()) {
        GameObject* end = scene.CreateGameObject("EndPoint " + engine::EnumName(area), &endPoints->transform());
        end->transform().SetPosition(DrivingSceneMap::CityPosition(DrivingSceneMissions::CityOf(area)));
        end->AddComponent<MissionEndPoint>()->AreaName = area;
    }
    // The manager gets the three parents and reaches the points as their children, so nothing else
    // should be added under them.
    manager->MissionJobPoints = Ref<engine::Transform>(&jobPoints->transform());
    manager->MissionStartPoints = Ref<engine::Transform>(&startPoints->transform());
    manager->MissionEndPoints = Ref<engine::Transform>(&endPoints->transform());
    manager->ParticalsPrefab = PointMarker(m);

    // Also fills in the manager's popup and text handles, so it has to run before the missions can
    // start.
    Ref<GameObject> readout(BuildUI(scene, *manager));
    BuildProps(scene, m);

    // Couplings reach the missions through the job runner's lists (the coupling coordinator
    // tells it); a delivered trailer is unhitched and taken away a little later.
    jobs->OnTrailerAttached.AddPersistentListener([m] {
        if (m) m->OnTraillerAttached();
    });
    jobs->OnJobTrailerDetached.AddPersistentListener([m] {
        if (m) m->OnTraillerDetached();
    });
    // Uncouples the trailer first if it is still hitched, so the truck is not left joined to
    // something about to be removed. The delayed removal follows in both cases; with no trailer
    // there is nothing to do.
    manager->OnMissionCompleted.AddPersistentListener([trucksRef] {
        if (!trucksRef || !trucksRef->LastTrailer()) return;
        if (auto* trailer = trucksRef->LastTrailer()->GetComponent<engine::TrailerUnit>();
            trailer && trailer->attached())
            trailer->Uncouple();
        trucksRef->DestroyTrailer(4.0f);
    });
    // Free driving only: the runner says so once it has looked at the stored job.
    engine::Ref<JobsManager> jobsRef(jobs);
    // The order matters: the coins readout appears and the truck gets its livery before the
    // manager starts. Without a selected truck only the livery step is skipped. During a career
    // job this event does not come, so the missions stay asleep.
    jobs->OnFreeDrivingStarted.AddPersistentListener([m, jobsRef, trucksRef, readout] {
        if (readout) readout->SetActive(true);
        if (DrivingSceneMissions::Truck && jobsRef && trucksRef)
            if (engine::Transform* truck = jobsRef->SelectedTruck())
                DrivingSceneMissions::Truck(truck->gameObject(), *trucksRef);
        if (m) m->StartMissionsManager();
    });
}
