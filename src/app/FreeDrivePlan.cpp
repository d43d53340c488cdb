// The free-driving plan, for long runs and soak tests of the driving scene:
//   drive:free:S  free driving (no job) for S game seconds: the truck cruises the road network
//                 from city to city, turning onto another road at each junction it is routed
//                 through and never turning back; reached when S seconds have passed with the
//                 truck upright and on a road. Leaving the road, tipping over or standing still
//                 for a minute on the way ends it unreached. A tank that runs dry is refilled at
//                 the fuel-end screen (not reached without the Money). S is a number of seconds
//                 above 0, at most a day.
//
// Like every plan it acts through the player's inputs only: the engine's power button, the
// Refill button, and the driving axes through the shared road pilot.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/PlanSteps.h"
#include "app/RoadPilot.h"
#include "core/PrefsStore.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneMap.h"
#include "shell/SceneHandOff.h"

namespace {

using engine::Vector3;
using AREAS = DrivingSceneMap::AREAS;

constexpr double MaxSeconds = 24.0 * 60.0 * 60.0;
// The truck's centre may stray this far from a centre line and still be on the road's surface.
constexpr float OnRoadMetres = DrivingSceneMap::RoadWidth / 2;
// Upright: the truck's up within about 25 degrees of the world's.
constexpr float UprightUp = 0.9f;
// A bend's speed holds this far past it: the truck is still turning there.
constexpr float CornerExitMetres = 40.0f;
// A cruise that gains no ground for this long has stuck (the engine's start and a refill aside).
constexpr float StuckSeconds = 60.0f;
// Time given to the scene's start and the engine's before the cruise counts as under way.
constexpr float StartAllowance = 120.0f;

// The next city to head for from `at`, arrived at along `arriving` (flat, normalised): the first
// after `at` in AREAS order whose shortest route does not set off back the way the truck came.
DrivingSceneMap::Route NextLeg(AREAS at, Vector3 arriving) {
    const auto& cities = DrivingSceneMap::Cities();
    const int count = static_cast<int>(cities.size());
    for (int step = 1; step < count; ++step) {
        const AREAS to = cities[static_cast<std::size_t>((static_cast<int>(at) + step) % count)].area;
        DrivingSceneMap::Route route = DrivingSceneMap::ShortestRoute(at, to);
        if (!route.found || route.points.size() < 2) continue;
        const Vector3 leaving = PilotPath::Flat(route.points[1] - route.points[0]).normalized();
        if (Vector3::Dot(leaving, arriving) > -0.5f) return route;  // a turn of less than 120 degrees
    }
    return {};
}

// A tour of the network from the start of the road from Arkala to Chester (where free driving
// puts the truck), at least `metres` long.
std::vector<Vector3> Tour(double metres) {
    DrivingSceneMap::Route leg =
        DrivingSceneMap::ShortestRoute(JobsManager::AREAS::Arkala, JobsManager::AREAS::Chester);
    std::vector<Vector3> tour;
    double length = 0;
    while (leg.found && leg.points.size() >= 2) {
        for (std::size_t i = tour.empty() ? 0 : 1; i < leg.points.size(); ++i) tour.push_back(leg.points[i]);
        length += leg.length;
        if (length >= metres) break;
        const Vector3 arriving = PilotPath::Flat(leg.points.back() - leg.points[leg.points.size() - 2]).normalized();
        leg = NextLeg(leg.cities.back(), arriving);
    }
    return tour;
}

class FreeDrivePlan final : public Autopilot {
public:
    explicit FreeDrivePlan(double cruiseSeconds) : seconds(cruiseSeconds) {}

    int Begin() override {
        Pluginss::PrefsStore::SetInt(CurrentJobKey, -1);
        return DrivingSceneBuildIndex;
    }

    float TimeLimitSeconds() const override { return static_cast<float>(seconds) + StartAllowance; }

    void BeforeFrame() override {
        if (Finished()) return;
        const double now = engine::Time::timeAsDouble();
        if (!found) {
            if (!FindTruck()) return;
            found = true;
            start = movedAt = now;
            pilot.SetTruck(truck.get());
            pilot.HoldCornersFor(CornerExitMetres);
            // Never faster than cruise: a tour this long outlasts the run.
            pilot.Follow(Tour((seconds + 60.0) * PilotPath::CruiseKmh / 3.6 + 1000.0));
            // The junctions on the way: the city centres the tour runs through, where roads meet.
            const PilotPath& path = pilot.path();
            for (std::size_t i = 1; i < path.points.size(); ++i)
                for (const DrivingSceneMap::City& city : DrivingSceneMap::Cities())
                    if (Vector3::Distance(path.points[i], city.position) < 1.0f) junctionsAt.push_back(path.at[i]);
            if (pilot.path().points.size() < 2) return Finish(1, "the map has no road to cruise");
            return;
        }
        if (!truck) return Finish(1, "the driving scene went away");
        engine::Transform& t = truck->transform();
        if (!running) {
            RoadPilot::Pedals(0, 0, true);
            running = pilot.EnsureEngineRunning();
        } else if (!truck->engineRunning()) {
            // The tank ran dry (a long run outlasts it): roll to a stop and refill at the fuel-end
            // screen, as a stranded player would.
            if (std::fabs(truck->speedKmh()) > 1.0f) {
                RoadPilot::Pedals(-1, 0, false);
            } else {
                RoadPilot::Pedals(0, 0, true);
                if (RoadPilot::Click(RoadPilot::FindShownButton("RefillButton")))
                    ++refills;
                else
                    pilot.EnsureEngineRunning();
                if (!truck->engineRunning() && plansteps::FindActiveObject("NotEnoughPanel"))
                    return Finish(1, "the tank ran dry without the Money to refill it");
            }
        } else {
            // The pilot's own end test looks only along the last leg, which a tour that winds back
            // past its start would meet early; the distance left along the path is what counts.
            pilot.DriveStep(20.0f);
            if (pilot.remaining() < DrivingSceneMap::RoadWidth)
                return Finish(1, engine::Format("the tour ran out before the time did ({0:F0} m of {1:F0} m)",
                                                pilot.progress(), pilot.path().length()));
        }
        if (pilot.progress() > lastProgress + 1.0f || !truck->engineRunning()) {
            lastProgress = std::max(lastProgress, pilot.progress());
            movedAt = now;
        }
        if (now - movedAt > StuckSeconds)
            return Finish(1, engine::Format("the truck stood still for {0:F0} s", StuckSeconds));
        while (passed < junctionsAt.size() && junctionsAt[passed] <= pilot.progress()) ++passed;
        const float offRoad = DrivingSceneMap::DistanceToRoad(t.position());
        if (offRoad > OnRoadMetres)
            return Finish(1, engine::Format("the truck left the road ({0:F1} m from its centre line) after {1:F0} s",
                                            offRoad, now - start));
        if (t.up().y < UprightUp) return Finish(1, engine::Format("the truck tipped over after {0:F0} s", now - start));
        if (now - start >= seconds)
            Finish(0, engine::Format("drive:free cruised {0:F0} s through {1} junctions ({2:F1} km, {3} refills), "
                                     "upright and on the road",
                                     now - start, passed, pilot.progress() / 1000.0f, refills));
    }

private:
    bool FindTruck() {
        engine::Scene& scene = engine::SceneManager::GetActiveScene();
        if (scene.buildIndex() != DrivingSceneBuildIndex || !scene.isLive() || engine::Time::timeSinceLevelLoad() <= 0)
            return false;
        JobsManager* manager = engine::FindObjectOfType<JobsManager>();
        truck = engine::Ref<engine::VehicleController>(manager ? manager->TruckController() : nullptr);
        return static_cast<bool>(truck);
    }

    void Finish(int code, const std::string& why) {
        RoadPilot::Release();
        Conclude(code, "autoplay: " + why);
    }

    double seconds;
    double start = 0;
    float lastProgress = 0;
    double movedAt = 0;
    int refills = 0;
    std::vector<float> junctionsAt;  // distance along the path of each city passed through
    std::size_t passed = 0;
    bool found = false;
    bool running = false;
    engine::Ref<engine::VehicleController> truck;
    RoadPilot pilot;
};

}  // namespace

std::unique_ptr<Autopilot> MakeFreeDrivePlan(const std::string& arguments, std::string& error) {
    const std::string usage = "drive:free:S, S the seconds to cruise (above 0, at most 86400)";
    if (!arguments.starts_with("free:")) {
        error = "unknown drive plan \"drive:" + arguments + "\" (" + usage + ")";
        return nullptr;
    }
    const std::string text = arguments.substr(5);
    double seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds <= 0 || seconds > MaxSeconds) {
        error = "bad cruise time \"" + text + "\" in drive:free:S (" + usage + ")";
        return nullptr;
    }
    return std::make_unique<FreeDrivePlan>(seconds);
}
