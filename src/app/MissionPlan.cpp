// The free-roam mission plans. Both boot like a player (start-up, menu, Free drive) and act only
// through the player's inputs: the driving axes of engine::Input and clicks through the event
// system. What they look at is what a player sees: the notification and pop-ups, the screen
// arrow's target, the trailer standing at the pick-up, the props by the road.
//
//   mission:next   take the notification, follow the arrow to the job point, accept, back under
//                  the themed trailer at the pick-up and couple it, deliver it; reached when the
//                  saved mission index rose by one and the mission's pay arrived
//   mission:smash  drive into the nearest breakable prop ahead; reached when its coins arrived
//   mission:follow take the notification and stand still with the arrow on the job point (for
//                  pictures); reached after 20 s of that
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/PlanSteps.h"
#include "app/RoadPilot.h"
#include "core/AssetsManagers.h"
#include "core/PrefKeys.h"
#include "core/PrefsStore.h"
#include "driving/DirectionalArrow.h"
#include "jobs/JobsManager.h"
#include "jobs/TrailerController.h"
#include "missions/BreakableProp.h"
#include "missions/MissionsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneMap.h"
#include "shell/SceneHandOff.h"

namespace {

using engine::Vector3;
using plansteps::Click;
using plansteps::FindActiveObject;
using AREAS = JobsManagerTypes::AREAS;
using Pluginss::PrefKeys;
using Pluginss::PrefsStore;

// Where a point lies on the map's roads: the nearest road, how far along it from its first city,
// and how far to its right.
struct RoadSpot {
    const DrivingSceneMap::Road* road = nullptr;
    // right is signed: negative means left of the road, as seen when driving from its first city
    // to its second.
    float along = 0, right = 0;
};

// Projects the point onto each segment of each road, ignoring height, and keeps the closest hit.
// On a tie the first one found stays, because the comparison is strict.
RoadSpot Locate(Vector3 p) {
    RoadSpot best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const DrivingSceneMap::Road& road : DrivingSceneMap::Roads()) {
        float start = 0;
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            const Vector3 a = road.points[i - 1], b = road.points[i];
            const Vector3 ab = PilotPath::Flat(b - a);
            const float length = ab.magnitude();
            // Unit direction of the segment. Two successive road points must not coincide on the
            // ground, or this divides by zero.
            const Vector3 d = ab / length;
            // Clamped to the segment: for a segment of 100 m, a point 130 m along it projects to
            // 100, so the distance is measured to the segment's end and not to its extension.
            const float t = std::clamp(Vector3::Dot(PilotPath::Flat(p - a), d), 0.0f, length);
            const Vector3 onRoad = a + d * t;
            const float distance = PilotPath::Flat(p - onRoad).magnitude();
            if (distance < bestDistance) {
                bestDistance = distance;
                // {d.z, 0, -d.x} is the direction turned a quarter to the right: heading along +z,
                // it points along +x.
                best = {&road, start + t, Vector3::Dot(PilotPath::Flat(p - onRoad), Vector3{d.z, 0, -d.x})};
            }
            start += length;
        }
    }
    return best;
}

// The point `metres` along a road from its first city, `right` metres to the right.
Vector3 OnRoad(const DrivingSceneMap::Road& road, float metres, float right = 0) {
    for (std::size_t i = 1; i < road.points.size(); ++i) {
        const Vector3 a = road.points[i - 1], b = road.points[i];
        const float length = Vector3::Distance(a, b);
        // The last segment takes whatever is left, so a distance beyond the end continues straight
        // on. With segments of 100 and 50 m, 170 becomes 70 after the first and lands 20 m past
        // the end. A negative distance lands before the first point in the same way.
        if (metres <= length || i + 1 == road.points.size()) {
            const Vector3 d = (b - a).normalized();
            return a + d * metres + Vector3{d.z, 0, -d.x} * right;
        }
        metres -= length;
    }
    // Reached only by a road with fewer than two points; it needs at least one.
    return road.points.back();
}

// The road's bends strictly between two distances along it, in driving order.
void Between(const DrivingSceneMap::Road& road, float from, float to, std::vector<Vector3>& out) {
    float at = 0;
    std::vector<std::pair<float, Vector3>> bends;
    for (std::size_t i = 0; i < road.points.size(); ++i) {
        if (i > 0) at += Vector3::Distance(road.points[i - 1], road.points[i]);
        // Strict on both sides, so a bend exactly at either distance is left out; the callers add
        // the end points themselves.
        if (at > std::min(from, to) && at < std::max(from, to)) bends.emplace_back(at, road.points[i]);
    }
    // Bends are collected in the road's own order. From 300 to 100 with bends at 150 and 250, the
    // reversal gives 250 and then 150.
    if (from > to) std::reverse(bends.begin(), bends.end());
    for (const auto& bend : bends) out.push_back(bend.second);
}

// The road way from a truck on a road (driving towards its second city) to a city's centre.
void AppendToCity(const RoadSpot& truck, AREAS city, std::vector<Vector3>& points) {
    // Requires a located truck: road must not be null.
    const DrivingSceneMap::Road& road = *truck.road;
    Between(road, truck.along, static_cast<float>(road.Length()), points);
    // The route search begins at the road's second city, because the truck first drives its
    // present road to the end. If no route is found, that city is the last point added.
    const auto route = DrivingSceneMap::ShortestRoute(road.to, city);
    if (route.found)
        points.insert(points.end(), route.points.begin(), route.points.end());
    else
        points.push_back(DrivingSceneMap::CityPosition(road.to));
}

// A state machine over one phase per frame. The goals share the way to the driving scene and
// Settle; Smash then goes its own way, while Next and Follow both take the notification before
// they part.
class MissionPlan final : public Autopilot {
public:
    enum class Goal { Next, Smash, Follow };
    explicit MissionPlan(Goal planGoal) : goal(planGoal) {}

    int Begin() override { return StartupSceneBuildIndex; }
    void BeforeFrame() override;

private:
    enum class Phase {
        Menu,
        WaitForDriving,
        Settle,
        WaitForNotice,
        Hold,
        ToJobPoint,
        Accept,
        ToPickup,
        Reverse,
        Seat,
        ToDropOff,
        Stop,
        Smash
    };

    // Releases the driving inputs before concluding, so every ending in this plan, failures
    // included, goes through here and not straight to Conclude.
    void Finish(int code, const std::string& why) {
        RoadPilot::Release();
        Conclude(code, engine::Format("autoplay: {0} ({1:F0} s of play)", why, engine::Time::timeSinceLevelLoad()));
    }
    // Stamps the phase with the level's clock, which starts again with each scene. WaitForDriving
    // is stamped on the menu's clock, but InPhase is not read there, and entering Settle stamps it
    // anew.
    void Enter(Phase next) {
        phase = next;
        phaseStart = engine::Time::timeSinceLevelLoad();
    }
    float InPhase() const { return engine::Time::timeSinceLevelLoad() - phaseStart; }
    bool FindDriving();
    void PlanToJobPoint();
    bool PlanToPickup();
    void PlanToDropOff();
    bool PlanSmash();
    bool Offered() const { return coordinator && coordinator->UIButton && coordinator->UIButton->activeInHierarchy(); }
    void Outcome();

    Goal goal;
    Phase phase = Phase::Menu;
    float phaseStart = 0;
    engine::Ref<MissionsManager> missions;
    engine::Ref<DirectionalArrow> arrow;
    engine::Ref<TrailerController> coordinator;
    engine::Ref<engine::VehicleController> truck;
    engine::Ref<engine::TrailerUnit> trailer;
    engine::Ref<BreakableProp> prop;
    RoadPilot pilot;
    // Taken when the driving scene is found; the outcome is judged by the change from these
    // values.
    int savedBefore = 0, coinsBefore = 0;
    std::string outcome;
    int outcomeCode = 1;
};

// False means either "not yet" or "finished with a failure". The caller treats both alike, since
// Finished ends the plan on the next frame.
bool MissionPlan::FindDriving() {
    if (!plansteps::SceneSettled(DrivingSceneBuildIndex)) return false;
    JobsManager* jobs = engine::FindObjectOfType<JobsManager>();
    missions = engine::Ref<MissionsManager>(engine::FindObjectOfType<MissionsManager>());
    arrow = engine::Ref<DirectionalArrow>(engine::FindObjectOfType<DirectionalArrow>());
    coordinator = engine::Ref<TrailerController>(engine::FindObjectOfType<TrailerController>());
    if (!jobs || !missions || !arrow || !coordinator || !jobs->TruckController()) {
        Finish(1, "the driving scene has no missions, arrow, coupling coordinator or truck");
        return false;
    }
    truck = engine::Ref<engine::VehicleController>(jobs->TruckController());
    pilot.SetTruck(truck.get());
    // Read before a mission is taken or a prop is hit, so that whatever the plan earns shows as a
    // difference.
    savedBefore = PrefsStore::GetInt(PrefKeys::CURRENT_MISSION_KEY, 0);
    coinsBefore = Pluginss::AssetsManagers::Get(Pluginss::Assets::Coins, 0);
    return true;
}

void MissionPlan::PlanToJobPoint() {
    // The arrow must have a target; BeforeFrame checks that before calling.
    const Vector3 from = truck->transform().position(), to = arrow->Target()->position();
    const RoadSpot here = Locate(from), there = Locate(to);
    std::vector<Vector3> points{from};
    // Direct only when the job point lies further along the same road. Otherwise the truck drives
    // on to the second city and comes round by the first city of the target's road: at 800 with
    // the target at 300, it does not turn back but reaches 300 from 0.
    if (here.road == there.road && there.along > here.along) {
        Between(*here.road, here.along, there.along, points);
    } else {
        AppendToCity(here, there.road->from, points);
        Between(*there.road, 0, there.along, points);
    }
    points.push_back(to);
    pilot.Follow(points);
}

// Past the trailer on the road, then over into the lay-by well ahead of it, lined up with it,
// so that the truck backs straight onto its kingpin.
bool MissionPlan::PlanToPickup() {
    const Vector3 pickup = arrow->Target()->position();
    float nearest = std::numeric_limits<float>::max();
    for (engine::TrailerUnit* t : engine::FindObjectsOfType<engine::TrailerUnit>()) {
        const float d = Vector3::Distance(t->transform().position(), pickup);
        // A trailer that is already coupled is skipped, even if it is the nearest.
        if (d < nearest && !t->attached()) {
            nearest = d;
            trailer = engine::Ref<engine::TrailerUnit>(t);
        }
    }
    // The trailer must stand within 20 m of the arrow's target; one further off is not taken for
    // the mission's.
    if (!trailer || nearest > 20.0f) return false;
    const RoadSpot at = Locate(pickup);
    const Vector3 from = truck->transform().position();
    const RoadSpot here = Locate(from);
    std::vector<Vector3> points{from};
    // The approach starts 60 m before the pick-up. With the pick-up at 500, a truck on the same
    // road at 450 is already too close and takes the way round through the cities, as does one on
    // another road.
    if (here.road != at.road || here.along > at.along - 60.0f) {
        AppendToCity(here, at.road->from, points);
        Between(*at.road, 0, at.along - 60.0f, points);
    }
    // For a pick-up at 500 and 8 m to the right, the points are 440 and 512 along the road, both
    // 1.5 m left of its centre line, then 545 and 560, both 8 m to the right. Sharing one offset,
    // the last two let the truck straighten up over 15 m ahead of the trailer.
    points.push_back(OnRoad(*at.road, at.along - 60.0f, -1.5f));
    points.push_back(OnRoad(*at.road, at.along + 12.0f, -1.5f));
    points.push_back(OnRoad(*at.road, at.along + 45.0f, at.right));
    points.push_back(OnRoad(*at.road, at.along + 60.0f, at.right));
    pilot.Follow(points);
    return true;
}

void MissionPlan::PlanToDropOff() {
    const Vector3 from = truck->transform().position(), to = arrow->Target()->position();
    const RoadSpot here = Locate(from);
    std::vector<Vector3> points{from};
    // Out of the lay-by and back onto the road first.
    points.push_back(OnRoad(*here.road, here.along + 40.0f, 0));
    // The rest of the route is planned from the point 40 m ahead added above. Planning from the
    // truck itself could put a bend after that point although it lies before it, and the path
    // would double back.
    RoadSpot onRoad = here;
    onRoad.along += 40.0f;
    AREAS city{};
    // The arrow gives only a position, so the city nearest to it is taken as the one to drive to;
    // the target itself is added after the city route.
    float best = std::numeric_limits<float>::max();
    for (const DrivingSceneMap::City& c : DrivingSceneMap::Cities()) {
        const float d = Vector3::Distance(c.position, to);
        if (d < best) {
            best = d;
            city = c.area;
        }
    }
    AppendToCity(onRoad, city, points);
    points.push_back(to);
    pilot.Follow(points);
}

bool MissionPlan::PlanSmash() {
    const engine::Transform& t = truck->transform();
    float nearest = std::numeric_limits<float>::max();
    for (BreakableProp* p : engine::FindObjectsOfType<BreakableProp>()) {
        // In the truck's own frame z points forwards, so the test below drops props behind the
        // truck or less than 30 m ahead. The distance still counts the sideways offset.
        const Vector3 local = t.InverseTransformPoint(p->transform().position());
        const float d = local.magnitude();
        if (!p->Broken() && local.z > 30.0f && d < nearest) {
            nearest = d;
            prop = engine::Ref<BreakableProp>(p);
        }
    }
    // Beyond 400 m the plan gives up rather than cross open country.
    if (!prop || nearest > 400.0f) return false;
    const Vector3 at = prop->transform().position();
    // The first 15 m keep the truck's heading. The path then runs through the prop and 40 m on, so
    // the prop is not the end of the route, where the pilot would be coming to rest.
    pilot.Follow({t.position(), t.position() + t.forward() * 15.0f, at, at + t.forward() * 40.0f});
    return true;
}

void MissionPlan::Outcome() {
    const int saved = PrefsStore::GetInt(PrefKeys::CURRENT_MISSION_KEY, 0);
    const int coins = Pluginss::AssetsManagers::Get(Pluginss::Assets::Coins, 0);
    const MissionsManager& m = *missions;
    // An index outside the mission list gives a pay of 0, and since the outcome demands a pay
    // above 0, that counts as a failure.
    const int reward = static_cast<std::size_t>(m.currentMission()) < m.missions.size()
                           ? m.missions[static_cast<std::size_t>(m.currentMission())].Reward
                           : 0;
    // The index must rise by exactly one, while the coins may rise by more than the pay. From
    // index 4 and 1000 coins with a pay of 250, index 5 and at least 1250 coins pass.
    outcomeCode = saved == savedBefore + 1 && reward > 0 && coins >= coinsBefore + reward ? 0 : 1;
    outcome = engine::Format("mission delivered: saved mission index {0} -> {1}, coins {2} -> {3} (pay {4})",
                             savedBefore, saved, coinsBefore, coins, reward);
}

void MissionPlan::BeforeFrame() {
    if (Finished()) return;
    // Measured from program start in real time, so one limit covers the start-up, the menu and the
    // drive together.
    if (engine::Time::realtimeSinceStartup() > kTimeLimitSeconds) return Finish(1, "gave up: the time limit passed");
    if (phase == Phase::Menu) {
        // The click is tried only in a settled menu; if it misses, the phase stays and the next
        // frame tries again.
        if (plansteps::SceneSettled(MenuSceneBuildIndex) && Click("FreeDriveButton")) Enter(Phase::WaitForDriving);
        return;
    }
    if (phase == Phase::WaitForDriving) {
        if (FindDriving()) Enter(Phase::Settle);
        return;
    }
    // The scene can be unloaded under the plan, so the references are tested every frame before
    // the phases use them. The coordinator is not among them because Offered tests it on each use.
    if (!truck || !missions || !arrow) return Finish(1, "the driving scene went away");

    switch (phase) {
        case Phase::Menu:
        case Phase::WaitForDriving:
            break;
        case Phase::Settle:
            RoadPilot::Pedals(0, 0, true);
            pilot.EnsureEngineRunning();
            // Both are needed: the settle time and a running engine. The phase has no limit of its
            // own, so an engine that never starts runs into the overall time limit.
            if (InPhase() < 1.5f || !truck->engineRunning()) break;
            if (goal != Goal::Smash) {
                Enter(Phase::WaitForNotice);
            } else {
                if (!PlanSmash()) return Finish(1, "no breakable prop ahead of the truck");
                Enter(Phase::Smash);
            }
            break;
        case Phase::WaitForNotice:
            RoadPilot::Pedals(0, 0, true);
            // A notification whose button cannot be hit yet is tried again each frame; the 30 s
            // below run on meanwhile.
            if (FindActiveObject("NewMissionNotification") && Click("MissionFollowButton")) {
                // Checked right after the click because PlanToJobPoint reads the target's position
                // without testing it.
                if (!arrow->IsFollowing() || !arrow->Target())
                    return Finish(1, "the arrow points nowhere after taking the mission");
                PlanToJobPoint();
                // Follow gets a route as well but does not drive it: Hold keeps the handbrake on.
                Enter(goal == Goal::Follow ? Phase::Hold : Phase::ToJobPoint);
            } else if (InPhase() > 30.0f) {
                return Finish(1, "no mission was offered within 30 s");
            }
            break;
        case Phase::Hold:
            RoadPilot::Pedals(0, 0, true);
            // Tested on each frame, so the mission has to stay followed for the whole 20 s, not
            // just at the end.
            if (!FindActiveObject("MissionFollowBanner") || !arrow->IsFollowing())
                return Finish(1, "the mission banner or the arrow went away");
            if (InPhase() > 20.0f) return Finish(0, "followed the mission for 20 s, the arrow on its job point");
            break;
        case Phase::ToJobPoint:
            // Looked for before driving on, so details that appear just as the route ends still
            // count as an arrival.
            if (FindActiveObject("MissionDetailsPopup")) {
                Enter(Phase::Accept);
                break;
            }
            if (pilot.DriveStep(8.0f)) return Finish(1, "drove through the job point without the mission's details");
            break;
        case Phase::Accept:
            pilot.HoldSpeed(0, 0);
            // The button is tried only once the truck stands. PlanToPickup runs in the same frame
            // as the click and relies on the arrow pointing at the pick-up by then.
            if (std::fabs(truck->speedKmh()) < 0.5f && Click("MissionAcceptButton")) {
                if (!PlanToPickup()) return Finish(1, "no trailer stands where the arrow points after accepting");
                Enter(Phase::ToPickup);
            }
            break;
        case Phase::ToPickup:
            pilot.DriveStep(0.0f);
            // The pilot's own verdict is ignored here, as the truck may stop a little short. At
            // rest 4 m before the end is good enough to start backing; at rest 8 m before it is
            // not, and driving goes on.
            if (pilot.remaining() < 1.5f || (pilot.remaining() < 6.0f && std::fabs(truck->speedKmh()) < 0.5f))
                Enter(Phase::Reverse);
            break;
        case Phase::Reverse:
            if (!trailer) return Finish(1, "the mission's trailer went away");
            if (Offered()) {
                RoadPilot::Pedals(0, 0, true);
                // The order matters: below 0.3 km/h the button is clicked, and only then is the
                // trailer asked whether it is attached. If any part fails, the handbrake stays on
                // and the next frame tries again.
                if (std::fabs(truck->speedKmh()) < 0.3f && RoadPilot::Click(coordinator->UIButton.get()) &&
                    trailer->attached())
                    Enter(Phase::Seat);
                break;
            }
            // Holds back only for forward motion. Backing gives a negative speed and must pass, or
            // the truck would brake itself on every frame.
            if (std::fabs(truck->speedKmh()) > 0.5f && truck->speedKmh() > 0) {
                pilot.HoldSpeed(0, 0);  // come to rest before backing
                break;
            }
            pilot.ReverseOnto(trailer->kingpinWorld(), trailer->transform().forward());
            // In the truck's frame the kingpin's z grows as the truck backs up. With the fifth
            // wheel at z = -1, the attempt ends once the kingpin is beyond z = 2, that is 3 m too
            // far, or after 120 s.
            if (truck->transform().InverseTransformPoint(trailer->kingpinWorld()).z > truck->fifthWheel.z + 3.0f ||
                InPhase() > 120.0f)
                return Finish(1, "backed past the trailer without being offered the coupling");
            break;
        case Phase::Seat:
            RoadPilot::Pedals(0, 0, true);
            // Goes on when the kingpin is within 5 cm of its seat or after 8 s, whichever comes
            // first. A joint that settles slowly does not fail the plan; a haul that has not
            // started does.
            if ((trailer && trailer->hitchError() < 0.05f) || InPhase() > 8.0f) {
                if (!missions->missionInProgress()) return Finish(1, "the coupling did not start the haul");
                PlanToDropOff();
                Enter(Phase::ToDropOff);
            }
            break;
        case Phase::ToDropOff:
            // Tested before the missing-trailer pop-up and before the next driving step, so a
            // delivery on the very frame the route ends is not reported as a failure.
            if (FindActiveObject("MissionCompletePopup")) {
                Outcome();
                // The outcome is fixed before braking; Stop only brings the truck to rest and then
                // reports it.
                Enter(Phase::Stop);
                break;
            }
            if (FindActiveObject("MissionNoTrailerPopup")) return Finish(1, "arrived without the trailer");
            if (pilot.DriveStep()) return Finish(1, "drove through the drop-off without a delivery");
            break;
        case Phase::Stop:
            pilot.HoldSpeed(0, 0);
            // The 10 s limit keeps a truck that will not come to rest from holding up the result.
            if (std::fabs(truck->speedKmh()) < 0.5f || InPhase() > 10.0f) Finish(outcomeCode, outcome);
            break;
        case Phase::Smash: {
            const int coins = Pluginss::AssetsManagers::Get(Pluginss::Assets::Coins, 0);
            if (prop && prop->Broken()) {
                // Judged on the first frame that shows the prop broken, so the coins have to be
                // there by then; the plan does not wait for a later payment.
                if (coins > coinsBefore)
                    return Finish(0, engine::Format("knocked down a {0}: coins {1} -> {2}", prop->gameObject().name,
                                                    coinsBefore, coins));
                return Finish(1, engine::Format("knocked down a {0} but no coins arrived", prop->gameObject().name));
            }
            if (pilot.DriveStep(25.0f, 10.0f)) return Finish(1, "drove past the prop without hitting it");
            break;
        }
    }
}

}  // namespace

// Accepts exactly the three names and sets error only for anything else, in which case the result
// is null.
std::unique_ptr<Autopilot> MakeMissionPlan(const std::string& arguments, std::string& error) {
    if (arguments == "next") return std::make_unique<MissionPlan>(MissionPlan::Goal::Next);
    if (arguments == "smash") return std::make_unique<MissionPlan>(MissionPlan::Goal::Smash);
    if (arguments == "follow") return std::make_unique<MissionPlan>(MissionPlan::Goal::Follow);
    error = "unknown mission plan \"" + arguments + "\" (mission:next, mission:smash, mission:follow)";
    return nullptr;
}
