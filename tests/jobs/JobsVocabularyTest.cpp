// The job board's vocabulary: cargo to trailer, display names, the random cargo draw.
#include <gtest/gtest.h>
#include <set>

#include "jobs/JobAreaObject.h"
#include "jobs/JobsManager.h"
#include "support/HeadlessScene.h"

namespace {

using JOBS = JobsManager::JOBS;
using T = JobsManager::TrailersTypes;

// Checks the mapping row by row. The two casts at the end are numbers that name no cargo, one
// above and one below the named values; they must give a Fridge too, so the lookup needs a
// fallback.
TEST(JobsVocabularyTest, EveryCargoHasItsTrailerAndUnknownCargoGoesInAFridge) {
    const std::pair<JOBS, T> table[] = {
        {JOBS::Electronic_Components, T::OpenBox},
        {JOBS::Shoes, T::Fridge},
        {JOBS::Auto_Parts, T::OpenBox},
        {JOBS::Fast_Food, T::Fridge},
        {JOBS::Engine_Oil, T::OilTank},
        {JOBS::Oil_Tank, T::OilTank},
        {JOBS::Cargo_Container, T::Fridge},
        {JOBS::Medical_Equipments, T::Fridge},
        {JOBS::Grocery, T::OpenBox},
        {JOBS::Wood_Logs, T::Logs},
        {JOBS::Lift_Vehicle, T::VehiclesLifter},
        {static_cast<JOBS>(11), T::Fridge},
        {static_cast<JOBS>(-1), T::Fridge},
    };
    // Prints the cargo's number, so a failure tells which row is wrong.
    for (auto [job, trailer] : table) EXPECT_EQ(JobsManager::GetTrailerType(job), trailer) << static_cast<int>(job);
}

TEST(JobsVocabularyTest, NamesReadWithBlanksForUnderscores) {
    EXPECT_EQ(JobsManager::GetJobType(JOBS::Medical_Equipments), "Medical Equipments");
    EXPECT_EQ(JobsManager::GetJobType(JOBS::Electronic_Components), "Electronic Components");
    EXPECT_EQ(JobsManager::GetJobType(JOBS::Shoes), "Shoes");
    EXPECT_EQ(JobsManager::GetAreaName(JobsManager::AREAS::MillerVille), "MillerVille");
    EXPECT_EQ(engine::EnumCount<JobsManager::AREAS>(), 19);
    // The last of 19 areas counted from 0; adding or moving an area shifts this.
    EXPECT_EQ(static_cast<int>(JobsManager::AREAS::Kirkwall), 18);
}

// The area name sits on a component, which needs a scene to live in; the other tests call static
// functions and do without.
class JobAreaObjectTest : public testsupport::HeadlessScene {};

TEST_F(JobAreaObjectTest, AreaNameOfACityObject) {
    auto* area = Create("City")->AddComponent<JobAreaObject>();
    EXPECT_EQ(JobsManager::GetAreaName(*area), "Aerilon");  // the default
    area->AreaName = JobsManager::AREAS::Woodpine;
    EXPECT_EQ(JobsManager::GetAreaName(*area), "Woodpine");
}

TEST(JobsVocabularyTest, RandomCargoIsOneOfTheFirstEight) {
    std::set<JOBS> seen;
    // With even odds, the chance that 2000 draws miss one of the eight is about 1 in 10^115, so
    // the test does not fail by bad luck.
    for (int i = 0; i < 2000; ++i) {
        JOBS job = JobsManager::GetRandomJob();
        ASSERT_GE(static_cast<int>(job), 0);
        ASSERT_LE(static_cast<int>(job), 7);
        seen.insert(job);
    }
    // All draws lie within 0 to 7, so eight different values mean that each one came up.
    EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
