// The driving-system plans:
//   fuel:dry     free drive until the tank runs dry (the engine stops and the fuel-end screen
//                shows), press Refill, drive on; reached when the engine runs again and Money
//                fell by exactly 20. A player without 20 Money sees the not-enough panel, and the
//                plan is not reached.
//   pause        during job 0, press Pause at speed; the truck and trailer must stand still
//                within 0.15 s and stay so for 5 s; Resume, deliver.
//   reset-truck  during job 0, tip the truck on its side (a scripted shove: the one thing here no
//                player input does), press Pause and Reset truck, drive on; reached when job 0 is
//                delivered afterwards.
//
// Like every plan they act through the player's inputs only: the driving axes and the handbrake
// (the shared road pilot) and clicks on the HUD through the event system. The two job plans run
// the job plan for the hauling and step in at their moment.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RoadPilot.h"
#include "core/AssetsManagers.h"
#include "core/PrefsStore.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneMap.h"
#include "shell/SceneHandOff.h"

namespace {

using engine::Vector3;
using Pluginss::Assets;
using Pluginss::AssetsManagers;

constexpr int RefillPrice = 20;

// Leaves out the vertical part, so a body bobbing on its springs counts as standing. A null body
// counts as standing too, so callers that need the body must test for it themselves.
float GroundSpeed(engine::Rigidbody* body) {
    if (!body) return 0;
    const Vector3 v = body->velocity();
    return std::hypot(v.x, v.z);
}

// Matches by exact object name among the loaded objects, and an object under an inactive parent
// doesn't count. It walks the objects anew on every call, so the answer is current even right
// after a click.
bool Shown(const char* name) {
    engine::GameObject* go = nullptr;
    engine::Engine::Get().ForEachLoadedObject(
        [&](engine::GameObject& g) {
            if (!go && g.activeInHierarchy() && g.name == name) go = &g;
        },
        false);
    return go != nullptr;
}

// The driving scene's job runner and the selected truck, once the scene runs.
struct DrivingScene {
    engine::Ref<JobsManager> manager;
    engine::Ref<engine::VehicleController> truck;

    // Stays false until the driving scene is live and its clock has moved past zero. Call it again
    // on later frames until it returns true.
    bool Find() {
        engine::Scene& scene = engine::SceneManager::GetActiveScene();
        if (scene.buildIndex() != DrivingSceneBuildIndex || !scene.isLive() || engine::Time::timeSinceLevelLoad() <= 0)
            return false;
        manager = engine::Ref<JobsManager>(engine::FindObjectOfType<JobsManager>());
        truck = engine::Ref<engine::VehicleController>(manager ? manager->TruckController() : nullptr);
        return manager && truck;
    }
};

// ---- fuel:dry ----

class FuelDryPlan final : public Autopilot {
public:
    int Begin() override {
        // This plan hauls nothing, so the stored job number is set to -1 before the scene is
        // named.
        Pluginss::PrefsStore::SetInt(CurrentJobKey, -1);
        return DrivingSceneBuildIndex;
    }

    // Runs one step of the current phase per frame, and the phases only move forward. Each failed
    // check ends the plan with code 1; DriveOn is the one phase that can end it with 0.
    void BeforeFrame() override {
        if (Finished()) return;
        const float now = engine::Time::time();
        if (phase == Phase::WaitForScene) {
            if (!scene.Find()) return;
            pilot.SetTruck(scene.truck.get());
            // The route is laid once, from where the truck stands and faces at the start, and the
            // same route is still followed after the refill.
            pilot.Follow(LongDrive(scene.truck->transform().position(), scene.truck->transform().forward()));
            phase = Phase::Settle;
            phaseStart = now;
            return;
        }
        // The scene can be unloaded between frames, so the reference is tested each time before it
        // is used.
        if (!scene.truck) return Finish(1, "the driving scene went away");
        engine::VehicleController& truck = *scene.truck;

        switch (phase) {
            case Phase::WaitForScene:
                break;
            case Phase::Settle:
                RoadPilot::Pedals(0, 0, false);
                // A truck whose engine starts off is started from its power button, as a player would.
                if (pilot.EnsureEngineRunning() && now - phaseStart > 1.5f) phase = Phase::Drive;
                break;
            case Phase::Drive:
                if (pilot.DriveStep(20.0f)) return Finish(1, "the road ran out before the tank did");
                // Both signs are required: a stopped engine without the fuel-end screen doesn't
                // count as a dry tank.
                if (!truck.engineRunning() && Shown("FuelEndScreen")) {
                    engine::Debug::Log(engine::Format("autoplay: the tank ran dry after {0:F0} s", now));
                    phase = Phase::Coast;
                    phaseStart = now;
                }
                break;
            case Phase::Coast:
                // Rolled to a stop on the brakes, as a stranded driver would.
                RoadPilot::Pedals(-1, 0, false);
                if (std::fabs(truck.speedKmh()) < 1.0f) {
                    RoadPilot::Pedals(0, 0, true);
                    // The balance has to be read before the click, because the next phase takes
                    // the price paid from the difference.
                    moneyBefore = AssetsManagers::Get(Assets::Money);
                    if (!RoadPilot::Click(RoadPilot::FindShownButton("RefillButton")))
                        return Finish(1, "the fuel-end screen has no Refill button to press");
                    phase = Phase::Refilled;
                    phaseStart = now;
                }
                break;
            // Reached one frame after the click. The not-enough panel is tested first, since
            // otherwise a refused refill would be reported as an engine that didn't start. With
            // 100 Money before and 80 now, spent is 20 and passes.
            case Phase::Refilled: {
                const int spent = moneyBefore - AssetsManagers::Get(Assets::Money);
                if (Shown("NotEnoughPanel"))
                    return Finish(
                        1, engine::Format("refill refused: {0} Money is not enough (the not-enough panel showed)",
                                          moneyBefore));
                if (!truck.engineRunning()) return Finish(1, "the engine did not start after the refill");
                if (spent != RefillPrice)
                    return Finish(1, engine::Format("the refill cost {0} Money, not {1}", spent, RefillPrice));
                if (Shown("FuelEndScreen")) return Finish(1, "the fuel-end screen stayed after the refill");
                phase = Phase::DriveOn;
                phaseStart = now;
                break;
            }
            case Phase::DriveOn:
                pilot.DriveStep(20.0f);
                // The truck was standing when it refilled, so passing 20 km/h with the engine
                // running shows that it really drives again.
                if (truck.speedKmh() > 20.0f && truck.engineRunning())
                    return Finish(0, engine::Format("fuel:dry refilled for {0} Money and drove on", RefillPrice));
                if (now - phaseStart > 60.0f) return Finish(1, "the truck did not drive on after the refill");
                break;
        }
    }

private:
    enum class Phase { WaitForScene, Settle, Drive, Coast, Refilled, DriveOn };

    // Lets go of the controls before the result is recorded, so that no pedal stays pressed after
    // the plan ends.
    void Finish(int code, const std::string& why) {
        RoadPilot::Release();
        Conclude(code, "autoplay: " + why);
    }

    // A tour of the map from the city nearest `from` (the way the truck faces first), always on
    // to the neighbour that turns least (never straight back), long enough for any tank.
    static std::vector<Vector3> LongDrive(Vector3 from, Vector3 facing) {
        using AREAS = DrivingSceneMap::AREAS;
        const auto& cities = DrivingSceneMap::Cities();
        // Linear search for the nearest city, starting from the first one; the map must have at
        // least one city.
        AREAS at = cities.front().area;
        for (const auto& c : cities)
            if (Vector3::Distance(c.position, from) < Vector3::Distance(DrivingSceneMap::CityPosition(at), from))
                at = c.area;
        std::vector<Vector3> points;
        Vector3 heading = PilotPath::Flat(facing).normalized();
        AREAS previous = at;
        double length = 0;
        // Whole roads are added until the total reaches 60,000, so the route usually ends somewhat
        // beyond that.
        while (length < 60000.0) {
            const DrivingSceneMap::Road* best = nullptr;
            bool reversed = false;
            // Larger than any angle acos can return (at most about 3.14), so the first usable road
            // is taken as the best so far.
            float bestTurn = 1e9f;
            for (const auto& road : DrivingSceneMap::Roads()) {
                const bool forward = road.from == at, backward = road.to == at;
                if (!forward && !backward) continue;
                const AREAS other = forward ? road.to : road.from;
                // Going back is judged by city, so a second road to the city just left is skipped
                // as well. On the first leg points is empty and no road is ruled out.
                if (other == previous && !points.empty()) continue;
                // A road driven backward starts at its last point, so its opening direction runs
                // from the last point to the one before. Each road needs at least two points.
                const Vector3 a = forward ? road.points[0] : road.points.back();
                const Vector3 b = forward ? road.points[1] : road.points[road.points.size() - 2];
                const Vector3 d = PilotPath::Flat(b - a).normalized();
                // Rounding can push the dot product of two unit vectors slightly past 1. Without
                // the clamp acos would give NaN, every comparison with it would be false, and the
                // straightest road would be passed over. A road straight ahead scores 0, a
                // right-angle turn about 1.57.
                const float turn = std::acos(std::clamp(Vector3::Dot(heading, d), -1.0f, 1.0f));
                if (turn < bestTurn) {
                    bestTurn = turn;
                    best = &road;
                    reversed = backward;
                }
            }
            // A dead end: the route stops here, shorter than the target.
            if (!best) break;
            std::vector<Vector3> leg = best->points;
            if (reversed) std::reverse(leg.begin(), leg.end());
            // Later legs skip their first point, which stands for the city where the previous leg
            // ended; adding it again would put a zero-length piece in the path.
            for (std::size_t i = points.empty() ? 0 : 1; i < leg.size(); ++i) points.push_back(leg[i]);
            length += best->Length();
            // Roads bend, so the heading for the next choice comes from the last piece of this
            // leg, not from its start.
            heading = PilotPath::Flat(leg.back() - leg[leg.size() - 2]).normalized();
            // previous must take the old city before at moves on, or the test against turning back
            // would compare with the wrong one.
            previous = at;
            at = reversed ? best->from : best->to;
        }
        return points;
    }

    Phase phase = Phase::WaitForScene;
    float phaseStart = 0;
    DrivingScene scene;
    RoadPilot pilot;
    int moneyBefore = 0;
};

// ---- pause and reset-truck: job 0, with a step of their own on the way ----

class JobWithStepPlan : public Autopilot {
public:
    // Takes ownership of the job plan, which must not be null: Begin and BeforeFrame use it
    // without a test.
    explicit JobWithStepPlan(std::unique_ptr<Autopilot> jobPlan) : job(std::move(jobPlan)) {}

    int Begin() override { return job->Begin(); }

    // Hands each frame either to the job plan or to the extra step, never to both. While the step
    // runs the job plan is not called, so it sends no new inputs and afterwards carries on from
    // its own last state.
    void BeforeFrame() override {
        if (Finished()) return;
        if (!stepDone) {
            if (!scene.manager && !scene.Find()) {
                job->BeforeFrame();
                return;
            }
            if (!scene.truck) return Finish(1, "the driving scene went away");
            // stepping latches the start. Due depends on speed, and the step itself brings the
            // truck to a stop, so asking Due alone would drop the step halfway.
            if (stepping || Due()) {
                stepping = true;
                // False means either "not over yet" or "failed". After a failure Finish has been
                // called, so the next frame returns at the top.
                if (Step()) {
                    stepping = false;
                    stepDone = true;
                }
                return;
            }
        }
        job->BeforeFrame();
        if (job->Finished()) {
            if (job->ExitCode() != 0) return Finish(1, "job 0 was not delivered after the " + StepName());
            Finish(0, "job 0 delivered after the " + StepName());
        }
    }

protected:
    virtual std::string StepName() const = 0;
    // Whether the step should start now (the job plan drives until then).
    virtual bool Due() = 0;
    // One frame of the step; true when it is over and the job plan may go on.
    virtual bool Step() = 0;

    void Finish(int code, const std::string& why) {
        RoadPilot::Release();
        Conclude(code, "autoplay: " + why);
    }
    // Both the trailer itself and the job manager must say it is attached, so a step doesn't begin
    // while only one of them has caught up.
    bool Hauling() const {
        engine::TrailerUnit* trailer = scene.manager ? scene.manager->trailerController() : nullptr;
        return trailer && trailer->attached() && scene.manager->TrailerAttached;
    }
    // Seconds since the last Mark. The stages share this one clock, so each stage that waits needs
    // a Mark just before it.
    float Since() const { return engine::Time::time() - stepStart; }
    void Mark() { stepStart = engine::Time::time(); }

    DrivingScene scene;
    int stage = 0;

private:
    std::unique_ptr<Autopilot> job;
    bool stepping = false, stepDone = false;
    float stepStart = 0;
};

// Works in three stages: press Pause, check after 0.15 s that the rig stands, then watch it for 5
// s and press Resume. Each stage returns false to be called again next frame, and the final true
// gives control back to the job plan.
class PausePlan final : public JobWithStepPlan {
public:
    using JobWithStepPlan::JobWithStepPlan;

private:
    static constexpr float PauseAtKmh = 30.0f;
    static constexpr float StillSeconds = 5.0f;
    static constexpr float StillMetres = 0.1f;

    std::string StepName() const override { return "pause"; }
    // scene.truck is used without a test because BeforeFrame has checked it just before asking.
    bool Due() override { return Hauling() && scene.truck->speedKmh() > PauseAtKmh; }

    bool Step() override {
        engine::VehicleController& truck = *scene.truck;
        engine::TrailerUnit* trailer = scene.manager->trailerController();
        switch (stage) {
            case 0:
                // The throttle stays down: the pause must hold the truck all the same.
                speedAtPause = truck.speedKmh();
                if (!RoadPilot::Click(RoadPilot::FindShownButton("GamePauseButton")))
                    return Fail("there is no Pause button to press");
                // Tested in the same frame as the click, so the screen has to appear at once.
                if (!Shown("PauseScreen")) return Fail("Pause did not show the pause screen");
                Mark();
                stage = 1;
                return false;
            case 1:
                if (Since() < 0.15f) return false;
                // A missing trailer fails here as well, which is why the lines below can use it
                // without another test.
                if (GroundSpeed(truck.GetRigidbody()) > 0.2f || !trailer || GroundSpeed(trailer->GetRigidbody()) > 0.2f)
                    return Fail(engine::Format("0.15 s after Pause the truck still moves at {0:F2} m/s",
                                               GroundSpeed(truck.GetRigidbody())));
                // The resting places are taken now rather than at the click, so the short roll to
                // a stop doesn't count as movement.
                truckAt = truck.transform().position();
                trailerAt = trailer->transform().position();
                Mark();
                stage = 2;
                return false;
            case 2: {
                if (!trailer) return Fail("the trailer went away during the pause");
                // Measured from the fixed resting place, not from the previous frame, so slow
                // creep adds up: 1 mm a frame fails after about 100 frames. Truck and trailer each
                // have to stay within the limit.
                const float moved = std::max(Vector3::Distance(truck.transform().position(), truckAt),
                                             Vector3::Distance(trailer->transform().position(), trailerAt));
                if (moved > StillMetres) return Fail(engine::Format("the paused rig moved {0:F2} m", moved));
                // Comes after the movement test, so the last frame of the wait is checked too.
                if (Since() < StillSeconds) return false;
                engine::Debug::Log(engine::Format("autoplay: paused at {0:F0} km/h; stood still for {1:F0} s",
                                                  speedAtPause, StillSeconds));
                if (!RoadPilot::Click(RoadPilot::FindShownButton("ResumeButton")))
                    return Fail("there is no Resume button to press");
                if (Shown("PauseScreen")) return Fail("Resume left the pause screen up");
                return true;
            }
        }
        return true;
    }
    // Always returns false, so Step can end the plan and leave in one statement.
    bool Fail(const std::string& why) {
        Finish(1, why);
        return false;
    }

    float speedAtPause = 0;
    Vector3 truckAt, trailerAt;
};

// Tips the truck, lets it lie for three seconds, resets it through the pause screen, gives it
// three more seconds to settle and then checks that it is upright. The job plan then has to
// deliver with the same truck.
class ResetTruckPlan final : public JobWithStepPlan {
public:
    using JobWithStepPlan::JobWithStepPlan;

private:
    std::string StepName() const override { return "reset"; }
    bool Due() override { return Hauling() && scene.truck->speedKmh() > 25.0f; }

    bool Step() override {
        engine::VehicleController& truck = *scene.truck;
        engine::Transform& t = truck.transform();
        switch (stage) {
            case 0: {
                // The job plan is no longer called, so its last throttle and steering have to be
                // cleared here.
                RoadPilot::Pedals(0, 0, false);
                // The shove: over onto its left side, where it stands.
                heading = t.eulerAngles().y;
                // The right-hand rotation applies first: the truck rolls 90 degrees about its own
                // length and is then turned to its old heading. Its up vector ends level, with y
                // at 0. The 1.5 lift keeps the rolled body from starting inside the road.
                t.SetPositionAndRotation(t.position() + Vector3{0, 1.5f, 0}, engine::Quaternion::Euler(0, heading, 0) *
                                                                                 engine::Quaternion::Euler(0, 0, 90));
                Mark();
                stage = 1;
                return false;
            }
            case 1:
                RoadPilot::Pedals(0, 0, false);
                if (Since() < 3.0f) return false;
                // The y of the up vector is the cosine of the lean, so above 0.5 means less than
                // 60 degrees from upright.
                if (t.up().y > 0.5f) return Fail("the shove did not tip the truck over");
                // Pause has to come first, because the reset button is looked for among the
                // buttons now shown.
                if (!RoadPilot::Click(RoadPilot::FindShownButton("GamePauseButton")))
                    return Fail("there is no Pause button to press");
                if (!RoadPilot::Click(RoadPilot::FindShownButton("ResetTruckButton")))
                    return Fail("there is no Reset truck button to press");
                if (Shown("PauseScreen")) return Fail("Reset truck left the pause screen up");
                Mark();
                stage = 2;
                return false;
            case 2:
                RoadPilot::Pedals(0, 0, true);
                if (Since() < 3.0f) return false;
                // 0.95 allows a lean of about 18 degrees, enough for a slope or settling springs.
                if (t.up().y < 0.95f)
                    return Fail(engine::Format("after Reset truck it still leans ({0:F2} up)", t.up().y));
                engine::Debug::Log("autoplay: the tipped truck stands on its wheels again");
                return true;
        }
        return true;
    }
    bool Fail(const std::string& why) {
        Finish(1, why);
        return false;
    }

    float heading = 0;
};

}  // namespace

// Returns null with error filled in for an unknown name. The two job plans wrap job "0"; if that
// can't be made, null is returned and error is left as MakeJobPlan set it.
std::unique_ptr<Autopilot> MakeDrivingPlan(const std::string& plan, std::string& error) {
    if (plan == "fuel:dry") return std::make_unique<FuelDryPlan>();
    if (plan == "pause" || plan == "reset-truck") {
        std::unique_ptr<Autopilot> job = MakeJobPlan("0", error);
        if (!job) return nullptr;
        if (plan == "pause") return std::make_unique<PausePlan>(std::move(job));
        return std::make_unique<ResetTruckPlan>(std::move(job));
    }
    error = "unknown driving plan \"" + plan + "\" (fuel:dry, pause, reset-truck)";
    return nullptr;
}
