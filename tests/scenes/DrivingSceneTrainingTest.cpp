#include <gtest/gtest.h>

#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneTraining.h"
#include "tutorials/TrainingSessionTasksList.h"

namespace {

TEST(TrainingPosesTest, EveryTaskStartsAndEndsOnARoadAndEveryShippedTaskHasItsPoses) {
    TutorialsSystem::TrainingSessionTasksList tasks;
    std::string error;
    ASSERT_TRUE(TutorialsSystem::TrainingSessionTasksList::Load(TutorialsSystem::TrainingSessionTasksList::ResourceName, tasks, error)) << error;
    const auto& poses = TrainingPoses();
    ASSERT_GE(poses.size(), tasks.TasksList.size());
    for (std::size_t i = 0; i < poses.size(); ++i) {
        SCOPED_TRACE(i);
        const TrainingTaskPoses& p = poses[i];
        // Within the lane either side of the centre line, so the truck stands on the road's surface.
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(p.start.position), DrivingSceneMap::RoadWidth / 4);
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(p.finish.position), DrivingSceneMap::RoadWidth / 4);
        // The trailer behind the truck stands on the road too.
        const engine::Vector3 trailer = p.start.position - p.start.rotation * engine::Vector3::forward() * TrainingTrailerBehind;
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(trailer), DrivingSceneMap::RoadWidth / 4);
        ASSERT_GE(p.way.size(), 2u);
        for (const engine::Vector3& point : p.way) EXPECT_LT(DrivingSceneMap::DistanceToRoad(point), DrivingSceneMap::RoadWidth / 4);
        // A forward finish lies ahead of the start, a bay behind it, beyond the trailer.
        const float ahead = engine::Vector3::Dot(p.finish.position - p.start.position, p.start.rotation * engine::Vector3::forward());
        if (p.reverseFinish) EXPECT_LT(ahead, -TrainingTrailerBehind - 10);
        else EXPECT_GT(ahead, 50);
        // The tile's distance is the drive's length at the game's scale, to a tenth of a km.
        float metres = 0;
        for (std::size_t k = 1; k < p.way.size(); ++k) metres += engine::Vector3::Distance(p.way[k - 1], p.way[k]);
        if (i < tasks.TasksList.size()) EXPECT_NEAR(tasks.TasksList[i].DistenceKM, metres / DrivingSceneMap::WorldUnitsPerKm, 0.1);
    }
}

}  // namespace
