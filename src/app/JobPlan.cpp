// The career job plans: "job:N" hauls job N from pick-up to delivery; "job:N:no-trailer" couples
// once (which moves the job's marker to the drop-off), uncouples, and drives there without the
// trailer, so the job fails.
//
// The pilot plays through the player's inputs only: the driving axes of engine::Input (the
// gamepad path of the vehicle's input settings) and clicks on the UI through the event system.
// What it reads is what a player sees: the truck, the trailer, the buttons and screens shown.
//
// Driving is the shared road pilot: pure pursuit along the road route of the job (the map's
// shortest route between the job's two cities, cut at the drop-off), with a speed plan that
// brakes ahead of every bend and comes to rest at the drop-off.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RoadPilot.h"
#include "core/PrefsStore.h"
#include "jobs/JobsFile.h"
#include "jobs/JobsManager.h"
#include "jobs/TrailerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Format.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneMap.h"
#include "shell/SceneHandOff.h"

namespace {

using engine::Vector3;

constexpr float MaxReverseMetres = 9.0f;  // backing further than this without a coupling offer: lost
constexpr float SettleSeconds = 1.5f;     // the scene stops the truck one second after it starts

class JobPlan : public Autopilot {
public:
    JobPlan(int jobIndex, bool withoutTrailer) : job(jobIndex), noTrailer(withoutTrailer) {}

    int Begin() override {
        Pluginss::PrefsStore::SetInt(CurrentJobKey, job);
        return DrivingSceneBuildIndex;
    }

    void BeforeFrame() override;

private:
    enum class Phase { WaitForScene, Settle, Reverse, Seat, Uncouple, Drive, Stop };

    void Finish(int code, const std::string& why) {
        RoadPilot::Release();
        Conclude(code, engine::Format("autoplay: {0} ({1:F0} s of play)", why, engine::Time::timeSinceLevelLoad()));
    }
    bool FindScene();
    void PlanRoute();
    bool ButtonShown() const {
        return coordinator && coordinator->UIButton && coordinator->UIButton->activeInHierarchy();
    }
    bool Seated() const;

    int job;
    bool noTrailer;
    Phase phase = Phase::WaitForScene;
    float phaseStart = 0;
    engine::Ref<JobsManager> manager;
    engine::Ref<TrailerController> coordinator;
    engine::Ref<engine::VehicleController> truck;
    RoadPilot pilot;
    Vector3 reverseFrom;
    bool outcomeSeen = false;
    int outcomeCode = 1;
    std::string outcome;
};

bool JobPlan::FindScene() {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    if (scene.buildIndex() != DrivingSceneBuildIndex || !scene.isLive()) return false;
    // The job runner starts in the scene's first frame; wait for it to have placed the truck.
    if (engine::Time::timeSinceLevelLoad() <= 0) return false;
    JobsManager* m = engine::FindObjectOfType<JobsManager>();
    if (!m) {
        Finish(1, "the driving scene has no job runner (see the log above)");
        return false;
    }
    manager = engine::Ref<JobsManager>(m);
    coordinator = engine::Ref<TrailerController>(engine::FindObjectOfType<TrailerController>());
    truck = engine::Ref<engine::VehicleController>(m->TruckController());
    if (!truck || !coordinator) {
        Finish(1, "the driving scene has no truck or no coupling coordinator");
        return false;
    }
    if (!m->Trailer) {
        Finish(1, engine::Format("job {0} did not start (no trailer was placed)", job));
        return false;
    }
    PlanRoute();
    return true;
}

void JobPlan::PlanRoute() {
    const JobObject& j = JobsManager::CurrentJob;
    JobsManager::AREAS from{}, to{};
    pilot.SetTruck(truck.get());
    if (engine::TryParseEnum(j.StartPointName, true, from) && engine::TryParseEnum(j.EndPointName, true, to))
        pilot.PlanRoute(from, to, j.TrailerPointEnd);
    else
        pilot.Follow({j.StartPoint, j.TrailerPointEnd});  // off the map's roads: straight there
}

bool JobPlan::Seated() const {
    engine::TrailerUnit* trailer = manager ? manager->trailerController() : nullptr;
    if (!trailer || !trailer->attached()) return false;
    const Vector3 seat = truck->transform().TransformPoint(truck->fifthWheel);
    return Vector3::Distance(trailer->kingpinWorld(), seat) < 0.05f;
}

void JobPlan::BeforeFrame() {
    if (Finished()) return;
    const float now = engine::Time::time();
    if (phase == Phase::WaitForScene) {
        if (!FindScene()) return;
        phase = Phase::Settle;
        phaseStart = now;
        return;
    }
    if (!manager || !truck) {
        Finish(1, "the driving scene went away");
        return;
    }

    // The outcome, as the screens show it.
    if (!outcomeSeen) {
        const bool delivered = manager->JobCompltedScreen && manager->JobCompltedScreen->activeInHierarchy();
        const bool failed = manager->JobFailed && manager->JobFailed->activeInHierarchy();
        if (delivered || failed) {
            outcomeSeen = true;
            const bool wanted = noTrailer ? failed : delivered;
            outcomeCode = wanted ? 0 : 1;
            outcome = engine::Format("job {0} {1}", job, delivered ? "delivered" : "failed");
            phase = Phase::Stop;
            phaseStart = now;
        }
    }

    switch (phase) {
        case Phase::WaitForScene:
            break;
        case Phase::Settle:
            RoadPilot::Pedals(0, 0, false);
            // A truck whose engine starts off is started from its power button, as a player would.
            pilot.EnsureEngineRunning();
            if (now - phaseStart >= SettleSeconds) {
                phase = Phase::Reverse;
                phaseStart = now;
                reverseFrom = truck->transform().position();
            }
            break;
        case Phase::Reverse: {
            // Straight back until the coupling is offered; then the handbrake and the button.
            if (ButtonShown()) {
                RoadPilot::Pedals(0, 0, true);
                if (RoadPilot::Click(coordinator->UIButton.get()) && manager->trailerController() &&
                    manager->trailerController()->attached()) {
                    phase = Phase::Seat;
                    phaseStart = now;
                }
                break;
            }
            if (Vector3::Distance(truck->transform().position(), reverseFrom) > MaxReverseMetres) {
                Finish(1, engine::Format("job {0}: backed past the trailer without being offered the coupling", job));
                break;
            }
            pilot.ReverseStep();
            break;
        }
        case Phase::Seat:
            // The joint draws the kingpin onto the fifth wheel at walking pace.
            RoadPilot::Pedals(0, 0, true);
            if (Seated() || now - phaseStart > 8.0f) {
                phase = noTrailer ? Phase::Uncouple : Phase::Drive;
                phaseStart = now;
            }
            break;
        case Phase::Uncouple:
            RoadPilot::Pedals(0, 0, true);
            if (now - phaseStart < 0.5f) break;
            if (ButtonShown()) RoadPilot::Click(coordinator->UIButton.get());
            if (!manager->trailerController() || !manager->trailerController()->attached()) {
                phase = Phase::Drive;
                phaseStart = now;
            }
            break;
        case Phase::Drive:
            if (pilot.DriveStep())
                Finish(1, engine::Format("job {0}: drove through the drop-off without an outcome", job));
            break;
        case Phase::Stop:
            pilot.HoldSpeed(0, 0);
            if (std::fabs(truck->speedKmh()) < 0.5f || now - phaseStart > 10.0f) Finish(outcomeCode, outcome);
            break;
    }
}

}  // namespace

std::unique_ptr<Autopilot> MakeJobPlan(const std::string& arguments, std::string& error) {
    std::string number = arguments;
    bool noTrailer = false;
    if (const auto colon = arguments.find(':'); colon != std::string::npos) {
        number = arguments.substr(0, colon);
        const std::string option = arguments.substr(colon + 1);
        if (option != "no-trailer") {
            error = "unknown job plan option \"" + option + "\" (job:N or job:N:no-trailer)";
            return nullptr;
        }
        noTrailer = true;
    }
    int index = -1;
    const char* const end = number.data() + number.size();
    // Digits only: no sign, no blanks.
    const bool digits = !number.empty() && number.front() >= '0' && number.front() <= '9';
    if (const auto parsed = std::from_chars(number.data(), end, index);
        !digits || parsed.ec != std::errc() || parsed.ptr != end) {
        error = "job plan needs a job index, e.g. job:3 (got \"" + arguments + "\")";
        return nullptr;
    }
    // A job the list does not hold is a plan that cannot be played. A list that cannot be read is
    // the scene's to report: the plan then fails when the scene refuses to start.
    std::vector<JobObject> jobs;
    std::string loadError;
    if (JobsFile::Load(JobsFile::ResourceName, jobs, loadError) && static_cast<std::size_t>(index) >= jobs.size()) {
        error = engine::Format("job {0} is not in the job list ({1} jobs)", index, jobs.size());
        return nullptr;
    }
    return std::make_unique<JobPlan>(index, noTrailer);
}
