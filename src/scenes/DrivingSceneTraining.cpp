/*
 * Turns an already built driving scene into a training drive when the request flag is set.
 * AddTrainingDrive idles the job runner, builds the task and finish panels, writes the poses from
 * TrainingPoses into a container of Start and Finish objects, and hands all this to one
 * TrainingSessionGameplay component. The poses come from distances along the map's roads, so they
 * follow the map when its roads change. For the coupling task a two-step tutorial is added and the
 * gameplay's trailer prefabs are wrapped so that their kingpins report to it. The gameplay object
 * stays inactive until the wiring is done.
 */
#include "scenes/DrivingSceneTraining.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/PrefsStore.h"
#include "driving/JobNavigator.h"
#include "jobs/JobsManager.h"
#include "jobs/TriggerFader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIFactory.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuTutorials.h"
#include "scenes/TutorialTypewriter.h"
#include "shell/LevelLoader.h"
#include "shell/LocalizedObject.h"
#include "shell/SceneHandOff.h"
#include "tutorials/TrainingSession.h"
#include "tutorials/TrainingSessionGameplay.h"
#include "tutorials/Tutorials.h"
#include "tutorials/TutorialsActivator.h"

using engine::GameObject;
using engine::Quaternion;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector3;
using AREAS = JobsManagerTypes::AREAS;
using TutorialsSystem::Tutorials;
using TutorialsSystem::TutorialsActivator;

namespace {

constexpr engine::Color kPanel{0.05f, 0.08f, 0.13f, 0.95f};

// The lookup is directional: a road stored from Arkala to Aerilon is not found by asking for
// Aerilon to Arkala. No match gives null.
const DrivingSceneMap::Road* FindRoad(AREAS from, AREAS to) {
    for (const DrivingSceneMap::Road& road : DrivingSceneMap::Roads())
        if (road.from == from && road.to == to) return &road;
    return nullptr;
}

// Yaw is measured from +z towards +x: direction (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
// The y component is ignored, so a pose on a slope still stands level.
Quaternion Heading(Vector3 direction) {
    return Quaternion::Euler(0, std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg, 0);
}

// The point `metres` along a road from its first city, facing along the road (or against it).
TrainingPose Along(AREAS from, AREAS to, float metres, bool facingBack = false) {
    const DrivingSceneMap::Road* road = FindRoad(from, to);
    // A road the map does not have yields a default pose, with no error logged.
    if (!road) return {};
    // Starts at the second point because each step handles the segment that ends at point i. A
    // road with fewer than two points skips the loop and gets the default pose.
    for (std::size_t i = 1; i < road->points.size(); ++i) {
        const Vector3 a = road->points[i - 1], b = road->points[i];
        const float length = Vector3::Distance(a, b);
        // The last segment takes whatever distance is left, even beyond its end. With segments of
        // 100 m and 200 m, 150 lands 50 m into the second, and 350 lands 50 m past the road's last
        // point.
        if (metres <= length || i + 1 == road->points.size()) {
            const Vector3 direction = (b - a).normalized();
            // Facing back turns the heading round but leaves the position alone; the distance
            // still counts from the first city.
            return {a + direction * metres, Heading(facingBack ? direction * -1.0f : direction)};
        }
        metres -= length;
    }
    return {};
}

// The way holds just the two end points, which suits tasks without a turn; a task with a corner
// replaces it afterwards.
TrainingTaskPoses Straight(TrainingPose start, TrainingPose finish) {
    return {start, finish, {start.position, finish.position}};
}

// The prefab wraps a build function: each instantiation makes a marker from the common template
// and then alters that instance, so job markers keep their own behaviour.
engine::Prefab FinishMarker() {
    return engine::Prefab("TrainingFinish", [](engine::Scene& scene, engine::Transform* parent) -> GameObject* {
        GameObject* marker = DrivingSceneTemplates::MarkerPrefab().InstantiateIn(scene, parent);
        marker->name = "TrainingFinish";
        // The training finish is not a job's arrival: its fader only pulses.
        if (auto* fader = marker->GetComponentInChildren<TriggerFader>(true)) {
            fader->CheckForTrigger = false;
            fader->gameObject().AddComponent<TutorialsSystem::TrainingFinishTrigger>();
        }
        return marker;
    });
}

// The trailer of the coupling task: its coupling point tells the coupling tutorial when the
// truck's fifth wheel reaches it.
engine::Prefab CouplingTaskTrailer(engine::Prefab trailer, engine::Ref<Tutorials> tutorial) {
    // The original prefab is captured by value. That lets AddTrainingDrive assign the wrapper over
    // the very prefab it wraps without the wrapper ending up calling itself.
    return engine::Prefab(trailer.name,
                          [trailer, tutorial](engine::Scene& scene, engine::Transform* parent) -> GameObject* {
                              GameObject* go = trailer.InstantiateIn(scene, parent);
                              // A trailer that could not be made, or that has no Kingpin child, is
                              // passed on as it is, without the tutorial trigger.
                              if (engine::Transform* kingpin = go ? go->transform().Find("Kingpin") : nullptr) {
                                  auto* activator = kingpin->gameObject().AddComponent<TutorialsActivator>();
                                  activator->howToStart = TutorialsActivator::HowToStart::WhenTriggerEntered;
                                  // The component is named by a string, so the compiler will not
                                  // notice if the class is renamed.
                                  activator->getComponentInParent = "engine::VehicleController";
                                  activator->CompleteCurrentTutorial = true;
                                  activator->tutorialsReference = tutorial;
                              }
                              return go;
                          });
}

// Hands the new panel and its text back through the two reference parameters. The text is 60
// narrower than the panel, so a 1100 wide panel gets 1040 of text; the place must therefore carry
// a real width, not a stretch.
void Panel(engine::Transform& root, const std::string& name, const std::string& title, const UIPlace& place,
           engine::GameObject*& panel, engine::Text*& text) {
    engine::Image* image = UIFactory::CreatePanel(root, name, place, kPanel);
    text = UIFactory::CreateText(image->transform(), name + "Text", title, 44,
                                 UIPlace::At({0.5f, 1}, {0, -30}, {place.size.x - 60, 140}));
    panel = &image->gameObject();
}

// "Back up slowly" once the task panel is closed, "press Attach" once the coupling points touch.
Tutorials* AddCouplingTutorial(engine::Scene& scene, engine::Transform& root, engine::GameObject& taskPanel,
                               GameObject* attachButton) {
    engine::Image* panel =
        UIFactory::CreatePanel(root, "CouplingInstructions", UIPlace::At({0.5f, 0}, {0, 200}, {1000, 130}), kPanel);
    // Starts empty because the steps' OnStart listeners type their titles into it.
    engine::Text* text = UIFactory::CreateText(panel->transform(), "CouplingText", "", 42, UIPlace::Stretch(10));
    panel->gameObject().SetActive(false);

    GameObject* object = scene.CreateGameObject("Coupling Tutorial");
    auto* runner = object->AddComponent<Tutorials>();
    runner->TutorialID = CouplingTutorialID;
    runner->ResetOnCancelled = true;
    runner->TutorialInstructionsUI = &panel->gameObject();
    runner->TutorialInstructionsText = text;
    runner->OverlayObject =
        engine::Prefab("CouplingFocus", [](engine::Scene& s, engine::Transform* parent) -> GameObject* {
            GameObject* go = s.CreateGameObject<engine::RectTransform>("CouplingFocus", parent);
            auto* image = go->AddComponent<engine::Image>();
            image->sprite = engine::Sprite::RoundedRectangle("CouplingFocus", 18);
            // The highlight lies over the Attach button, so it must let clicks through, or it
            // would block the press that the second step asks for.
            image->raycastTarget = false;
            return go;
        });
    Tutorials::Tutorial backUp;
    backUp.Title = "Back up slowly: the trailer is right behind you.";
    Tutorials::Tutorial attach;
    attach.Title = "Almost there: press Attach (or T) as soon as it shows.";
    // Without an Attach button the second step keeps its text but has no button to wait on and
    // nothing to highlight.
    if (attachButton) {
        attach.ActionButton = attachButton->GetComponent<engine::Button>();
        attach.ObjectToFocus = engine::RectTransform::Of(&attachButton->transform());
        attach.FocusColor = {0.537f, 1, 1, 0.45f};
    }
    for (Tutorials::Tutorial* step : {&backUp, &attach}) {
        step->UseEvents = true;
        engine::Ref<engine::Text> label(text);
        // The title is copied into the listener because step points at a local variable that is
        // gone when the listener runs. The label is held as a Ref and checked at that time.
        step->OnStart.AddPersistentListener([label, title = step->Title] {
            if (label) ShowTypedLine(*label, title);
        });
    }
    // The steps are copied here, so they must be complete by now; fields set on backUp or attach
    // after this line would not reach the runner.
    runner->tutorials = {backUp, attach};

    // Closing the task panel starts the first step.
    auto* start = taskPanel.AddComponent<TutorialsActivator>();
    // AddTrainingDrive has already hidden the panel when this activator is attached, so it is the
    // later closing that counts, not that first hide.
    start->howToStart = TutorialsActivator::HowToStart::WhenDisabled;
    start->tutorialsReference = runner;
    return runner;
}

}  // namespace

// The list is built on the first call and then reused. Its order is the task index, counted from
// 0: entry 1 is the coupling task that CouplingTaskIndex names, so inserting or moving an entry
// changes which task a saved index means.
const std::vector<TrainingTaskPoses>& TrainingPoses() {
    static const std::vector<TrainingTaskPoses> poses = [] {
        std::vector<TrainingTaskPoses> p;
        // 1: drive 250 m down the straight from Tardide to a marker.
        p.push_back(Straight(Along(AREAS::Tardide, AREAS::Erstonia, 200), Along(AREAS::Tardide, AREAS::Erstonia, 450)));
        // 2: the trailer behind; couple it and pull up to the marker.
        p.push_back(Straight(Along(AREAS::Arkala, AREAS::Aerilon, 150), Along(AREAS::Arkala, AREAS::Aerilon, 230)));
        // 3: a short haul on the road out of Nearon.
        p.push_back(Straight(Along(AREAS::Nearon, AREAS::Aerilon, 200), Along(AREAS::Nearon, AREAS::Aerilon, 700)));
        // 4: down from Arkala into Aerilon and a right-angle turn there onto the MillerVille road.
        {
            const auto& road = *FindRoad(AREAS::Arkala, AREAS::Aerilon);
            // Along measures from Arkala, so length - 250 is 250 m short of Aerilon: on a 1000 m
            // road the start is at 750. A road shorter than 250 m would put the start before its
            // first point.
            const float length = static_cast<float>(road.Length());
            TrainingTaskPoses turn = Straight(Along(AREAS::Arkala, AREAS::Aerilon, length - 250),
                                              Along(AREAS::Aerilon, AREAS::MillerVille, 150));
            // The two-point way from Straight would cut across the corner, so the city is put in
            // as the bend.
            turn.way = {turn.start.position, DrivingSceneMap::CityPosition(AREAS::Aerilon), turn.finish.position};
            p.push_back(turn);
        }
        // 5: couple, then back the rig 20 m further into the bay behind the trailer.
        {
            // The finish is at 300 - 10.5 - 20 = 269.5 m, nearer Warlington than the start. The
            // 30.5 m between them is the gap to the trailer plus the 20 m into the bay. Neither
            // pose faces back, since the rig reverses in without turning round.
            TrainingTaskPoses bay =
                Straight(Along(AREAS::Warlington, AREAS::Lancaster, 300),
                         Along(AREAS::Warlington, AREAS::Lancaster, 300 - TrainingTrailerBehind - 20));
            bay.reverseFinish = true;
            p.push_back(bay);
        }
        return p;
    }();
    return poses;
}

void AddTrainingDrive(engine::Scene& scene) {
    using TutorialsSystem::TrainingSession;
    // Reads and clears the request in one step, so the next load of the driving scene is an
    // ordinary one unless training is asked for again. The request is used up even if the function
    // gives up below.
    if (!std::exchange(TrainingSession::TrainingDriveRequested, false)) return;
    JobsManager* manager = nullptr;
    scene.ForEachObject([&](GameObject& go) {
        // The scan visits the remaining objects too, so this check is what keeps the first runner
        // found.
        if (!manager) manager = go.GetComponent<JobsManager>();
    });
    // The trucks, trailer prefabs, icons and minimap are all taken from the job runner. This check
    // comes before anything is switched off or created, so giving up leaves the scene as it was.
    if (!manager) {
        engine::Debug::LogError("Training: the driving scene has no job runner to take the trucks from");
        return;
    }
    // A training drive is neither a career job nor free driving: the job runner and the job's
    // guide stay idle (the task aims the truck's pointer itself).
    manager->SetEnabled(false);
    scene.ForEachObject([](GameObject& candidate) {
        if (auto* navigator = candidate.GetComponent<JobNavigator>()) navigator->SetEnabled(false);
    });
    if (manager->JobsUI) manager->JobsUI->SetActive(false);

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "TrainingCanvas", 8);
    engine::Transform& root = canvas->transform();
    GameObject* taskPanel = nullptr;
    engine::Text* taskText = nullptr;
    Panel(root, "TrainingTaskPanel", "", UIPlace::At({0.5f, 0.5f}, {0, 80}, {1100, 360}), taskPanel, taskText);
    engine::Button* go = menuui::LocalizedButton(taskPanel->transform(), "TrainingGoButton", "go",
                                                 UIPlace::At({0.5f, 0}, {0, 40}, {300, 100}));
    GameObject* finishPanel = nullptr;
    engine::Text* finishText = nullptr;
    Panel(root, "TrainingFinished", "", UIPlace::At({0.5f, 0.5f}, {0, 80}, {1100, 360}), finishPanel, finishText);
    finishText->fontSize = 72;
    ShowLine(*finishText, "task complete");
    // This counts on the text already carrying a LocalizedObject, so it stays after ShowLine.
    finishText->GetComponent<Pluginss::LocalizedObject>()->CapitalWord = true;
    engine::Button* menu = menuui::LocalizedButton(finishPanel->transform(), "TrainingMenuButton", "menu",
                                                   UIPlace::At({0.5f, 0}, {-200, 40}, {340, 100}));
    engine::Button* again = menuui::LocalizedButton(finishPanel->transform(), "TrainingRestartButton", "play again",
                                                    UIPlace::At({0.5f, 0}, {200, 40}, {340, 100}));
    finishPanel->SetActive(false);
    taskPanel->SetActive(false);

    // The gameplay gets nothing but this container, so its layout is the contract: one child per
    // task, in task order and named Task0, Task1 and so on, holding Start and then Finish.
    GameObject* points = scene.CreateGameObject("TrainingPoints");
    int task = 0;
    for (const TrainingTaskPoses& pose : TrainingPoses()) {
        GameObject* holder = scene.CreateGameObject(engine::Format("Task{0}", task++), &points->transform());
        scene.CreateGameObject("Start", &holder->transform())
            ->transform()
            .SetPositionAndRotation(pose.start.position, pose.start.rotation);
        scene.CreateGameObject("Finish", &holder->transform())
            ->transform()
            .SetPositionAndRotation(pose.finish.position, pose.finish.rotation);
    }

    GameObject* object = scene.CreateGameObject("TrainingSessionGameplay");
    object->SetActive(false);  // set up before it wakes
    auto* gameplay = object->AddComponent<TutorialsSystem::TrainingSessionGameplay>();
    std::string error;
    // A failed load is logged with the loader's own message, and the setup carries on.
    if (!TutorialsSystem::TrainingSessionTasksList::Load(TutorialsSystem::TrainingSessionTasksList::ResourceName,
                                                         gameplay->tasksList, error))
        engine::Debug::LogError("Training: the training tasks are not available: " + error);
    gameplay->taskUI = taskPanel;
    gameplay->taskInfoText = taskText;
    gameplay->startButton = go;
    gameplay->finishUI = finishPanel;
    gameplay->mainMenuButton = menu;
    gameplay->restartButton = again;
    // This is a copy, so wrapping the prefabs for the coupling task further down does not touch
    // the job runner's own list.
    gameplay->Trailers = manager->trailerPrefabs;
    // Each truck carries the HUD's pointer (an ArrowDirection), which the task aims at its finish.
    for (const auto& truck : manager->Truck) gameplay->Trucks.emplace_back(truck ? &truck->gameObject() : nullptr);
    gameplay->FinishTriggerPrefab = FinishMarker();
    gameplay->PointsContainer = &points->transform();
    gameplay->TrailerIcon = manager->TrailerIcon;
    gameplay->FinishPointIcon = manager->FinishPointIcon;
    gameplay->minimap = manager->minimap;
    // The same constant places the finish of the bay task in TrainingPoses, so the trailer and the
    // bay move together when it changes.
    gameplay->TrailerSpawnBehind = TrainingTrailerBehind;
    // Nothing left to train: the finish panel's buttons lead back.
    engine::Ref<GameObject> finishRef(finishPanel), againRef(&again->gameObject());
    engine::Ref<engine::Text> finishTextRef(finishText);
    engine::Ref<engine::Button> menuRef(menu);
    // Reuses the finish panel for the end of the training: new text, no replay button, and a menu
    // button that now loads the menu scene. Each widget is checked by itself, so one that is gone
    // does not stop the rest.
    gameplay->OnAllTasksCompleted.AddPersistentListener([finishRef, finishTextRef, againRef, menuRef] {
        if (finishTextRef) ShowLine(*finishTextRef, "all tasks done");
        if (againRef) againRef->SetActive(false);
        if (menuRef)
            menuRef->onClick.AddListener([] {
                // The loader is looked up at the click, not when the listener is added.
                if (Pluginss::LevelLoader::Manager) Pluginss::LevelLoader::Manager->LoadLevel(MenuSceneBuildIndex);
            });
        if (finishRef) finishRef->SetActive(true);
    });

    // Without a saved value the index is 0, the first task, so a new player does not get the
    // coupling tutorial yet.
    if (Pluginss::PrefsStore::GetInt(TrainingSession::CurrentTrainingTaskKey, 0) == CouplingTaskIndex) {
        GameObject* attach = nullptr;
        scene.ForEachObject([&](GameObject& candidate) {
            // Found by name, first match wins; if there is none, the tutorial is built without its
            // highlight.
            if (!attach && candidate.name == "AttachButton") attach = &candidate;
        });
        engine::Ref<Tutorials> tutorial(AddCouplingTutorial(scene, root, *taskPanel, attach));
        for (auto& trailer : gameplay->Trailers) trailer.Prefab = CouplingTaskTrailer(trailer.Prefab, tutorial);
    }
    // Comes last because the gameplay must find its fields, tasks and wrapped trailers in place
    // when it wakes.
    object->SetActive(true);
}
