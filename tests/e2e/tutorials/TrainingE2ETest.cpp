// Training and the menu tour end to end: the real haulway executable, headless, with the autopilot
// choosing each shipped training task on the menu's training screen and driving it on the real
// truck physics (backing up and coupling where the task has a trailer to take), and taking the
// menu tour; then the save directory read back the way the sqlite3 tool reads it.
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/MenuTutorials.h"
#include "support/RunGame.h"
#include "tutorials/TrainingSessionTasksList.h"
#include "tutorials/Tutorials.h"

namespace {

using testsupport::ReadPref;
using testsupport::RunGame;
using testsupport::TempDir;

// Sets the range of task runs below and is compared with the loaded task list, so a task added to
// the list without a run here fails a test.
constexpr int kShippedTasks = 5;

// The "Job" parameter of every task-completed event in the save directory's analytics log.
std::vector<std::string> MiniTasksOf(const std::string& saveDir) {
    // A log that cannot be opened gives an empty list, which the caller's comparison then reports.
    std::vector<std::string> tasks;
    std::ifstream in(saveDir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // The false argument makes a malformed line come back as a discarded value instead of
        // throwing, so such a line is skipped.
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("event", "") == "Mini_Task_Com_v_ii")
            tasks.push_back(event["params"].value("Job", "?"));
    }
    return tasks;
}

// The parameter is the index of the training task, counted from 0.
class TrainingE2ETest : public ::testing::TestWithParam<int> {};

TEST_P(TrainingE2ETest, AutopilotChoosesAndFinishesTheTask) {
    const int task = GetParam();
    // Each run gets its own save directory, so the values read below can only come from this task.
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "training:" + std::to_string(task)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("training task " + std::to_string(task) + " finished and saved"), std::string::npos);
    EXPECT_EQ(run.output.find("skipping it"), std::string::npos) << "every tutorial step had its control";
    const auto done = ReadPref(dir.path, "job" + std::to_string(task));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->value, "true");
    const auto current = ReadPref(dir.path, "currentTrainingTask");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->value, std::to_string(task));
    // Compares the whole list, so a second completion event fails as surely as a missing one.
    EXPECT_EQ(MiniTasksOf(dir.path), std::vector<std::string>{"TASK_" + std::to_string(task)});
    EXPECT_FALSE(ReadPref(dir.path, "currentJob")) << "training is no career job";
}

// The end of Range is exclusive: tasks 0 to 4.
INSTANTIATE_TEST_SUITE_P(EveryTask, TrainingE2ETest, ::testing::Range(0, kShippedTasks));

TEST(TrainingE2EListTest, EveryShippedTaskHasItsRun) {
    TutorialsSystem::TrainingSessionTasksList tasks;
    std::string error;
    // Stops here if loading fails, since the size of an unloaded list would say nothing.
    ASSERT_TRUE(TutorialsSystem::TrainingSessionTasksList::Load(TutorialsSystem::TrainingSessionTasksList::ResourceName,
                                                                tasks, error))
        << error;
    EXPECT_EQ(tasks.TasksList.size(), static_cast<std::size_t>(kShippedTasks))
        << "keep kShippedTasks in step with assets/training.json";
}

TEST(TrainingE2ECouplingTest, TheCouplingTaskTeachesTheStepAndSavesTheTutorialDone) {
    TempDir dir;
    ASSERT_EQ(RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "training:1"}).exitCode, 0);
    // KeysFor builds the preference key from the tutorial's name and number, so both must match
    // what the game used when it saved.
    const auto done = ReadPref(dir.path, TutorialsSystem::Tutorials::KeysFor("Coupling Tutorial", 1302).completed);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->value, "true");
}

TEST(TutorialE2ETest, TheMenuTourIsCompletedOnceAndNotShownAgain) {
    // Both runs share this directory: the second one has to find the completion that the first one
    // saved.
    TempDir dir;
    const auto first = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "tutorial:menu"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("pressed DeliveredTab"), std::string::npos);
    EXPECT_NE(first.output.find("pressed SettingsTab"), std::string::npos);
    const auto keys = TutorialsSystem::Tutorials::KeysFor(MenuTutorialName, MenuTutorialID);
    const auto completed = ReadPref(dir.path, keys.completed);
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->value, "true");
    // Completed and shown are saved under separate keys, so each is checked on its own.
    const auto shown = ReadPref(dir.path, keys.messageShown);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->value, "true");

    // The same plan still exits 0 the second time; the difference is in the output, which reports
    // that the menu shows none of the tour.
    const auto second = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "tutorial:menu"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("the menu shows none of it"), std::string::npos);
}

TEST(TrainingE2EPlanTest, APlanThatCannotBePlayedExitsTwo) {
    TempDir dir;
    // Covers a missing number, text in place of one, indices on either side of the valid 0 to 4,
    // and tour names that are unknown or empty. All must end with exit code 2, not with a failed
    // run.
    for (const char* plan : {"training:", "training:x", "training:-1", "training:99", "tutorial:garage", "tutorial:"}) {
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan});
        EXPECT_EQ(run.exitCode, 2) << plan << "\n" << run.output;
    }
}

}  // namespace
