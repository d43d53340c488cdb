// The career job plans: "job:N" hauls job N from pick-up to delivery; "job:N:no-trailer" couples
// once (which moves the job's marker to the drop-off), uncouples, and drives there without the
// trailer, so the job fails.
//
// The pilot plays through the player's inputs only: the driving axes of engine::Input (the
// gamepad path of the vehicle's input settings) and clicks on the UI through the event system.
// What it reads is what a player sees: the truck, the trailer, the buttons and screens shown.
//
// Driving is pure pursuit along the road route of the job (the map's shortest route between the
// job's two cities, cut at the drop-off), with a speed plan that brakes ahead of every bend and
// comes to rest at the drop-off.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "app/Autopilot.h"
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

constexpr float CruiseKmh = 80.0f;
constexpr float BrakingDecel = 1.2f;     // m/s^2 the speed plan assumes ahead of bends
constexpr float StoppingDecel = 0.8f;    // ...and before the drop-off
constexpr float CornerLateral = 2.0f;    // m/s^2 through a bend
constexpr float ReverseKmh = 3.0f;
constexpr float MaxReverseMetres = 9.0f; // backing further than this without a coupling offer: lost
constexpr float SettleSeconds = 1.5f;    // the scene stops the truck one second after it starts
constexpr float RearAxleZ = -2.25f;      // pure pursuit steers about the driven axles

// A route as a polyline with its running length.
struct Path {
    std::vector<Vector3> points;
    std::vector<float> at;  // distance along the path of each point
    std::vector<float> cornerKmh;

    float length() const { return at.empty() ? 0.0f : at.back(); }

    void Finish() {
        at.assign(points.size(), 0.0f);
        for (std::size_t i = 1; i < points.size(); ++i) at[i] = at[i - 1] + Flat(points[i] - points[i - 1]).magnitude();
        cornerKmh.assign(points.size(), CruiseKmh);
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const Vector3 a = Flat(points[i] - points[i - 1]).normalized(), b = Flat(points[i + 1] - points[i]).normalized();
            const float turn = std::acos(std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
            if (turn < 0.02f) continue;
            // Pure pursuit rounds a corner to about this radius.
            const float radius = 20.0f / (2.0f * std::tan(turn / 2));
            cornerKmh[i] = std::clamp(std::sqrt(CornerLateral * radius) * 3.6f, 12.0f, CruiseKmh);
        }
    }

    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

    Vector3 PointAt(float s) const {
        if (points.empty()) return {};
        s = std::clamp(s, 0.0f, length());
        std::size_t i = 1;
        while (i + 1 < points.size() && at[i] < s) ++i;
        const float span = at[i] - at[i - 1];
        return Vector3::Lerp(points[i - 1], points[i], span > 0 ? (s - at[i - 1]) / span : 1.0f);
    }

    // Distance along the path of the point nearest `p`, searched from segment `from` on.
    float Project(Vector3 p, std::size_t& segment) const {
        float bestS = 0, best = 1e30f;
        std::size_t bestSeg = segment;
        const std::size_t last = std::min(points.size() - 1, segment + 4);
        for (std::size_t i = segment == 0 ? 1 : segment; i <= last; ++i) {
            const Vector3 a = Flat(points[i - 1]), b = Flat(points[i]), q = Flat(p);
            const Vector3 ab = b - a;
            const float len2 = ab.sqrMagnitude();
            const float t = len2 > 0 ? std::clamp(Vector3::Dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = (a + ab * t - q).sqrMagnitude();
            if (d < best) {
                best = d;
                bestS = at[i - 1] + (at[i] - at[i - 1]) * t;
                bestSeg = i;
            }
        }
        segment = bestSeg;
        return bestS;
    }

    // The speed to hold at `s`: cruise, less ahead of a bend, down to rest at the end.
    float TargetKmh(float s) const {
        float v = CruiseKmh / 3.6f;
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (at[i] <= s) continue;
            const float ahead = at[i] - s;
            if (ahead > 400.0f) break;
            if (i + 1 < points.size()) {
                const float corner = cornerKmh[i] / 3.6f;
                v = std::min(v, std::sqrt(corner * corner + 2 * BrakingDecel * ahead));
            }
        }
        v = std::min(v, std::sqrt(2 * StoppingDecel * std::max(0.0f, length() - s)));
        return v * 3.6f;
    }
};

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
        Release();
        Conclude(code, engine::Format("autoplay: {0} ({1:F0} s of play)", why, engine::Time::timeSinceLevelLoad()));
    }
    static void Release() {
        engine::Input::SetAxisOverride("Horizontal", 0);
        engine::Input::SetAxisOverride("Vertical", 0);
        engine::Input::SetKey(engine::KeyCode::Space, false);
    }
    static void Pedals(float vertical, float steer, bool handbrake) {
        engine::Input::SetAxisOverride("Vertical", std::clamp(vertical, -1.0f, 1.0f));
        engine::Input::SetAxisOverride("Horizontal", std::clamp(steer, -1.0f, 1.0f));
        engine::Input::SetKey(engine::KeyCode::Space, handbrake);
    }
    bool FindScene();
    void PlanRoute();
    static bool Click(engine::GameObject* go) { return go && go->activeInHierarchy() && engine::EventSystem::ClickObject(*go); }
    void HoldSpeed(float targetKmh, float steer);
    float PursuitSteer(float lookahead);
    bool ButtonShown() const { return coordinator && coordinator->UIButton && coordinator->UIButton->activeInHierarchy(); }
    bool Seated() const;

    int job;
    bool noTrailer;
    Phase phase = Phase::WaitForScene;
    float phaseStart = 0;
    engine::Ref<JobsManager> manager;
    engine::Ref<TrailerController> coordinator;
    engine::Ref<engine::VehicleController> truck;
    Path path;
    Vector3 endDirection;  // the heading of the path's last leg, flat
    std::size_t segment = 0;
    float progress = 0;
    Vector3 reverseFrom;
    float speedIntegral = 0;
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
    path.points.clear();
    if (engine::TryParseEnum(j.StartPointName, true, from) && engine::TryParseEnum(j.EndPointName, true, to)) {
        DrivingSceneMap::Route route = DrivingSceneMap::ShortestRoute(from, to);
        if (route.found && route.points.size() >= 2) {
            path.points = route.points;
            // The drop-off lies on the road into the destination: stop there, not at the centre.
            path.points.back() = j.TrailerPointEnd;
        }
    }
    if (path.points.empty()) path.points = {j.StartPoint, j.TrailerPointEnd};  // off the map's roads: straight there
    path.Finish();
    endDirection = Path::Flat(path.points.back() - path.points[path.points.size() - 2]).normalized();
    segment = 0;
    progress = path.Project(truck->transform().position(), segment);
}

bool JobPlan::Seated() const {
    engine::TrailerUnit* trailer = manager ? manager->trailerController() : nullptr;
    if (!trailer || !trailer->attached()) return false;
    const Vector3 seat = truck->transform().TransformPoint(truck->fifthWheel);
    return Vector3::Distance(trailer->kingpinWorld(), seat) < 0.05f;
}

void JobPlan::HoldSpeed(float targetKmh, float steer) {
    const float speed = truck->speedKmh();
    if (targetKmh < 0.5f) {
        // Hold still on the handbrake: a brake pedal held at a standstill would select reverse.
        speedIntegral = 0;
        Pedals(speed > 3.0f ? -1.0f : 0.0f, steer, true);
        return;
    }
    const float error = targetKmh - speed;
    speedIntegral = std::clamp(speedIntegral + error * engine::Time::deltaTime(), -40.0f, 40.0f);
    float u = 0.12f * error + 0.05f * speedIntegral;
    // Never ask for the brake at a crawl (it would engage reverse); let the speed come up instead.
    if (speed < 2.0f && u < 0) u = 0;
    Pedals(u, steer, false);
}

float JobPlan::PursuitSteer(float lookahead) {
    engine::Transform& t = truck->transform();
    const Vector3 target = path.PointAt(progress + lookahead);
    const Vector3 local = t.InverseTransformPoint(target);
    const float dx = local.x, dz = local.z - RearAxleZ;
    const float distance2 = std::max(dx * dx + dz * dz, 1.0f);
    const float curvature = 2.0f * dx / distance2;
    const float wheelbase = truck->rig() ? truck->rig()->wheelbase() : 4.55f;
    const float angle = std::atan(curvature * wheelbase);
    // The truck narrows its lock with speed; ask for the angle as a share of the lock it allows.
    const auto& s = truck->settings;
    const float v = std::fabs(truck->speedKmh()) / 3.6f;
    const float maxLock = s.maxSteerAngleDeg * engine::Mathf::Deg2Rad;
    const float lock = std::min(maxLock, std::atan(wheelbase * s.maxLateralAccel / std::max(v * v, 1e-3f)));
    return std::clamp(angle / lock, -1.0f, 1.0f);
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
    case Phase::WaitForScene: break;
    case Phase::Settle:
        Pedals(0, 0, false);
        if (now - phaseStart >= SettleSeconds) {
            phase = Phase::Reverse;
            phaseStart = now;
            reverseFrom = truck->transform().position();
        }
        break;
    case Phase::Reverse: {
        // Straight back until the coupling is offered; then the handbrake and the button.
        if (ButtonShown()) {
            Pedals(0, 0, true);
            if (Click(coordinator->UIButton.get()) && manager->trailerController() && manager->trailerController()->attached()) {
                phase = Phase::Seat;
                phaseStart = now;
            }
            break;
        }
        if (Vector3::Distance(truck->transform().position(), reverseFrom) > MaxReverseMetres) {
            Finish(1, engine::Format("job {0}: backed past the trailer without being offered the coupling", job));
            break;
        }
        // The brake pedal held at a standstill selects reverse, then drives backwards.
        const float speed = truck->speedKmh();  // negative backwards
        Pedals(speed < -ReverseKmh ? 0.0f : -0.35f, 0, false);
        break;
    }
    case Phase::Seat:
        // The joint draws the kingpin onto the fifth wheel at walking pace.
        Pedals(0, 0, true);
        if (Seated() || now - phaseStart > 8.0f) {
            phase = noTrailer ? Phase::Uncouple : Phase::Drive;
            phaseStart = now;
        }
        break;
    case Phase::Uncouple:
        Pedals(0, 0, true);
        if (now - phaseStart < 0.5f) break;
        if (ButtonShown()) Click(coordinator->UIButton.get());
        if (!manager->trailerController() || !manager->trailerController()->attached()) {
            phase = Phase::Drive;
            phaseStart = now;
        }
        break;
    case Phase::Drive: {
        progress = path.Project(truck->transform().position(), segment);
        const float speed = std::fabs(truck->speedKmh()) / 3.6f;
        const float lookahead = std::clamp(6.0f + 0.8f * speed, 8.0f, 25.0f);
        const float steer = PursuitSteer(lookahead);
        float target = path.TargetKmh(progress);
        // Roll into the marker rather than stopping short of it.
        if (target < 6.0f) target = 6.0f;
        HoldSpeed(target, steer);
        if (Vector3::Dot(Path::Flat(truck->transform().position() - path.points.back()), endDirection) > 20.0f)
            Finish(1, engine::Format("job {0}: drove through the drop-off without an outcome", job));
        break;
    }
    case Phase::Stop:
        HoldSpeed(0, 0);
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
    if (const auto parsed = std::from_chars(number.data(), end, index); !digits || parsed.ec != std::errc() || parsed.ptr != end) {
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
