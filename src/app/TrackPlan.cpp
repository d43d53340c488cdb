// The track plan "track:square": from the start-up screen to the menu, the track builder's
// button on the career panel, four clicks on the field at the corners of a square, Return to
// bake the loop, and one lap of it in the chosen truck. Reached when the lap counter closes a
// lap; anything else (a click that adds no point, no truck on the loop, a lap not closed in
// time) fails it.
#include <cmath>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/PlanSteps.h"
#include "app/RoadPilot.h"
#include "components/RaceTrackMaker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/TrackBuilderScene.h"
#include "shell/SceneHandOff.h"

namespace {

using engine::Input;
using engine::Vector3;

// Simulated seconds for the whole plan: boot, two scene loads and a lap of some 600 m.
constexpr float kPlanLimitSeconds = 400.0f;
// The square's corners on the field, metres: a loop of about 560 m with four wide bends.
constexpr float kSquareHalf = 75.0f;
constexpr float kSquareCentreZ = 10.0f;
// The pilot's path is the loop every this many metres, so each point's turn reads the bend.
constexpr float kPilotSpacing = 12.0f;

class TrackPlan final : public Autopilot {
public:
    int Begin() override { return StartupSceneBuildIndex; }

    void BeforeFrame() override {
        if (Finished()) return;
        if (engine::Time::realtimeSinceStartup() > kPlanLimitSeconds) {
            RoadPilot::Release();
            return Conclude(1, "autoplay: gave up " + StepName());
        }
        switch (step) {
            case Step::Menu:
                return InMenu();
            case Step::Clicks:
                return Clicking();
            case Step::Bake:
                return Baking();
            case Step::Lap:
                return Driving();
        }
    }

private:
    enum class Step { Menu, Clicks, Bake, Lap };

    std::string StepName() const {
        switch (step) {
            case Step::Menu:
                return "waiting for the menu";
            case Step::Clicks:
                return "clicking the square";
            case Step::Bake:
                return "waiting for the baked loop";
            case Step::Lap:
                return "driving the lap";
        }
        return "";
    }

    void InMenu() {
        if (!plansteps::SceneSettled(MenuSceneBuildIndex)) return;
        if (plansteps::Click("TrackBuilderButton")) step = Step::Clicks;
    }

    // One click every other frame: the button goes down on one and up on the next, as a mouse does.
    void Clicking() {
        if (!plansteps::SceneSettled(TrackBuilderSceneBuildIndex)) return;
        auto* maker = engine::FindObjectOfType<RaceTrackMaker>();
        engine::Camera* camera = engine::Camera::main();
        if (!maker || !camera) return;
        if (Input::GetMouseButton(0)) {
            Input::SetMouseButton(0, false);
            return;
        }
        if (clicks > 0 && maker->points().size() != static_cast<std::size_t>(clicks))
            return Conclude(1, "autoplay: click " + std::to_string(clicks) + " on the field added no point");
        if (clicks == 4) {
            Input::SetKey(engine::KeyCode::Return, true);
            step = Step::Bake;
            return;
        }
        const float sx[] = {-1, 1, 1, -1}, sz[] = {-1, -1, 1, 1};
        Vector3 corner{sx[clicks] * kSquareHalf, 0, kSquareCentreZ + sz[clicks] * kSquareHalf};
        if (auto* terrain = engine::FindObjectOfType<engine::HeightfieldCollider>()) {
            const Vector3 origin = terrain->transform().position();
            corner.y = origin.y + terrain->SampleHeight(corner.x - origin.x, corner.z - origin.z);
        }
        const Vector3 screen = camera->WorldToScreenPoint(corner);
        if (screen.z <= 0) return Conclude(1, "autoplay: the square's corner is behind the camera");
        Input::SetMousePosition({screen.x, screen.y});
        Input::SetMouseButton(0, true);
        ++clicks;
    }

    void Baking() {
        Input::SetKey(engine::KeyCode::Return, false);
        auto* counter = engine::FindObjectOfType<TrackLapCounter>();
        if (!counter || counter->centre().size() < 2) {
            if (++bakeFrames > 120) Conclude(1, "autoplay: Return baked no loop");
            return;
        }
        engine::VehicleController* truck = nullptr;
        for (engine::VehicleController* v : engine::FindObjectsOfType<engine::VehicleController>()) truck = v;
        if (!truck) return Conclude(1, "autoplay: no truck stands on the loop");
        const auto& centre = counter->centre();
        engine::Debug::Log(engine::Format("autoplay: baked a loop of {0:F0} m", centre.back().distance));
        // Once round and 40 m on, so the lap closes before the path ends.
        std::vector<Vector3> points;
        const float length = centre.back().distance;
        float next = 0;
        for (int round = 0; round < 2; ++round)
            for (const engine::SplineSample& s : centre) {
                const float at = s.distance + static_cast<float>(round) * length;
                if (at + 1e-3f < next) continue;
                if (at > length + 40.0f) break;
                points.push_back(s.position);
                next = at + kPilotSpacing;
            }
        pilot.SetTruck(truck);
        pilot.Follow(std::move(points));
        step = Step::Lap;
    }

    void Driving() {
        auto* counter = engine::FindObjectOfType<TrackLapCounter>();
        if (!counter) return Conclude(1, "autoplay: the lap counter is gone");
        if (counter->laps() >= 1) {
            RoadPilot::Release();
            return Conclude(0, engine::Format("autoplay: the lap closed in {0:F1} s", counter->lastLapSeconds()));
        }
        if (!pilot.EnsureEngineRunning()) return;
        // The path ends 40 m past the start, so the lap closes before it does. (DriveStep's own
        // end test looks past the last point in a straight line: on a loop that is soon.)
        pilot.DriveStep(6.0f, 1e9f);
        if (pilot.remaining() < 2.0f) {
            RoadPilot::Release();
            const Vector3 at = pilot.truck()->transform().position();
            Conclude(1, engine::Format(
                            "autoplay: came round the loop and the lap did not close (truck at {0:F1}, {1:F1}, {2:F1})",
                            at.x, at.y, at.z));
        }
    }

    Step step = Step::Menu;
    int clicks = 0;
    int bakeFrames = 0;
    RoadPilot pilot;
};

}  // namespace

std::unique_ptr<Autopilot> MakeTrackPlan(const std::string& arguments, std::string& error) {
    if (arguments == "square") return std::make_unique<TrackPlan>();
    error = "unknown track plan \"track:" + arguments + "\" (track:square)";
    return nullptr;
}
