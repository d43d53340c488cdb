/*
 * Checks how job offers are priced, generated and written to the log. The tests work through one
 * MarketManager, changing its public settings or its availableJobs list and then calling
 * GenerateJobs or DisplayJobs. The first test pins CalculateEarnings to fixed numbers, which lets
 * the generation test use that same method to check the price stored in each offer.
 */
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

#include "market/MarketManager.h"
#include "platform/engine/Random.h"
#include "support/HeadlessScene.h"

namespace {

class MarketManagerTest : public testsupport::HeadlessScene {
protected:
    // Creates the manager on first use and returns the same one afterwards, so a setting changed
    // through market() still holds at the next call in that test.
    MarketManager* market() {
        if (!manager) manager = Create("Market")->AddComponent<MarketManager>();
        return manager;
    }
    MarketManager* manager = nullptr;
};

struct EarningsCase {
    const char* type;
    float expected;
};

TEST_F(MarketManagerTest, EarningsFollowTheDeliveryTypeExactly) {
    // 100 km and 1000 kg with the defaults: 5.3 per km plus 0.1 per kg, times the type's multiplier.
    const EarningsCase cases[] = {{"Express", 945}, {"Normal", 630}, {"Fragile", 1260}, {"express", 630}, {"", 630}};
    // The base is 530 + 100 = 630; Express pays 1.5 times that and Fragile twice. The type is
    // matched by exact case, so "express" earns the Normal 630.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(market()->CalculateEarnings(100, 1000, c.type), c.expected) << c.type;
    EXPECT_FLOAT_EQ(market()->CalculateEarnings(50, 500, "Normal"), 315);
    // 5300 + 2000 = 7300, doubled for Fragile.
    EXPECT_FLOAT_EQ(market()->CalculateEarnings(1000, 20000, "Fragile"), 14600);
}

TEST_F(MarketManagerTest, GeneratedOffersStayInTheirRangesWithDistinctUuids) {
    // A fixed seed keeps the 200 offers the same from run to run.
    engine::Random::InitState(7);
    market()->GenerateJobs(200);
    ASSERT_EQ(market()->availableJobs.size(), 200u);
    // Lower-case version 4 form: the third group starts with 4 and the fourth with 8, 9, a or b.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> ids;
    for (const MarketManager::Job& job : market()->availableJobs) {
        EXPECT_NE(job.origin, job.destination);
        EXPECT_GE(job.distance, 50);
        EXPECT_LE(job.distance, 1000);
        EXPECT_GE(job.weight, 500);
        EXPECT_LE(job.weight, 20000);
        EXPECT_TRUE(std::regex_match(job.jobId, uuid)) << job.jobId;
        ids.insert(job.jobId);
        EXPECT_EQ(job.baseRate, 5);
        EXPECT_EQ(job.fuelRate, 1.5f);
        EXPECT_EQ(job.Index, 0);
        EXPECT_EQ(job.AREA_Start, JobsManagerTypes::AREAS::Arkala);
        EXPECT_EQ(job.AREA_End, JobsManagerTypes::AREAS::Arkala);
        EXPECT_FLOAT_EQ(job.totalEarnings, market()->CalculateEarnings(job.distance, job.weight, job.deliveryType));
    }
    EXPECT_EQ(ids.size(), 200u);
}

TEST_F(MarketManagerTest, ACountOfNoneOrLessEmptiesTheOffers) {
    for (int count : {0, -3}) {
        // Refilled before each count, so an empty list afterwards proves that the old offers were
        // removed.
        market()->GenerateJobs(4);
        ASSERT_EQ(market()->availableJobs.size(), 4u);
        market()->GenerateJobs(count);
        EXPECT_TRUE(market()->availableJobs.empty()) << count;
    }
}

TEST_F(MarketManagerTest, SettingsThatAllowNoOfferStopWithAnErrorInsteadOfHanging) {
    // Two entries but only one name, so no draw could ever give an origin that differs from its
    // destination.
    market()->locations = {"Chester", "Chester"};
    market()->GenerateJobs(3);
    EXPECT_TRUE(market()->availableJobs.empty());
    EXPECT_TRUE(log->ContainsSubstring("locations needs two different names"));

    // The locations are made valid again first, so the second refusal can only come from the
    // delivery types.
    market()->locations = {"Chester", "Penshaw"};
    market()->deliveryTypes.clear();
    market()->GenerateJobs(3);
    EXPECT_TRUE(market()->availableJobs.empty());
    EXPECT_TRUE(log->ContainsSubstring("deliveryTypes is empty"));
}

TEST_F(MarketManagerTest, DisplayJobsWritesOneEntryPerOffer) {
    MarketManager::Job job;
    job.jobId = "id-1";
    job.cargoType = "Furniture";
    job.origin = "Miami";
    job.destination = "Chicago";
    job.distance = 100;
    job.weight = 1000;
    job.deliveryType = "Express";
    job.totalEarnings = 945;
    market()->availableJobs = {job, job};
    log->Clear();
    market()->DisplayJobs();
    // Earnings carry two decimals, while distance and weight are printed whole.
    const std::string expected =
        "Job ID: id-1\nCargo: Furniture\nFrom: Miami to Chicago\nDistance: 100 km\nWeight: 1000 kg\nDelivery Type: "
        "Express\nEarnings: $945.00";
    EXPECT_EQ(log->Count(expected), 2);
}

}  // namespace
