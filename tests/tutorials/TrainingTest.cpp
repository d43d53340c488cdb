/*
 * Tests training from both ends: the menu screen that lists pending tasks and saves the chosen
 * one, and the driving side that sets that task up and records its finish. The two meet only in
 * the preferences, through "currentTrainingTask" and the "job" + number flags, so most tests store
 * those first and then build the component under test. The tests between them check how the tasks
 * file is parsed. Both fixtures wire their component on an inactive object and activate it last,
 * which makes it run its set-up on complete references.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "driving/ArrowDirection.h"
#include "jobs/JobsHolder.h"
#include "platform/engine/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UIFactory.h"
#include "platform/vehicle/VehicleController.h"
#include "support/ShellFixture.h"
#include "tutorials/TrainingSession.h"
#include "tutorials/TrainingSessionGameplay.h"

using Pluginss::PrefsStore;
using TutorialsSystem::TrainingFinishTrigger;
using TutorialsSystem::TrainingSession;
using TutorialsSystem::TrainingSessionGameplay;
using TutorialsSystem::TrainingSessionTasksList;

namespace {

// Task i costs 100 * i and has index i, so a price or title seen in a test tells which task it
// came from. Task 0 is the only Fridge task; the driving fixture offers just an OpenBox trailer,
// which gives one task without a match.
TrainingSessionTasksList FiveTasks() {
    TrainingSessionTasksList list;
    for (int i = 0; i < 5; ++i) {
        TrainingSessionTasksList::TrainingJobObject task;
        task.JobTitle = "Task " + std::to_string(i);
        task.JobPrice = 100 * i;
        task.DistenceKM = 12.5f;
        task.trailerType = i == 0 ? JobsManagerTypes::TrailersTypes::Fridge : JobsManagerTypes::TrailersTypes::OpenBox;
        task.index = i;
        list.TasksList.push_back(task);
    }
    return list;
}

// A stand-alone tile with the label names the menu fills in. The texts sit under "Labels", the
// path LabelOfTile() follows, so renaming a child here breaks both the tile and the lookups.
engine::Prefab Tile() {
    return engine::Prefab("Tile", [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject* {
        engine::Button* tile = engine::UIFactory::CreateButton(*parent, "Tile", "");
        engine::RectTransform* labels = engine::UIFactory::CreateRect(tile->transform(), "Labels");
        for (const char* name : {"NumberText", "TitleText", "PriceText", "DistanceText"})
            engine::UIFactory::CreateText(*labels, name, "");
        (void)scene;
        return &tile->gameObject();
    });
}

class TrainingMenuTest : public shelltest::ShellScene {
protected:
    // Builds the whole menu around the given tasks and returns the live session. Store the
    // preferences a test needs before calling this: the tiles, the progress text and the entry's
    // visibility are already settled when it returns, with no frame stepped.
    TrainingSession* Screen(TrainingSessionTasksList tasks) {
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
        entry = Create("TrainingButton");
        welcome = Create("Welcome");
        selection = Create("Selection");
        // Starts hidden, so a test can tell that the start button opened it.
        selection->SetActive(false);
        bar = engine::UIFactory::CreatePanel(canvas->transform(), "Bar");
        label = engine::UIFactory::CreateText(canvas->transform(), "Progress", "");
        start = engine::UIFactory::CreateButton(canvas->transform(), "Start", "start");
        list = engine::UIFactory::CreateRect(canvas->transform(), "List");
        engine::GameObject* go = Create("TrainingSession");
        // Kept inactive while the fields are assigned; otherwise the session could start with null
        // references.
        go->SetActive(false);
        auto* session = go->AddComponent<TrainingSession>();
        session->tasksList = std::move(tasks);
        session->MainTrainingUI = entry;
        session->welcomeUI = welcome;
        session->taskSelectionUI = selection;
        session->progressBar = bar;
        session->progressText = label;
        session->startButton = start;
        session->taskListParent = list;
        session->taskTilePrefab = Tile();
        // The listener captures the fixture and counts calls, so a test can tell one event from
        // several.
        session->OnStartTasksCompleted.AddPersistentListener([this] { ++allDoneRaised; });
        go->SetActive(true);
        return session;
    }
    // The tile number is the position in the list, not the task index, and must be below
    // childCount() because nothing here checks it.
    std::string LabelOfTile(int tile, const char* name) {
        return list->Children()[static_cast<std::size_t>(tile)]
            ->Find(std::string("Labels/") + name)
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text;
    }

    engine::GameObject *entry = nullptr, *welcome = nullptr, *selection = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* label = nullptr;
    engine::Button* start = nullptr;
    engine::RectTransform* list = nullptr;
    int allDoneRaised = 0;
};

// With tasks 0 and 2 done, the tiles at positions 0, 1 and 2 stand for tasks 1, 3 and 4 but are
// numbered 1 to 3.
TEST_F(TrainingMenuTest, PendingTasksAreNumberedTilesAndAChosenTileSavesItsTask) {
    PrefsStore::SetBool("job0", true);
    PrefsStore::SetBool("job2", true);
    TrainingSession* session = Screen(FiveTasks());

    ASSERT_EQ(list->childCount(), 3);
    const char* titles[] = {"Task 1", "Task 3", "Task 4"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(LabelOfTile(k, "NumberText"), std::to_string(k + 1));
        EXPECT_EQ(LabelOfTile(k, "TitleText"), titles[k]);
    }
    // Position 1 holds task 3, hence 100 * 3.
    EXPECT_EQ(LabelOfTile(1, "PriceText"), "300");
    EXPECT_EQ(LabelOfTile(1, "DistanceText"), "12.5 KM");
    EXPECT_EQ(label->text, "<color=\"white\">TASKS</color> 2/5");
    // Two of five tasks done: 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
    EXPECT_TRUE(entry->activeSelf());
    // The fallback passed is true, so reading false proves that the session stored the value.
    EXPECT_FALSE(PrefsStore::GetBool("first_time", true)) << "stored false when absent";

    start->Press();
    EXPECT_FALSE(welcome->activeSelf());
    EXPECT_TRUE(selection->activeSelf());

    // The second tile must save 3, its task's own index, and not its position 1 or its shown
    // number 2.
    list->Children()[1]->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(PrefsStore::GetInt("currentTrainingTask", -1), 3);
    EXPECT_TRUE(TrainingSession::TrainingDriveRequested);
    EXPECT_FALSE(session->AreAllTasksCompleted());
}

// With nothing left to choose, the start button raises the completion event and leaves the welcome
// panel open instead of moving on to the selection.
TEST_F(TrainingMenuTest, EveryTaskDoneHidesTheEntryAndTheStartButtonRaisesItsEvent) {
    for (int i = 0; i < 5; ++i) PrefsStore::SetBool("job" + std::to_string(i), true);
    Screen(FiveTasks());
    EXPECT_FALSE(entry->activeSelf());
    EXPECT_EQ(list->childCount(), 0);
    start->Press();
    EXPECT_EQ(allDoneRaised, 1);
    EXPECT_TRUE(welcome->activeSelf());
}

// Zero tasks would make the progress 0 / 0, so the bar has to come out as a plain 0 and not as the
// result of that division.
TEST_F(TrainingMenuTest, AnEmptyListCountsAsDoneWithAnEmptyBar) {
    TrainingSession* session = Screen({});
    EXPECT_TRUE(session->AreAllTasksCompleted());
    EXPECT_EQ(label->text, "<color=\"white\">TASKS</color> 0/0");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

// A job delivered in the career marks the training task of the same number as done, and finishing
// a training task writes that same kind of key. Changing the key format on one side alone would
// split the two records.
TEST_F(TrainingMenuTest, TrainingAndCareerShareTheJobKeys) {
    TrainingSessionTasksList tasks = FiveTasks();
    PrefsStore::SetBool(JobsHolder::JobKey(1), true);  // career job 1 delivered
    EXPECT_TRUE(tasks.TasksList[1].JobCompleted());
    TrainingSession::OnTaskCompleted(3);
    EXPECT_TRUE(PrefsStore::GetBool("job3"));
    // A task that was never numbered must not count as done, even when a flag exists under the key
    // "job-1".
    TrainingSessionTasksList::TrainingJobObject unnumbered;
    PrefsStore::SetBool("job-1", true);
    EXPECT_FALSE(unnumbered.JobCompleted());
}

// ---- the training tasks file ----

TEST(TrainingTasksFile, AGoodFileNumbersItsTasksByPosition) {
    // The file carries no index, so the position supplies it. The second task also shows that enum
    // fields may be given as numbers and that the lower-case "logs" is accepted as Logs.
    TrainingSessionTasksList list;
    std::string error;
    ASSERT_TRUE(TrainingSessionTasksList::Parse(
        R"({"TasksList": [{"JobTitle": "A", "JobPrice": 0, "Currency": "Money", "DistenceKM": 0.5, "trailerType": "OpenBox", "jobTypeEnum": "Grocery"},
                          {"JobTitle": "B", "JobPrice": 10, "Currency": 5, "DistenceKM": 1, "trailerType": "logs", "jobTypeEnum": 9}]})",
        "training.json", list, error))
        << error;
    ASSERT_EQ(list.TasksList.size(), 2u);
    EXPECT_EQ(list.TasksList[1].index, 1);
    EXPECT_EQ(list.TasksList[1].trailerType, JobsManagerTypes::TrailersTypes::Logs);
}

TEST(TrainingTasksFile, ABadFieldRefusesTheFileWithOneLineNamingFileTaskAndField) {
    // Valid except for the absent "jobTypeEnum": used alone it tests a missing field, and with a
    // value appended it becomes a complete task or one with an unknown value.
    const std::string good =
        R"("JobTitle": "A", "JobPrice": 0, "Currency": "Money", "DistenceKM": 0.5, "trailerType": "OpenBox")";
    // Tasks are counted from 0 in the messages. Several texts have more than one problem, such as
    // the 1.5 price in a task that also lacks its later fields, and the error names only the first
    // one met.
    struct Case {
        std::string text, error;
    } cases[] = {
        {"{", "training.json: not valid JSON at byte 2"},
        {R"({"Tasks": []})", "training.json: no \"TasksList\" list"},
        {R"({"TasksList": [{)" + good + R"(}]})", "training.json: task 0: field \"jobTypeEnum\" is missing"},
        {R"({"TasksList": [{)" + good + R"(, "jobTypeEnum": "Grocery"}, {"JobTitle": 3}]})",
         "training.json: task 1: field \"JobTitle\" must be a text"},
        {R"({"TasksList": [{"JobTitle": "A", "JobPrice": 1.5}]})",
         "training.json: task 0: field \"JobPrice\" must be a whole number"},
        {R"({"TasksList": [{)" + good + R"(, "jobTypeEnum": "Pizza"}]})",
         "training.json: task 0: field \"jobTypeEnum\" has the unknown value \"Pizza\""},
        {R"({"TasksList": [7]})", "training.json: task 0: must be an object"},
    };
    for (const Case& k : cases) {
        TrainingSessionTasksList list;
        // Two leftover tasks are put in beforehand, so the empty list at the end shows that a
        // refused file also clears what the caller had.
        list.TasksList.resize(2);
        std::string error;
        EXPECT_FALSE(TrainingSessionTasksList::Parse(k.text, "training.json", list, error)) << k.text;
        EXPECT_EQ(error, k.error);
        EXPECT_TRUE(list.TasksList.empty());
    }
}

// ---- the driving side ----

class TrainingDriveTest : public shelltest::ShellScene {
protected:
    // Lays out five start and finish points and two inactive trucks, but no gameplay component:
    // Drive() adds that once the test has stored its preferences.
    void SetUp() override {
        ShellScene::SetUp();
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
        taskUI = Create("TaskUI");
        finishUI = Create("FinishUI");
        info = engine::UIFactory::CreateText(canvas->transform(), "Info", "");
        go = engine::UIFactory::CreateButton(canvas->transform(), "Go", "go");
        menu = engine::UIFactory::CreateButton(canvas->transform(), "Menu", "menu");
        restart = engine::UIFactory::CreateButton(canvas->transform(), "Restart", "again");
        map = Create("Map")->AddComponent<engine::Minimap>();
        points = Create("Points");
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* task = Create("Task" + std::to_string(i), &points->transform());
            // Each task gets its own x, so a position identifies its task: task 3 starts at (300,
            // 0, 0) and finishes at (300, 0, 200).
            Create("Start", &task->transform())->transform().SetPosition({100.0f * i, 0, 0});
            engine::GameObject* finish = Create("Finish", &task->transform());
            finish->transform().SetPosition({100.0f * i, 0, 200});
        }
        for (int t = 0; t < 2; ++t) {
            engine::GameObject* truck = Create("Truck" + std::to_string(t));
            // The arrow is a child of its truck, so it shows only while that truck is active.
            arrows.push_back(Create("Arrow", &truck->transform())->AddComponent<ArrowDirection>());
            truck->SetActive(false);
            trucks.emplace_back(truck);
        }
    }
    // Adds a gameplay object wired to the shared scene and activates it, which sets up the saved
    // task at once. A test may call it again to imitate reloading the scene, since each call makes
    // a new object over the same trucks and points.
    TrainingSessionGameplay* Drive() {
        engine::GameObject* object = Create("Training");
        object->SetActive(false);
        auto* gameplay = object->AddComponent<TrainingSessionGameplay>();
        gameplay->tasksList = FiveTasks();
        gameplay->taskUI = taskUI;
        gameplay->taskInfoText = info;
        gameplay->startButton = go;
        gameplay->finishUI = finishUI;
        gameplay->mainMenuButton = menu;
        gameplay->restartButton = restart;
        gameplay->Trucks = trucks;
        gameplay->PointsContainer = &points->transform();
        gameplay->minimap = map;
        gameplay->TrailerSpawnBehind = 12;
        // One trailer type only: the OpenBox tasks 1 to 4 find a trailer and the Fridge task 0
        // does not.
        gameplay->Trailers = {{Marker("Trailer"), JobsManagerTypes::TrailersTypes::OpenBox}};
        // The trigger component has to be part of the prefab, because the finish test fetches it
        // from the spawned point.
        gameplay->FinishTriggerPrefab = engine::Prefab("Finish", [](engine::Scene& s, engine::Transform* parent) {
            engine::GameObject* f = s.CreateGameObject("FinishPoint", parent);
            f->AddComponent<TrainingFinishTrigger>();
            return f;
        });
        gameplay->OnAllTasksCompleted.AddPersistentListener([this] { ++allDone; });
        object->SetActive(true);
        return gameplay;
    }
    static engine::Prefab Marker(const std::string& name) {
        return engine::Prefab(
            name, [name](engine::Scene& s, engine::Transform* parent) { return s.CreateGameObject(name, parent); });
    }
    // Adds 1 for each object whose name matches exactly, so 0 proves that nothing of that name was
    // spawned.
    int CountNamed(const std::string& name) {
        int n = 0;
        engine::Engine::Get().ForEachLoadedObject([&](engine::GameObject& o) { n += o.name == name; }, true);
        return n;
    }

    engine::GameObject *taskUI = nullptr, *finishUI = nullptr, *points = nullptr;
    engine::Text* info = nullptr;
    engine::Button *go = nullptr, *menu = nullptr, *restart = nullptr;
    engine::Minimap* map = nullptr;
    std::vector<engine::Ref<engine::GameObject>> trucks;
    std::vector<ArrowDirection*> arrows;
    int allDone = 0;
};

// Task 3 and truck 1 are both different from the first entry, so a set-up that ignored the saved
// values would fail here.
TEST_F(TrainingDriveTest, TheTaskIsSetUpAtItsPointsWithTheSelectedTruckAndATrailerBehindIt) {
    PrefsStore::SetInt("currentTrainingTask", 3);
    PrefsStore::SetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 1);
    TrainingSessionGameplay* gameplay = Drive();
    EXPECT_FALSE(trucks[0]->activeSelf());
    ASSERT_TRUE(trucks[1]->activeSelf());
    EXPECT_EQ(trucks[1]->transform().position(), (engine::Vector3{300, 0, 0}));
    ASSERT_NE(gameplay->Trailer(), nullptr);
    // The start (300, 0, 0) moved up by 2 and back by the 12 set in Drive() gives (300, 2, -12).
    EXPECT_EQ(gameplay->Trailer()->position(), (engine::Vector3{300, 2, -12})) << "2 up, TrailerSpawnBehind back";
    ASSERT_NE(gameplay->FinishPoint(), nullptr);
    EXPECT_EQ(gameplay->FinishPoint()->position(), (engine::Vector3{300, 0, 200}));
    EXPECT_EQ(map->target(), &trucks[1]->transform());
    EXPECT_EQ(map->Items().size(), 2u);
    EXPECT_EQ(arrows[1]->target.get(), gameplay->FinishPoint()) << "the selected truck's arrow points at the finish";
    EXPECT_TRUE(taskUI->activeSelf());
    EXPECT_FALSE(finishUI->activeSelf());
    EXPECT_EQ(info->text, "Task 3");
    go->Press();
    EXPECT_FALSE(taskUI->activeSelf());
}

// A missing trailer must not stop the set-up: the finish point and the truck are still placed. No
// truck is saved here, so the first one is used.
TEST_F(TrainingDriveTest, NoTrailerOfTheTasksTypeLeavesTheRestOfTheSetUp) {
    PrefsStore::SetInt("currentTrainingTask", 0);  // a Fridge task; the scene has only OpenBox
    TrainingSessionGameplay* gameplay = Drive();
    EXPECT_EQ(gameplay->Trailer(), nullptr);
    EXPECT_NE(gameplay->FinishPoint(), nullptr);
    EXPECT_TRUE(trucks[0]->activeSelf());
}

TEST_F(TrainingDriveTest, AVehicleInTheFinishTriggerFinishesOnceAndTheReplayRunsTheSameTask) {
    PrefsStore::SetInt("currentTrainingTask", 2);
    TrainingSessionGameplay* gameplay = Drive();
    engine::GameObject* truck = Create("Vehicle");
    truck->AddComponent<engine::VehicleController>();
    // The collider sits on a child while the VehicleController is on the parent, so the trigger
    // has to search upwards from what it touches.
    engine::Collider* body = Create("Body", &truck->transform())->AddComponent<engine::BoxCollider>();
    engine::Collider* rock = Create("Rock")->AddComponent<engine::BoxCollider>();
    auto* trigger = gameplay->FinishPoint()->gameObject().GetComponent<TrainingFinishTrigger>();

    // The rock has no vehicle above it, so touching the trigger must not even create the key.
    trigger->OnTriggerEnter(*rock);
    EXPECT_FALSE(PrefsStore::HasKey("job2"));
    trigger->OnTriggerEnter(*body);
    EXPECT_TRUE(PrefsStore::GetBool("job2"));
    EXPECT_TRUE(finishUI->activeSelf());
    EXPECT_FALSE(taskUI->activeSelf());
    EXPECT_FALSE(gameplay->FinishPoint()->gameObject().activeSelf());
    EXPECT_FALSE(arrows[0]->gameObject().activeSelf()) << "the arrow is hidden at the finish";
    // Hidden by hand so that a second finish would give itself away by showing the panel again.
    finishUI->SetActive(false);
    trigger->OnTriggerEnter(*body);  // a second vehicle: the trigger is gone
    EXPECT_FALSE(finishUI->activeSelf());

    // The replay: the same saved task is set up again, though it now counts as done.
    restart->Press();
    // Restarting must leave the saved task number alone, as the next Drive() reads it to choose
    // what to set up.
    EXPECT_EQ(PrefsStore::GetInt("currentTrainingTask", -1), 2);
    TrainingSessionGameplay* again = Drive();
    EXPECT_EQ(again->currentTask(), 2);
    EXPECT_NE(again->FinishPoint(), nullptr);
}

// With all five flags set and no task saved there is nothing to drive: the event is raised once,
// during activation, and neither truck, trailer nor finish point appears.
TEST_F(TrainingDriveTest, EveryTaskDoneRaisesTheEventAndPlacesNothing) {
    for (int i = 0; i < 5; ++i) PrefsStore::SetBool("job" + std::to_string(i), true);
    TrainingSessionGameplay* gameplay = Drive();
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(gameplay->FinishPoint(), nullptr);
    EXPECT_FALSE(trucks[0]->activeSelf());
    EXPECT_EQ(CountNamed("Trailer"), 0);
}

TEST_F(TrainingDriveTest, ADamagedSavedTaskOrTruckDrivesTheFirstOneWithAnErrorLine) {
    // Valid values are 0 to 4 for the task and 0 to 1 for the truck, so 9 lies above its range and
    // -4 below. Each falls back to 0 on its own and leaves its own log line.
    PrefsStore::SetInt("currentTrainingTask", 9);
    PrefsStore::SetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, -4);
    TrainingSessionGameplay* gameplay = Drive();
    EXPECT_EQ(gameplay->currentTask(), 0);
    EXPECT_TRUE(trucks[0]->activeSelf());
    EXPECT_TRUE(log->ContainsSubstring("the saved task 9 is not one of the 5 tasks"));
    EXPECT_TRUE(log->ContainsSubstring("the saved truck -4 is not one of the 2 trucks"));
}

}  // namespace
