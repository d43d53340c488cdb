// The career list as shipped (assets/jobs.json) against the driving map: distances are road
// lengths over 250, every trailer type is used, and each job's poses fit the roads, the trailers
// and the cities.
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "jobs/JobsFile.h"
#include "jobs/JobsManager.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneTemplates.h"

namespace {

using engine::Vector3;

class JobsContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(JobsFile::Load(JobsFile::ResourceName, jobs, error)) << error;
    }
    static JobsManager::AREAS Area(const std::string& name) {
        JobsManager::AREAS area{};
        EXPECT_TRUE(engine::TryParseEnum(name, true, area)) << name;
        return area;
    }
    static float Heading(engine::Quaternion q) {
        Vector3 f = q.normalized() * Vector3::forward();
        return std::atan2(f.x, f.z);
    }
    std::vector<JobObject> jobs;
};

TEST_F(JobsContentTest, ListCoversEveryTrailerTypeAndPaysInMoney) {
    EXPECT_GE(jobs.size(), 15u);
    std::set<JobsManager::TrailersTypes> types;
    for (const JobObject& j : jobs) {
        types.insert(j.trailerType);
        EXPECT_EQ(j.Currency, Pluginss::Assets::Money) << j.JobTitle;
        EXPECT_GT(j.JobPrice, 0) << j.JobTitle;
        EXPECT_NE(j.StartPointName, j.EndPointName) << j.JobTitle;
        EXPECT_FALSE(j.JobCompleted) << j.JobTitle;
        EXPECT_EQ(j.JobType, JobsManager::GetJobType(j.jobTypeEnum)) << j.JobTitle;
    }
    EXPECT_EQ(types.size(), static_cast<std::size_t>(engine::EnumCount<JobsManager::TrailersTypes>()));

    // The job the delivery rules are told with: 12.5 km for 500.
    ASSERT_GT(jobs.size(), 3u);
    EXPECT_FLOAT_EQ(jobs[3].DistenceKM, 12.5f);
    EXPECT_EQ(jobs[3].JobPrice, 500);
}

// What a player reads: a title in words, a distance to a tenth of a kilometre.
TEST_F(JobsContentTest, DistanceIsTheRoadLengthOver250ToATenthAndTitlesReadAsWords) {
    std::set<std::string> titles;
    for (const JobObject& j : jobs) {
        const auto route = DrivingSceneMap::ShortestRoute(Area(j.StartPointName), Area(j.EndPointName));
        ASSERT_TRUE(route.found) << j.JobTitle;
        EXPECT_NEAR(j.DistenceKM, route.length / DrivingSceneMap::WorldUnitsPerKm, 0.05 + 1e-4) << j.JobTitle;
        EXPECT_NEAR(j.DistenceKM * 10, std::round(j.DistenceKM * 10), 1e-4) << j.JobTitle;
        EXPECT_EQ(j.JobTitle.find('_'), std::string::npos) << j.JobTitle;
        EXPECT_TRUE(titles.insert(j.JobTitle).second) << "two jobs named " << j.JobTitle;
    }
}

TEST_F(JobsContentTest, TruckStandsAFewMetresAheadOfItsTrailerOnTheRoadOutOfTown) {
    for (const JobObject& j : jobs) {
        SCOPED_TRACE(j.JobTitle);
        const float heading = Heading(j.TrailerRotationStart);
        EXPECT_NEAR(Heading(j.TruckRotationStart), heading, 1e-3f);
        // Fifth wheel to kingpin, along the trailer's heading: straight ahead, a few metres.
        const engine::Quaternion truckRotation = j.TruckRotationStart.normalized();
        const engine::Quaternion trailerRotation = j.TrailerRotationStart.normalized();
        const Vector3 fifthWheel = j.StartPoint + truckRotation * DrivingSceneTemplates::TruckFifthWheel;
        const Vector3 kingpin = j.TrailerPointStart + trailerRotation * DrivingSceneTemplates::TrailerKingpin;
        const Vector3 gap = fifthWheel - kingpin;
        const Vector3 forward = trailerRotation * Vector3::forward();
        EXPECT_GT(Vector3::Dot(gap, forward), 2.0f);
        EXPECT_LT(Vector3::Dot(gap, forward), 5.0f);
        EXPECT_LT((gap - forward * Vector3::Dot(gap, forward)).magnitude(), 0.05f);
        // Both on the road, in the start city, facing along the road towards the destination.
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(j.TrailerPointStart), 0.5f);
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(j.StartPoint), 0.5f);
        EXPECT_LT(Vector3::Distance(j.TrailerPointStart, DrivingSceneMap::CityPosition(Area(j.StartPointName))),
                  150.0f);
        const auto route = DrivingSceneMap::ShortestRoute(Area(j.StartPointName), Area(j.EndPointName));
        const Vector3 firstLeg = route.points[1] - route.points[0];
        EXPECT_NEAR(std::atan2(firstLeg.x, firstLeg.z), heading, 1e-3f);
    }
}

TEST_F(JobsContentTest, DropOffIsOnTheRoadIntoTheDestination) {
    for (const JobObject& j : jobs) {
        SCOPED_TRACE(j.JobTitle);
        const Vector3 city = DrivingSceneMap::CityPosition(Area(j.EndPointName));
        EXPECT_LT(Vector3::Distance(j.TrailerPointEnd, city), 100.0f);
        EXPECT_LT(DrivingSceneMap::DistanceToRoad(j.TrailerPointEnd), 0.5f);
        EXPECT_EQ(j.EndPoint, j.TrailerPointEnd);  // the finish icon marks the drop-off
        // No other city is nearer than the destination.
        for (const auto& other : DrivingSceneMap::Cities()) {
            if (other.area != Area(j.EndPointName)) {
                EXPECT_GT(Vector3::Distance(j.TrailerPointEnd, other.position), 1000.0f);
            }
        }
    }
}

TEST(DrivingSceneMapTest, RoadsJoinEveryCityAndTheStraightRunIsExact) {
    for (const auto& from : DrivingSceneMap::Cities())
        for (const auto& to : DrivingSceneMap::Cities()) {
            const auto route = DrivingSceneMap::ShortestRoute(from.area, to.area);
            ASSERT_TRUE(route.found);
            EXPECT_EQ(route.cities.front(), from.area);
            EXPECT_EQ(route.cities.back(), to.area);
            EXPECT_EQ(route.points.front(), from.position);
            EXPECT_EQ(route.points.back(), to.position);
        }
    const auto straight = DrivingSceneMap::ShortestRoute(JobsManager::AREAS::Tardide, JobsManager::AREAS::Erstonia);
    EXPECT_DOUBLE_EQ(straight.length, 3125.0);
    // Two roads: Nearon to Arkala runs through Aerilon (or Bradford), never straight across.
    const auto twoLegs = DrivingSceneMap::ShortestRoute(JobsManager::AREAS::Nearon, JobsManager::AREAS::Arkala);
    EXPECT_EQ(twoLegs.cities.size(), 3u);
    EXPECT_GT(twoLegs.length, Vector3::Distance(DrivingSceneMap::CityPosition(JobsManager::AREAS::Nearon),
                                                DrivingSceneMap::CityPosition(JobsManager::AREAS::Arkala)));
}

}  // namespace
