// The training and tutorial plans. Both boot from the start-up scene like a player and act only
// through the player's inputs: clicks through the event system and, on the road, RoadPilot's
// pedals and steering.
//
//   tutorial:menu  take the menu tour and do what each step highlights; reached when the tour is
//                  saved as completed and its completion card shows. On a save where the tour is
//                  already done: reached when the menu shows none of it.
//   tutorial:menu:first-step  take the tour and stay on its first step (for pictures); reached
//                  after the step has been shown for 20 s.
//   training:N     open the training screen, choose task N, drive it (backing up to the trailer
//                  and coupling it where the task has one, then driving, or backing the rig, to
//                  the finish); reached when "job{N}" reads true and the finish panel shows.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RoadPilot.h"
#include "core/PrefsStore.h"
#include "jobs/JobsHolder.h"
#include "jobs/TrailerController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneTraining.h"
#include "scenes/MenuTutorials.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"
#include "tutorials/TrainingSession.h"
#include "tutorials/TrainingSessionGameplay.h"
#include "tutorials/Tutorials.h"

namespace {

using engine::Vector3;
using TutorialsSystem::Tutorials;

// Both plans compare this with the real time since start-up, so booting and scene loads count
// towards it as well as the driving.
constexpr float kPlanLimitSeconds = 600.0f;
constexpr float kReadSeconds = 0.4f;  // a player reads a step before pressing

// True when at least one active loaded object has exactly this name, whatever other objects share
// it. Each call goes through the loaded objects again, so nothing is remembered between frames.
bool Shown(const std::string& name) {
    bool shown = false;
    engine::Engine::Get().ForEachLoadedObject(
        [&](engine::GameObject& go) { shown = shown || (go.activeInHierarchy() && go.name == name); }, false);
    return shown;
}

// The scene runs, its loading screen is gone and its components have started.
bool SceneReady(int buildIndex) {
    // A missing loader, or one without a body, counts as not loading. The build index then has to
    // match, and half a second has to pass after the load.
    auto& loader = Pluginss::LevelLoader::Manager;
    const bool loading = loader && loader->loaderBody && loader->loaderBody->activeInHierarchy();
    return engine::SceneManager::GetActiveScene().buildIndex() == buildIndex && !loading &&
           engine::Time::timeSinceLevelLoad() >= 0.5f;
}

// Plays the menu tour by polling once a frame. Each BeforeFrame either returns to wait, presses
// one button or concludes. The order of the tests matters: a tour already done at the start is
// settled before the general completed test, so that later test only ever sees a tour finished
// during this run.
class TutorialMenuPlan final : public Autopilot {
public:
    explicit TutorialMenuPlan(bool holdFirstStep) : holdFirst(holdFirstStep) {}
    int Begin() override { return StartupSceneBuildIndex; }

    void BeforeFrame() override {
        if (Finished()) return;
        if (engine::Time::realtimeSinceStartup() > kPlanLimitSeconds)
            return Conclude(1, "autoplay: gave up on the menu tour");
        if (!SceneReady(MenuSceneBuildIndex)) return;
        const float now = engine::Time::time();
        if (!runner) {
            // The tour is looked up once and kept in `runner`. Its completed state is read in the
            // same frame, before this plan has pressed anything, and decides which of the two
            // outcomes the run checks for.
            for (Tutorials* t : engine::FindObjectsOfType<Tutorials>(true))
                if (t->gameObject().name == MenuTutorialName) runner = engine::Ref<Tutorials>(t);
            if (!runner) return Conclude(1, "autoplay: the menu has no tour");
            doneAtStart = runner->IsCompleted();
            lookedAt = now;
        }
        if (doneAtStart) {
            // Gives the menu two seconds to put up anything it is going to show, so that an early
            // look does not pass a tour that appears a moment later.
            if (now - lookedAt < 2.0f) return;
            const bool hidden = !runner->gameObject().activeSelf() && !Shown("TourWelcome") &&
                                !Shown("TutorialInstructions") && !Shown("TutorialBlocker");
            return hidden ? Conclude(0, "autoplay: the menu tour is done and the menu shows none of it")
                          : Conclude(1, "autoplay: the finished menu tour still shows");
        }
        if (runner->IsCompleted()) {
            // Completion is noticed before its card may be up, so wait for the card. Closing it
            // and reading the saved flag then happen in the same frame, and the flag alone decides
            // the result.
            if (!Shown("TourComplete")) return;
            RoadPilot::Click(RoadPilot::FindShownButton("CloseTourButton"));
            const bool saved = Pluginss::PrefsStore::GetBoolOrDefault(
                Tutorials::KeysFor(MenuTutorialName, MenuTutorialID).completed, false);
            return saved ? Conclude(0, engine::Format("autoplay: the menu tour is completed after {0} steps", steps))
                         : Conclude(1, "autoplay: the tour ended but is not saved as completed");
        }
        // Spaces out the presses on TourButton and on the steps. `lastClick` starts at -10, so the
        // first press is not held back.
        if (now - lastClick < kReadSeconds) return;
        if (!runner->CurrentlyActive()) {
            if (RoadPilot::Click(RoadPilot::FindShownButton("TourButton"))) lastClick = now;
            return;
        }
        // While the panel is moving nothing is pressed, and the first-step hold is not judged
        // either.
        if (runner->PanelGliding()) return;
        if (holdFirst) {
            if (now - lastClick > 20.0f) Conclude(0, "autoplay: the tour's first step has been shown for 20 s");
            return;
        }
        // The target is asked for afresh each frame because it changes with the step. When the
        // click does not land, neither `steps` nor `lastClick` changes, so the next frame tries
        // again. The target's name is read only after a successful click.
        engine::GameObject* target = runner->CurrentActionObject();
        if (RoadPilot::Click(target)) {
            ++steps;
            lastClick = now;
            engine::Debug::Log("autoplay: tour step " + std::to_string(steps) + ": pressed " + target->name);
        }
    }

private:
    bool holdFirst;
    engine::Ref<Tutorials> runner;
    bool doneAtStart = false;
    float lookedAt = 0, lastClick = -10;
    int steps = 0;
};

// Runs one training task as a chain of phases. Menu, Screen and Scene press buttons until the
// drive has begun; all later phases share Drive, which looks for the finish before it handles the
// phase. Task 0 goes from Settle straight to Forward. Other tasks go through Reverse and Seat,
// then Forward or BackRig depending on the task's poses. Stop ends a successful run.
class TrainingPlan final : public Autopilot {
public:
    explicit TrainingPlan(int taskIndex) : task(taskIndex) {}
    int Begin() override { return StartupSceneBuildIndex; }

    void BeforeFrame() override {
        if (Finished()) return;
        if (engine::Time::realtimeSinceStartup() > kPlanLimitSeconds) return Finish(1, "gave up " + PhaseName());
        switch (phase) {
            case Phase::Menu:
                return InMenu();
            case Phase::Screen:
                return InScreen();
            case Phase::Scene:
                return WaitForDrive();
            default:
                return Drive();
        }
    }

private:
    // PhaseName uses these values as indexes into its list of names, so a phase added or moved
    // here needs the same change there.
    enum class Phase { Menu, Screen, Scene, Settle, Reverse, Seat, Forward, BackRig, Stop };

    std::string PhaseName() const {
        const char* names[] = {"in the menu",
                               "on the training screen",
                               "waiting for the drive",
                               "settling",
                               "backing up to the trailer",
                               "seating the trailer",
                               "driving to the finish",
                               "backing the rig into the bay",
                               "stopping"};
        return engine::Format("on task {0} {1}", task, names[static_cast<int>(phase)]);
    }
    // The way this plan ends, for failure and success alike: the inputs are let go first, so no
    // pedal or handbrake stays held after the plan has concluded.
    void Finish(int code, const std::string& why) {
        RoadPilot::Release();
        Conclude(code, "autoplay: " + why);
    }
    // Restarts the phase clock together with the change of phase; the waits in the phases are
    // measured from `phaseStart`.
    void Enter(Phase next) {
        phase = next;
        phaseStart = engine::Time::time();
    }

    void InMenu() {
        if (!SceneReady(MenuSceneBuildIndex)) return;
        // The button may come up a little after the scene is ready, so its absence only counts as
        // failure once the scene has been loaded for five seconds.
        if (RoadPilot::Click(RoadPilot::FindShownButton("TrainingButton")))
            Enter(Phase::Screen);
        else if (engine::Time::timeSinceLevelLoad() > 5.0f)
            Finish(1, "the menu shows no Training button (every task done?)");
    }

    void InScreen() {
        auto* session = engine::FindObjectOfType<TutorialsSystem::TrainingSession>();
        if (!session) return Finish(1, "the menu has no training screen");
        // Checks the index against the screen's own list before it is used below. `task` cannot be
        // negative, as MakeTrainingPlan accepts only text that starts with a digit.
        if (task >= static_cast<int>(session->tasksList.TasksList.size()))
            return Finish(1, engine::Format("task {0} is not one of the {1} training tasks", task,
                                            session->tasksList.TasksList.size()));
        // A player reads each card before pressing on.
        const float now = engine::Time::time();
        // Pressing the welcome card's button restarts this clock, so the tiles get their own
        // second of reading time.
        if (now - phaseStart < 1.0f) return;
        if (Shown("TrainingWelcome")) {
            if (RoadPilot::Click(RoadPilot::FindShownButton("StartTrainingButton"))) phaseStart = now;
            return;
        }
        // The tile that reads the task's title, as a player finds it.
        const std::string& title = session->tasksList.TasksList[static_cast<std::size_t>(task)].JobTitle;
        // The label is only the way to the tile: its parent is what gets clicked. The search stops
        // at the first matching title even if the click fails, and the phase then stays the same
        // so the next frame tries again.
        for (engine::Text* label : engine::FindObjectsOfType<engine::Text>()) {
            if (label->gameObject().name != "TitleText" || label->text != title) continue;
            if (RoadPilot::Click(&label->transform().parent()->gameObject())) {
                engine::Debug::Log("autoplay: chose training task " + std::to_string(task) + " \"" + title + "\"");
                Enter(Phase::Scene);
            }
            return;
        }
    }

    // Gathers what Drive needs and checks it before pressing the go button. Until that press
    // lands, the phase does not change and the lookups are repeated each frame.
    void WaitForDrive() {
        if (!SceneReady(DrivingSceneBuildIndex)) return;
        auto* g = engine::FindObjectOfType<TutorialsSystem::TrainingSessionGameplay>();
        if (!g) return Finish(1, "the driving scene runs no training task");
        gameplay = engine::Ref<TutorialsSystem::TrainingSessionGameplay>(g);
        coordinator = engine::Ref<TrailerController>(engine::FindObjectOfType<TrailerController>());
        engine::GameObject* truckObject = g->SelectedTruck();
        truck = engine::Ref<engine::VehicleController>(
            truckObject ? truckObject->GetComponent<engine::VehicleController>() : nullptr);
        if (!truck || !coordinator) return Finish(1, "the training drive has no truck or no coupling coordinator");
        // The scene must be running the chosen task, and the task must have an entry in
        // TrainingPoses, because Drive indexes that table without a check of its own.
        if (g->currentTask() != task || task >= static_cast<int>(TrainingPoses().size()))
            return Finish(1, engine::Format("the driving scene runs task {0}, not {1}", g->currentTask(), task));
        if (!RoadPilot::Click(RoadPilot::FindShownButton("TrainingGoButton"))) return;
        pilot.SetTruck(truck.get());
        Enter(Phase::Settle);
    }

    // The coupling counts as offered while the coordinator's button is visible. Reverse uses this
    // as its signal to stop backing.
    bool AttachShown() const {
        return coordinator && coordinator->UIButton && coordinator->UIButton->activeInHierarchy();
    }
    engine::TrailerUnit* Trailer() const { return coordinator ? coordinator->Trailer.get() : nullptr; }

    void Drive() {
        if (!gameplay || !truck) return Finish(1, "the driving scene went away");
        const float now = engine::Time::time();
        const TrainingTaskPoses& poses = TrainingPoses()[static_cast<std::size_t>(task)];
        // Both signs are required. On a save where this task was done earlier the flag already
        // reads true, so the panel is what shows that this run reached the finish.
        const bool done =
            Shown("TrainingFinished") && Pluginss::PrefsStore::GetBoolOrDefault(JobsHolder::JobKey(task), false);
        // Tested ahead of the switch, so a finish seen in this frame moves to Stop before Forward
        // or BackRig can report having gone too far.
        if (done && phase != Phase::Stop) Enter(Phase::Stop);

        switch (phase) {
            case Phase::Settle:
                RoadPilot::Pedals(0, 0, false);
                pilot.EnsureEngineRunning();
                if (now - phaseStart < 1.5f) break;
                // Start point for the distance limit in Reverse. BackRig later sets it again for
                // its own limit.
                reverseFrom = truck->transform().position();
                // The first task is a drive to the marker: the trailer behind plays no part.
                if (task == 0) {
                    pilot.Follow(poses.way);
                    Enter(Phase::Forward);
                } else {
                    Enter(Phase::Reverse);
                }
                break;
            case Phase::Reverse:
                // Once the coupling is offered the truck is held on the handbrake. The half second
                // runs from the start of the phase, and Seat begins only if the trailer reads as
                // attached right after the click.
                if (AttachShown()) {
                    RoadPilot::Pedals(0, 0, true);
                    if (now - phaseStart > 0.5f && RoadPilot::Click(coordinator->UIButton.get()) && Trailer() &&
                        Trailer()->attached())
                        Enter(Phase::Seat);
                    break;
                }
                // The coupling should be offered within nine metres of backing; past that the run
                // fails instead of reversing until the time limit.
                if (Vector3::Distance(truck->transform().position(), reverseFrom) > 9.0f)
                    return Finish(1, engine::Format(
                                         "task {0}: backed past the trailer without being offered the coupling", task));
                pilot.ReverseStep();
                break;
            case Phase::Seat:
                // Three seconds on the handbrake before the rig moves, whichever way the task then
                // goes.
                RoadPilot::Pedals(0, 0, true);
                if (now - phaseStart < 3.0f) break;
                if (poses.reverseFinish) {
                    reverseFrom = truck->transform().position();
                    Enter(Phase::BackRig);
                } else {
                    pilot.Follow(poses.way);
                    Enter(Phase::Forward);
                }
                break;
            case Phase::Forward:
                // With its default arguments DriveStep returns true 20 m past the end of the path.
                // Arriving is not success in itself; that comes from the `done` test above.
                if (pilot.DriveStep())
                    return Finish(1, engine::Format("task {0}: drove past the finish without finishing", task));
                break;
            case Phase::BackRig: {
                // Straight back at walking pace, the truck's steering holding the trailer in line.
                engine::TrailerUnit* trailer = Trailer();
                float steer = 0;
                if (trailer) {
                    const Vector3 tf = PilotPath::Flat(trailer->transform().forward()).normalized();
                    const Vector3 vf = PilotPath::Flat(truck->transform().forward()).normalized();
                    // The signed angle in radians from the truck's heading to the trailer's, both
                    // flattened so that slopes do not count. It is zero when the two are in line.
                    const float hitch = std::atan2(Vector3::Cross(vf, tf).y, Vector3::Dot(vf, tf));
                    // Steers against the angle in proportion to it: 0.1 rad gives -0.3, and from
                    // about a third of a radian (19 degrees) the steer is at full lock. With no
                    // trailer it stays at zero.
                    steer = std::clamp(-3.0f * hitch, -1.0f, 1.0f);
                }
                const float speed = truck->speedKmh();
                // Speed is negative when backing. At -2 km/h the pedal is held at -0.35; at -3.5
                // km/h it is let go, so the rig stays near walking pace.
                RoadPilot::Pedals(speed < -RoadPilot::ReverseKmh ? 0.0f : -0.35f, steer, false);
                if (Vector3::Distance(truck->transform().position(), reverseFrom) > 40.0f)
                    return Finish(1, engine::Format("task {0}: backed 40 m without reaching the bay", task));
                break;
            }
            case Phase::Stop:
                pilot.HoldSpeed(0, 0);
                // The task is already finished and saved here, so a truck still rolling after ten
                // seconds ends the run as a success too.
                if (std::fabs(truck->speedKmh()) < 0.5f || now - phaseStart > 10.0f)
                    return Finish(0, engine::Format("training task {0} finished and saved ({1:F0} s of driving)", task,
                                                    engine::Time::timeSinceLevelLoad()));
                break;
            default:
                break;
        }
    }

    int task;
    Phase phase = Phase::Menu;
    float phaseStart = 0;
    Vector3 reverseFrom;
    RoadPilot pilot;
    engine::Ref<TutorialsSystem::TrainingSessionGameplay> gameplay;
    engine::Ref<TrailerController> coordinator;
    engine::Ref<engine::VehicleController> truck;
};

}  // namespace

std::unique_ptr<Autopilot> MakeTutorialPlan(const std::string& arguments, std::string& error) {
    // Any accepted text other than plain "menu" is the first-step form, so the comparison sets the
    // plan's hold flag.
    if (arguments == "menu" || arguments == "menu:first-step")
        return std::make_unique<TutorialMenuPlan>(arguments != "menu");
    error = "unknown tutorial plan \"tutorial:" + arguments + "\" (tutorial:menu, tutorial:menu:first-step)";
    return nullptr;
}

std::unique_ptr<Autopilot> MakeTrainingPlan(const std::string& arguments, std::string& error) {
    int index = -1;
    const char* const end = arguments.data() + arguments.size();
    // from_chars would accept a leading minus, so the first character must be a digit. The whole
    // text must also be used up and fit an int: "12" passes, while "-1", "12x", an empty text and
    // a number too large for int are refused.
    const bool digits = !arguments.empty() && arguments.front() >= '0' && arguments.front() <= '9';
    if (const auto parsed = std::from_chars(arguments.data(), end, index);
        !digits || parsed.ec != std::errc() || parsed.ptr != end) {
        error = "training plan needs a task index, e.g. training:1 (got \"" + arguments + "\")";
        return nullptr;
    }
    TutorialsSystem::TrainingSessionTasksList tasks;
    std::string loadError;
    // Refuses an index beyond the list before anything boots. If the list does not load, the plan
    // is still made, and InScreen checks the index against the training screen's list.
    if (TutorialsSystem::TrainingSessionTasksList::Load(TutorialsSystem::TrainingSessionTasksList::ResourceName, tasks,
                                                        loadError) &&
        static_cast<std::size_t>(index) >= tasks.TasksList.size()) {
        error = engine::Format("training task {0} is not in the task list ({1} tasks)", index, tasks.TasksList.size());
        return nullptr;
    }
    return std::make_unique<TrainingPlan>(index);
}
