/*
 * Checks the training drives from both ends: first the table of poses against the road map and the
 * loaded task list, then the driving scene itself, loaded with a request for a training drive and
 * without one. The scene tests hand their choice over through stored preferences and one static
 * flag, so both must be set before the scene is loaded. The scene takes the flag as it starts, and
 * the objects it has built are then looked up by type.
 */
#include <gtest/gtest.h>

#include "core/PrefsStore.h"
#include "driving/ArrowDirection.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "scenes/DrivingScene.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneTraining.h"
#include "support/HeadlessScene.h"
#include "tutorials/TrainingSession.h"
#include "tutorials/TrainingSessionGameplay.h"
#include "tutorials/TrainingSessionTasksList.h"
#include "tutorials/Tutorials.h"

namespace {

TEST(TrainingPosesTest, EveryTaskStartsAndEndsOnARoadAndEveryShippedTaskHasItsPoses) {
    TutorialsSystem::TrainingSessionTasksList tasks;
    std::string error;
    ASSERT_TRUE(TutorialsSystem::TrainingSessionTasksList::Load(TutorialsSystem::TrainingSessionTasksList::ResourceName,
                                                                tasks, error))
        << error;
    const auto& poses = TrainingPoses();
    // Poses and tasks are matched by index. The table may be longer than the task list but not
    // shorter; surplus poses still pass the road checks below and skip just the distance
    // comparison.
    ASSERT_GE(poses.size(), tasks.TasksList.size());
    for (std::size_t i = 0; i < poses.size(); ++i) {
        SCOPED_TRACE(i);
        const TrainingTaskPoses& p = poses[i];
        // Within the lane either side of the centre line, so the truck stands on the road's surface.
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(p.start.position), DrivingSceneMap::RoadWidth / 4);
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(p.finish.position), DrivingSceneMap::RoadWidth / 4);
        // The trailer behind the truck stands on the road too.
        const engine::Vector3 trailer =
            p.start.position - p.start.rotation * engine::Vector3::forward() * TrainingTrailerBehind;
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(trailer), DrivingSceneMap::RoadWidth / 4);
        // Two points make the shortest possible leg. With fewer, the length summed below would
        // stay 0.
        ASSERT_GE(p.way.size(), 2u);
        for (const engine::Vector3& point : p.way)
            EXPECT_LT(DrivingSceneMap::DistanceToRoad(point), DrivingSceneMap::RoadWidth / 4);
        // A forward finish lies ahead of the start, a bay behind it, beyond the trailer.
        const float ahead =
            engine::Vector3::Dot(p.finish.position - p.start.position, p.start.rotation * engine::Vector3::forward());
        // The dot product with the start's heading gives a signed distance along it and ignores
        // sideways offset: a finish 80 units forward and 30 to the side gives 80, one 40 units
        // straight behind gives -40.
        if (p.reverseFinish) {
            EXPECT_LT(ahead, -TrainingTrailerBehind - 10);
        } else {
            EXPECT_GT(ahead, 50);
        }
        // The tile's distance is the drive's length at the game's scale, to a tenth of a km.
        float metres = 0;
        // Starts at 1 because each leg joins point k - 1 to point k; three points in a line at 0,
        // 300 and 700 add up to 700.
        for (std::size_t k = 1; k < p.way.size(); ++k) metres += engine::Vector3::Distance(p.way[k - 1], p.way[k]);
        if (i < tasks.TasksList.size()) {
            EXPECT_NEAR(tasks.TasksList[i].DistenceKM, metres / DrivingSceneMap::WorldUnitsPerKm, 0.1);
        }
    }
}

class TrainingDriveSceneTest : public testsupport::HeadlessScene {
protected:
    // Everything is written before LoadScene, since the scene reads these values while it is being
    // built and started. The frames afterwards let that happen before a test looks for objects.
    void Load(bool training, int task) {
        Pluginss::PrefsStore::SetInt("currentTrainingTask", task);
        Pluginss::PrefsStore::SetInt("currentJob", 2);  // a career job left from before
        TutorialsSystem::TrainingSession::TrainingDriveRequested = training;
        engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
        engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(3);
    }
    // The flag is static and outlives the scene, so a test that stops before the scene has taken
    // it would otherwise turn the next test's drive into a training one.
    void TearDown() override {
        TutorialsSystem::TrainingSession::TrainingDriveRequested = false;
        HeadlessScene::TearDown();
    }
};

TEST_F(TrainingDriveSceneTest, ATrainingDriveRunsTheTaskInsteadOfTheCareerJob) {
    Load(true, CouplingTaskIndex);
    EXPECT_FALSE(TutorialsSystem::TrainingSession::TrainingDriveRequested) << "taken by the scene";
    auto* gameplay = engine::FindObjectOfType<TutorialsSystem::TrainingSessionGameplay>();
    ASSERT_NE(gameplay, nullptr);
    auto* manager = engine::FindObjectOfType<JobsManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->Trailer) << "no career trailer";
    EXPECT_FALSE(manager->lastCreatedTrigger) << "no career marker";

    engine::GameObject* truck = gameplay->SelectedTruck();
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(truck->activeInHierarchy());
    const TrainingTaskPoses& pose = TrainingPoses()[CouplingTaskIndex];
    // The tolerance leaves room for what the truck moves during the frames that Load runs.
    EXPECT_LT(engine::Vector3::Distance(truck->transform().position(), pose.start.position), 0.5f);
    ASSERT_NE(gameplay->Trailer(), nullptr);
    ASSERT_NE(gameplay->FinishPoint(), nullptr);
    // The search with true also finds switched-off objects, so a missing arrow and a hidden one
    // fail on different lines. The second search, without it, must find the arrow as an active
    // object.
    auto* anyArrow = truck->GetComponentInChildren<ArrowDirection>(true);
    ASSERT_NE(anyArrow, nullptr) << "the HUD's pointer";
    EXPECT_TRUE(anyArrow->gameObject().activeSelf()) << anyArrow->gameObject().name;
    auto* arrow = truck->GetComponentInChildren<ArrowDirection>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->target.get(), gameplay->FinishPoint());
    EXPECT_GT(arrow->transform().position().y, truck->transform().position().y + 4) << "above the cab";

    // The coupling task's tutorial shows its first step once the task panel is closed.
    TutorialsSystem::Tutorials* tutorial = nullptr;
    // Inactive tutorials are searched too, because this one may not be showing yet.
    for (auto* t : engine::FindObjectsOfType<TutorialsSystem::Tutorials>(true))
        if (t->TutorialID == CouplingTutorialID) tutorial = t;
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->CurrentlyActive());
    // Closing the panel is what starts the tutorial: it is inactive before the press and active
    // right after, with no frame run in between.
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().name == "TrainingGoButton") b->Press();
    EXPECT_TRUE(tutorial->CurrentlyActive());
}

TEST_F(TrainingDriveSceneTest, WithoutARequestTheSceneRunsTheCareerJob) {
    Load(false, 0);
    // Searching inactive objects as well shows that the component is absent, not merely switched
    // off.
    EXPECT_EQ(engine::FindObjectOfType<TutorialsSystem::TrainingSessionGameplay>(true), nullptr);
    auto* manager = engine::FindObjectOfType<JobsManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->Trailer);
}

}  // namespace
