// The coupling plan "couple:DX:DEG" backs the truck under job 0's trailer with the keyboard only,
// the way a person does it, and presses T once: it exits 0 only when that one press coupled.
//
// DX (metres, to the truck's right) and DEG (degrees, clockwise from above) shift the truck away
// from the job's start pose before the first step, so the driver has to line up: "couple:0:0"
// starts where the job puts the truck, "couple:0.5:0" half a metre off line, "couple:0:-5"
// turned five degrees.
//
// The driver starts the engine (E), looks at the truck, its heading and the trailer's kingpin; holds S at walking pace
// with short A/D corrections that steer the rear axles onto the trailer's centre line; stops
// with W and the handbrake once the Attach button shows; then presses T.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "app/Autopilot.h"
#include "app/RoadPilot.h"
#include "core/PrefsStore.h"
#include "jobs/JobsManager.h"
#include "jobs/TrailerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "shell/SceneHandOff.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

constexpr float WalkingKmh = 4.0f;
constexpr float SteerDeadband = 0.08f;

bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

class CouplingPlan : public Autopilot {
public:
    CouplingPlan(float dx, float degrees) : offsetX(dx), offsetDeg(degrees) {}

    int Begin() override {
        Pluginss::PrefsStore::SetInt(CurrentJobKey, 0);
        return DrivingSceneBuildIndex;
    }
    void BeforeFrame() override;

private:
    enum class Phase { WaitForScene, Settle, Reverse, Stop, Press, Check };

    static void Keys(bool s, bool w, bool a, bool d, bool space) {
        Input::SetKey(KeyCode::S, s);
        Input::SetKey(KeyCode::W, w);
        Input::SetKey(KeyCode::A, a);
        Input::SetKey(KeyCode::D, d);
        Input::SetKey(KeyCode::Space, space);
    }
    void Finish(int code, const std::string& why) {
        Keys(false, false, false, false, false);
        Input::SetKey(KeyCode::T, false);
        Conclude(code, engine::Format("autoplay: {0} ({1:F1} s of play)", why, engine::Time::timeSinceLevelLoad()));
    }
    bool FindScene();
    bool Offered() const { return coordinator && coordinator->UIButton && coordinator->UIButton->activeInHierarchy(); }
    void Steer(float& wanted) const;

    float offsetX, offsetDeg;
    Phase phase = Phase::WaitForScene;
    float phaseStart = 0;
    int offerChanges = 0;
    bool offeredBefore = false;
    engine::Ref<JobsManager> manager;
    engine::Ref<TrailerController> coordinator;
    engine::Ref<engine::VehicleController> truck;
    engine::Ref<engine::TrailerUnit> trailer;
};

bool CouplingPlan::FindScene() {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    if (scene.buildIndex() != DrivingSceneBuildIndex || !scene.isLive() || engine::Time::timeSinceLevelLoad() <= 0)
        return false;
    JobsManager* m = engine::FindObjectOfType<JobsManager>();
    coordinator = engine::Ref<TrailerController>(engine::FindObjectOfType<TrailerController>());
    if (!m || !coordinator || !m->TruckController() || !m->trailerController()) {
        Finish(1, "job 0 did not start with a truck, a trailer and a coupling coordinator");
        return false;
    }
    manager = engine::Ref<JobsManager>(m);
    truck = engine::Ref<engine::VehicleController>(m->TruckController());
    trailer = engine::Ref<engine::TrailerUnit>(m->trailerController());
    // Where the player was left standing: the job's pose, shifted.
    engine::Transform& t = truck->transform();
    const engine::Quaternion turned = engine::Quaternion::Euler(0, offsetDeg, 0) * t.rotation();
    t.SetPositionAndRotation(t.position() + t.right() * offsetX, turned);
    return true;
}

// The steer a driver wants: the rear axles aimed at a point on the trailer's centre line a little
// behind where they are now (backing, the rear goes the way the wheel is turned).
void CouplingPlan::Steer(float& wanted) const {
    wanted = RoadPilot::BackingSteer(*truck, trailer->kingpinWorld(), trailer->transform().forward());
}

void CouplingPlan::BeforeFrame() {
    if (Finished()) return;
    const float now = engine::Time::timeSinceLevelLoad();
    if (phase != Phase::WaitForScene && (!truck || !trailer || !coordinator)) {
        Finish(1, "the truck or the trailer went away");
        return;
    }
    if (phase != Phase::WaitForScene) {
        const bool offered = Offered();
        if (offered != offeredBefore) ++offerChanges;
        offeredBefore = offered;
    }
    switch (phase) {
        case Phase::WaitForScene:
            if (FindScene()) {
                phase = Phase::Settle;
                phaseStart = now;
            }
            break;
        case Phase::Settle:
            Keys(false, false, false, false, true);
            // The engine starts off: E, as a player presses it.
            Input::SetKey(KeyCode::E, !truck->engineRunning() && !Input::GetKey(KeyCode::E));
            if (now - phaseStart > 1.5f) {
                phase = Phase::Reverse;
                phaseStart = now;
            }
            break;
        case Phase::Reverse: {
            Input::SetKey(KeyCode::E, false);
            if (!truck->engineRunning()) {
                Finish(1, "the engine did not start");
                break;
            }
            if (Offered()) {
                phase = Phase::Stop;
                phaseStart = now;
                break;
            }
            float wanted = 0;
            Steer(wanted);
            const float current = truck->rig() ? truck->rig()->currentSteer() : 0.0f;
            const float backing = -truck->speedKmh();
            const bool holdS = backing < WalkingKmh - 0.5f || (!truck->reversing());
            const bool easeOff = backing > WalkingKmh + 0.5f;
            Keys(holdS && !easeOff, false, wanted<current - SteerDeadband, wanted> current + SteerDeadband, false);
            const Vector3 toPin = truck->transform().InverseTransformPoint(trailer->kingpinWorld());
            if (toPin.z > truck->fifthWheel.z + 3.0f || now - phaseStart > 60.0f)
                Finish(1, engine::Format("backed past the kingpin without an offer ({0:F2} m to the side)", toPin.x));
            break;
        }
        case Phase::Stop:
            // W brakes while reversing; the handbrake holds the truck once it stands.
            Keys(false, std::fabs(truck->speedKmh()) > 0.3f && truck->reversing(), false, false, true);
            if (std::fabs(truck->speedKmh()) < 0.1f && now - phaseStart > 0.5f) {
                phase = Phase::Press;
                phaseStart = now;
            }
            if (now - phaseStart > 10.0f) Finish(1, "the truck did not come to rest");
            break;
        case Phase::Press:
            if (!Offered()) {
                Finish(1,
                       engine::Format("the Attach button went away while the truck stood ({0} changes)", offerChanges));
                break;
            }
            Input::SetKey(KeyCode::T, true);
            phase = Phase::Check;
            phaseStart = now;
            break;
        case Phase::Check:
            Input::SetKey(KeyCode::T, false);
            if (trailer->attached() && trailer->hitchError() < 0.05f) {
                Finish(0, engine::Format("coupled with the first press of T ({0} offer changes)", offerChanges));
            } else if (now - phaseStart > 8.0f) {
                Finish(1,
                       trailer->attached() ? "coupled but the kingpin never seated" : "the press of T did not couple");
            }
            break;
    }
}

}  // namespace

std::unique_ptr<Autopilot> MakeCouplingPlan(const std::string& arguments, std::string& error) {
    const std::size_t colon = arguments.find(':');
    float dx = 0, degrees = 0;
    if (colon == std::string::npos || !ParseFloat(arguments.substr(0, colon), dx) ||
        !ParseFloat(arguments.substr(colon + 1), degrees) || std::fabs(dx) > 2.0f || std::fabs(degrees) > 20.0f) {
        error = "the coupling plan is couple:DX:DEG with DX within 2 m and DEG within 20 degrees (\"couple:0.5:0\")";
        return nullptr;
    }
    return std::make_unique<CouplingPlan>(dx, degrees);
}
