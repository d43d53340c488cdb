// The missions: start-up (names, drop-offs far enough, summaries, a pick-up left out), the
// waits, the run from notification to delivery with its saved index and pay, the saved index's
// odd values, coins for hits, and a description text that is missing or short.
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "core/AssetsManagers.h"
#include "core/PrefKeys.h"
#include "core/PrefsStore.h"
#include "driving/DirectionalArrow.h"
#include "missions/MissionsManager.h"
#include "missions/TrucksManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessScene.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Pluginss::PrefKeys;
using Pluginss::PrefsStore;
using J = MissionsTypes::JOBS;
using A = MissionsTypes::AREAS;
using State = MissionsManager::State;

// The wallet's coins, where missions pay.
int Coins() { return Pluginss::AssetsManagers::Get(Pluginss::Assets::Coins, 0); }

// Build puts the scene together but does not start the manager, so a test can still change fields
// such as RewardPerKm or MissionsTextSet before it calls StartMissionsManager. After Engine::Reset
// a test has to call Build again, which points the members below at the new objects.
class MissionsTest : public testsupport::HeadlessScene {
protected:
    // Pick-ups near the origin; City12 far from all of them, City3 near all of them.
    void Build(std::vector<J> cargo, std::vector<Vector3> pickups, std::vector<std::pair<A, Vector3>> ends) {
        GameObject* go = Create("Missions");
        manager = go->AddComponent<MissionsManager>();
        jobPoints = Create("JobPoints");
        startPoints = Create("StartPoints");
        endPoints = Create("EndPoints");
        // Index i ties the parts together: cargo[i], pickups[i], the i-th child of JobPoints, the
        // i-th child of StartPoints and missions[i] belong to one mission. pickups is indexed
        // without a check, so it must hold at least as many entries as cargo.
        for (std::size_t i = 0; i < cargo.size(); ++i) {
            GameObject* job = Create("JobPoint", &jobPoints->transform());
            job->transform().SetPosition(pickups[i] + Vector3{0, 0, -100});
            // Job points start inactive, so a test that later finds one active knows the manager
            // switched it on.
            job->SetActive(false);
            Create("StartPoint", &startPoints->transform())->transform().SetPosition(pickups[i]);
            Mission m;
            m.JobType = cargo[i];
            // The rewards differ by mission (100, 110, 120), so pay taken from the wrong mission
            // shows up in the sums.
            m.Reward = 100 + 10 * static_cast<int>(i);
            // Only the cargo and the reward are set here. The ID, the summary, the description and
            // the points are filled in by StartMissionsManager.
            manager->missions.push_back(std::move(m));
        }
        for (const auto& [area, at] : ends) {
            GameObject* end = Create("End", &endPoints->transform());
            end->transform().SetPosition(at);
            end->AddComponent<MissionEndPoint>()->AreaName = area;
        }
        manager->MissionJobPoints = engine::Ref<engine::Transform>(&jobPoints->transform());
        manager->MissionStartPoints = engine::Ref<engine::Transform>(&startPoints->transform());
        manager->MissionEndPoints = engine::Ref<engine::Transform>(&endPoints->transform());
        // The second line ends in a carriage return and a newline, the others in a newline alone,
        // so start-up has to cope with both endings in one text.
        manager->MissionsText = "First line.\nSecond line.\r\nThird line.\n";
        // With this flag set the manager takes its descriptions from MissionsText. The test of
        // missing descriptions clears it to send the manager to the assets directory instead.
        manager->MissionsTextSet = true;
        manager->ParticalsPrefab = engine::Prefab(
            "Effect", [](engine::Scene& s, engine::Transform* parent) { return s.CreateGameObject("Effect", parent); });
        // Every pop-up is created closed, so activeSelf() being true later means that the manager
        // opened it.
        auto popup = [&](const char* name) {
            GameObject* p = Create(name);
            p->SetActive(false);
            return engine::Ref<GameObject>(p);
        };
        manager->newMissionNotification = popup("Notification");
        manager->MissionsDetailsPopup = popup("Details");
        manager->MissionsCompletePopup = popup("Complete");
        manager->MissionCompleteWithoutTrailler = popup("NoTrailer");
        manager->MissionDetailsText = engine::Ref<engine::Text>(Create("DetailsText")->AddComponent<engine::Text>());
        manager->EarningsText = engine::Ref<engine::Text>(Create("EarningsText")->AddComponent<engine::Text>());
        arrow = Create("Arrow")->AddComponent<DirectionalArrow>();
        trucks = Create("Trucks")->AddComponent<TrucksManager>();
        // Eight blank themes cover GetSkin's results 0 to 7. With four themes, for example,
        // Fast_Food's skin 4 would fall back to 0 and the AppliedSkin check in the delivery test
        // would fail.
        trucks->truckThemes.resize(8);
        trucks->TrailerPrefab = engine::Prefab("Trailer", [](engine::Scene& s, engine::Transform* parent) {
            return s.CreateGameObject("Trailer", parent);
        });
        manager->trucksManager = engine::Ref<TrucksManager>(trucks);
    }
    void BuildThree() {
        // City3 lies about 200, 206 and 224 units from the three pick-ups, all under the 500
        // minimum, while City12 is about 2000 from each. Every mission therefore has one possible
        // drop-off, and the random draw cannot change what the tests expect.
        Build({J::Fast_Food, J::Shoes, J::Grocery}, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}},
              {{A::City3, {0, 0, 200}}, {A::City12, {0, 0, 2000}}});
    }
    // The notification pop-up is the outward sign of an offer, so the tests watch it rather than
    // the manager's timers.
    bool Notified() const { return manager->newMissionNotification->activeSelf(); }
    // Seconds until the notification shows, stepping frame by frame (NaN if not within `limit`).
    float SecondsToNotification(float limit) {
        const float start = engine::Time::time();
        // The bound assumes 60 frames a second and adds two spare frames: a limit of 16 gives 962
        // frames. A notification that is already open when the call begins ends the loop after the
        // first frame.
        for (int i = 0; i < static_cast<int>(limit * 60) + 2; ++i) {
            Frames(1);
            // The time is read after the frame that opened the pop-up, so the result can exceed
            // the true wait by up to one frame. Callers allow for that with kStep.
            if (Notified()) return engine::Time::time() - start;
        }
        // NaN fails every ordered comparison, so a caller that passes the result straight to
        // EXPECT_NEAR fails on a timeout as well, without an isnan check of its own.
        return std::numeric_limits<float>::quiet_NaN();
    }
    // From the notification to a coupled haul of the offered mission.
    void RunToHaul() {
        // The ASSERT macros return without a value, which is why this helper is void. A failure
        // here leaves only the helper, and the calling test carries on.
        ASSERT_FALSE(std::isnan(SecondsToNotification(16)));
        // The order matters: the offer is followed, the job point reached, the mission accepted,
        // and only then does coupling start the haul. Coupled before LetsGo, the trailer would
        // leave the state short of Hauling.
        manager->StartFollow();
        manager->OnArrivedToPoint();
        manager->LetsGo();
        manager->OnTraillerAttached();
        ASSERT_EQ(manager->state(), State::Hauling);
    }

    // These pointers own nothing. Build assigns them afresh, so values read before an
    // Engine::Reset must not be used after it.
    MissionsManager* manager = nullptr;
    DirectionalArrow* arrow = nullptr;
    TrucksManager* trucks = nullptr;
    GameObject *jobPoints = nullptr, *startPoints = nullptr, *endPoints = nullptr;
};

TEST_F(MissionsTest, StartUpNamesTheMissionsPicksFarDropOffsAndBuildsSummaries) {
    BuildThree();
    manager->StartMissionsManager();
    ASSERT_EQ(manager->missions.size(), 3u);
    const char* summaries[] = {"Pickup Fast Food and deliver to City12", "Pickup Shoes and deliver to City12",
                               "Pickup Grocery and deliver to City12"};
    const char* descriptions[] = {"First line.", "Second line.", "Third line."};  // no carriage return shown
    // The index runs over missions, scene children and expected texts alike. That works because no
    // mission is left out here, so list positions and child positions agree.
    for (std::size_t i = 0; i < 3; ++i) {
        const Mission& m = manager->missions[i];
        EXPECT_EQ(m.ID, "M" + std::to_string(i));
        EXPECT_EQ(m.job, summaries[i]);
        EXPECT_EQ(m.jobDescription, descriptions[i]);
        EXPECT_EQ(m.JobPoint.get(), jobPoints->transform().GetChild(static_cast<int>(i)));
        EXPECT_EQ(m.StartPoint.get(), startPoints->transform().GetChild(static_cast<int>(i)));
        // Build sets no TrailerSpawnPoint, so this shows the start point standing in for it.
        EXPECT_EQ(m.TrailerSpawnPoint.get(), m.StartPoint.get());
        EXPECT_GT(Vector3::Distance(m.EndPoint->position(), m.StartPoint->position()), 500.0f);
    }
    EXPECT_EQ(manager->missions[0].Reward, 100);  // no distance pay unless the scene asks for it
}

// The drop-offs sit around the limit. From the pick-up at the origin City1 is 499 away and too
// near, City2 is 501 away and allowed, and City3 at (400, 0, 300) is exactly 500 away and must not
// be drawn, because the distance has to be greater than the minimum.
TEST_F(MissionsTest, EveryDrawnDropOffIsFartherThanTheMinimum) {
    // One draw could hit a valid point by luck, so the choice is repeated with six fixed seeds. A
    // failing seed is printed and can be run again with the same draws.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        engine::Random::InitState(seed);
        // Each round starts from an empty engine; otherwise the objects of the previous round
        // would still be there next to the new ones.
        engine::Engine::Get().Reset();
        Build({J::Fast_Food, J::Shoes, J::Grocery}, {{0, 0, 0}, {400, 0, 0}, {800, 0, 0}},
              {{A::City1, {0, 0, 499}},
               {A::City2, {0, 0, 501}},
               {A::City3, {400, 0, 300}},
               {A::City4, {3000, 0, 0}},
               {A::City5, {-900, 0, 0}}});
        manager->StartMissionsManager();
        ASSERT_EQ(manager->missions.size(), 3u);
        for (const Mission& m : manager->missions)
            EXPECT_GT(Vector3::Distance(m.EndPoint->position(), m.StartPoint->position()), 500.0f)
                << "seed " << seed << " " << m.job;
    }
}

TEST_F(MissionsTest, APickUpWithoutAFarEnoughDropOffIsLeftOut) {
    // The first pick-up is 200 from the only drop-off and is dropped. The second, at z = 1000, is
    // 800 away and stays.
    Build({J::Shoes, J::Grocery}, {{0, 0, 0}, {0, 0, 1000}}, {{A::City3, {0, 0, 200}}});
    // Distance pay is added during start-up, so the rate must be set before StartMissionsManager
    // runs.
    manager->RewardPerKm = 40;
    manager->StartMissionsManager();
    ASSERT_EQ(manager->missions.size(), 1u);
    const Mission& m = manager->missions[0];
    // IDs count the missions that remain, so the second cargo becomes M0. Its description line and
    // its job point still go by the original index 1.
    EXPECT_EQ(m.ID, "M0");
    EXPECT_EQ(m.job, "Pickup Grocery and deliver to City3");
    EXPECT_EQ(m.jobDescription, "Second line.");  // its own line, not the left-out mission's
    EXPECT_EQ(m.JobPoint.get(), jobPoints->transform().GetChild(1));
    EXPECT_EQ(m.Reward, 110 + 128);  // 800 units = 3.2 km at 40 a kilometre
    EXPECT_TRUE(
        log->ContainsSubstring("mission 0 has no drop-off point farther than 500 from its pick-up; it is left out"));
    // A single remaining mission is enough for the manager to begin waiting for its first offer.
    EXPECT_EQ(manager->state(), State::Waiting);
}

TEST_F(MissionsTest, FirstNotificationComesWithinThreeToFifteenSecondsAndAReminderAfterTwenty) {
    std::vector<float> waits;
    for (std::uint32_t seed : {11u, 12u, 13u, 14u, 15u}) {
        engine::Random::InitState(seed);
        engine::Engine::Get().Reset();
        BuildThree();
        manager->StartMissionsManager();
        const float wait = SecondsToNotification(16);
        ASSERT_FALSE(std::isnan(wait)) << "seed " << seed;
        EXPECT_GE(wait, 3.0f);
        // The upper bound gets one extra frame because the pop-up is only noticed once a frame has
        // ended.
        EXPECT_LE(wait, 15.0f + kStep);
        waits.push_back(wait);
    }
    // If the shortest and the longest wait were equal, the wait would be a constant. The check
    // shows that it depends on the seed.
    EXPECT_NE(*std::min_element(waits.begin(), waits.end()), *std::max_element(waits.begin(), waits.end()));

    // This goes on with the scene of the last seed, whose notification is still open.
    manager->RemindMeLater();
    EXPECT_FALSE(Notified());
    const float reminder = SecondsToNotification(21);
    EXPECT_NEAR(reminder, 20.0f, 2 * kStep);

    // Abandoning the way to the job point brings it back after 20 s too.
    manager->StartFollow();
    // The 20 seconds count from this call, and the arrow lets go of the job point at once.
    manager->StopFollow();
    EXPECT_FALSE(arrow->IsFollowing());
    EXPECT_NEAR(SecondsToNotification(21), 20.0f, 2 * kStep);
}

TEST_F(MissionsTest, AnEarlierWaitDoesNotOfferAMissionOverTheOneUnderway) {
    BuildThree();
    manager->StartMissionsManager();
    // Start-up has already begun one wait, and this call adds another without waiting for the
    // first to end.
    manager->ProceedToNext();  // two waits pending
    ASSERT_FALSE(std::isnan(SecondsToNotification(16)));
    manager->StartFollow();
    // Sixteen seconds outlast the longest first wait of 15, so the second wait has run out by now.
    // It must find a mission underway and show nothing.
    Step(16);
    EXPECT_FALSE(Notified());
    EXPECT_EQ(manager->state(), State::HeadingToJobPoint);
}

// The whole path is walked with one mission, checking at each stage where the arrow points, where
// the effect hangs and which pop-up is open. The steps build on each other, so a new step inserted
// in the middle changes what the later sums should be.
TEST_F(MissionsTest, AMissionRunsFromTheNotificationToTheDelivery) {
    BuildThree();
    manager->StartMissionsManager();
    ASSERT_FALSE(std::isnan(SecondsToNotification(16)));
    manager->StartFollow();
    // The reference stays valid because the list is not resized after start-up. It is used to the
    // end of the delivery.
    const Mission& m = manager->missions[0];
    // Following the offer does three things at the job point: it is switched on, becomes the
    // arrow's target and gets the effect as a child.
    EXPECT_TRUE(m.JobPoint->gameObject().activeSelf());
    EXPECT_EQ(arrow->Target(), m.JobPoint.get());
    ASSERT_TRUE(manager->Particals());
    EXPECT_EQ(manager->Particals()->transform().parent(), m.JobPoint.get());
    EXPECT_EQ(manager->MissionDetailsText->text, m.job + "\nFirst line.");

    manager->OnArrivedToPoint();
    EXPECT_TRUE(manager->MissionsDetailsPopup->activeSelf());
    EXPECT_FALSE(arrow->IsFollowing());  // arrived: nothing to point at until accepted
    manager->LetsGo();
    EXPECT_TRUE(m.MissionAlive());
    ASSERT_TRUE(trucks->LastTrailer());
    // The trailer is spawned by accepting, not by arriving, and it appears at the pick-up in the
    // livery of the cargo.
    EXPECT_EQ(trucks->LastTrailer()->transform().position(), m.StartPoint->position());
    EXPECT_EQ(trucks->AppliedSkin(), TrucksManager::GetSkin(J::Fast_Food));
    EXPECT_EQ(arrow->Target(), m.StartPoint.get());

    manager->OnTraillerAttached();
    EXPECT_TRUE(manager->missionInProgress());
    // Coupling moves both the arrow and the effect from the pick-up to the drop-off.
    EXPECT_EQ(arrow->Target(), m.EndPoint.get());
    ASSERT_TRUE(manager->Particals());
    EXPECT_EQ(manager->Particals()->transform().parent(), m.EndPoint.get());
    EXPECT_EQ(manager->EarningsText->text, "0");

    // Coupling again during the haul does not start it over: the earnings stay.
    manager->CollectPointsOfBreakable(2.5f);
    manager->OnTraillerDetached();
    manager->OnTraillerAttached();
    // A pressure of 2.5 rounds to 2, which pays 20 coins. Had the second coupling restarted the
    // haul, the earnings would be back at 0.
    EXPECT_EQ(manager->Earnings(), 20);
    EXPECT_EQ(manager->EarningsText->text, "20");

    // At the drop-off without the trailer: the pop-up, the haul goes on, nothing saved.
    manager->OnTraillerDetached();
    manager->OnArrivedToPoint();
    EXPECT_TRUE(manager->MissionCompleteWithoutTrailler->activeSelf());
    EXPECT_TRUE(manager->missionInProgress());
    EXPECT_FALSE(PrefsStore::HasKey(PrefKeys::CURRENT_MISSION_KEY));
    // Coins for hits reach the wallet at the moment of the hit, so the 20 are there although
    // nothing has been delivered.
    EXPECT_EQ(Coins(), 20);

    manager->OnTraillerAttached();
    // Coupling the trailer again closes the reminder pop-up, and the next arrival can then
    // complete the mission.
    EXPECT_FALSE(manager->MissionCompleteWithoutTrailler->activeSelf());
    manager->OnArrivedToPoint();
    manager->OnArrivedToPoint();  // a second collider of the truck entering the same gate
    EXPECT_EQ(manager->state(), State::Completed);
    EXPECT_FALSE(m.MissionAlive());
    EXPECT_TRUE(manager->MissionsCompletePopup->activeSelf());
    EXPECT_FALSE(manager->MissionsDetailsPopup->activeSelf());
    // The index of the next mission is saved: 0 becomes 1. If the second arrival had counted as
    // another delivery, this would be 2 and the reward below would be paid twice.
    EXPECT_EQ(PrefsStore::GetInt(PrefKeys::CURRENT_MISSION_KEY, 0), 1);
    EXPECT_EQ(Coins(), 20 + m.Reward);
    // One frame passes before the effect is looked for, so a removal that waits for the end of the
    // frame has taken place.
    Frames(1);
    EXPECT_FALSE(manager->Particals());

    // The next offer is the next mission.
    manager->ProceedToNext();
    // ProceedToNext closes the completion pop-up and begins the wait for the next offer.
    EXPECT_FALSE(manager->MissionsCompletePopup->activeSelf());
    ASSERT_FALSE(std::isnan(SecondsToNotification(16)));
    manager->StartFollow();
    EXPECT_EQ(manager->currentMission(), 1);
    EXPECT_EQ(arrow->Target(), manager->missions[1].JobPoint.get());
    // The finished mission's job point is inactive again, so only the new one can be driven to.
    EXPECT_FALSE(manager->missions[0].JobPoint->gameObject().activeSelf());
}

TEST_F(MissionsTest, ATrailerCoupledBeforeAcceptingStartsNoHaul) {
    BuildThree();
    manager->StartMissionsManager();
    // The mission is still waiting to be offered. The coupling is remembered in TrailerAttached
    // but does not move the state to Hauling.
    manager->OnTraillerAttached();
    EXPECT_FALSE(manager->missionInProgress());
    EXPECT_TRUE(manager->TrailerAttached);
}

// The saved index as stored → the mission offered, what is saved after delivering it, and
// whether the odd value is logged.
struct SavedCase {
    // This becomes part of the test's name, and GoogleTest accepts only letters, digits and
    // underscores there.
    const char* name;
    // Writes the preference under test; an empty function leaves the key absent.
    std::function<void()> store;
    int offered;
    // The stored number keeps growing and is not brought back into the list, so it may be larger
    // than the number of missions.
    int savedAfter;
    bool logged;
};

class SavedIndexTest : public MissionsTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedIndexTest, TheOfferStaysInsideTheList) {
    const SavedCase& c = GetParam();
    // The value is stored before the manager exists, as it would be when a saved game is opened.
    c.store();
    BuildThree();
    manager->StartMissionsManager();
    RunToHaul();
    EXPECT_EQ(manager->currentMission(), c.offered);
    EXPECT_EQ(arrow->Target(), manager->missions[static_cast<std::size_t>(c.offered)].EndPoint.get());
    manager->OnArrivedToPoint();
    // The default -99 matches no expected value, so a delivery that saved nothing fails here
    // instead of passing unnoticed.
    EXPECT_EQ(PrefsStore::GetInt(PrefKeys::CURRENT_MISSION_KEY, -99), c.savedAfter);
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error) > 0, c.logged);
}

// With three missions the offer is the saved number modulo 3: 3 gives mission 0 and then saves 4,
// and 7 gives mission 1 and then saves 8. A negative number, a text or a float, even the whole
// number 2.0, is logged as an error and counts as 0, so 1 is saved afterwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedIndexTest,
    ::testing::Values(
        SavedCase{"Absent", [] {}, 0, 1, false},
        SavedCase{"Second", [] { PrefsStore::SetInt(PrefKeys::CURRENT_MISSION_KEY, 1); }, 1, 2, false},
        SavedCase{"AllDone", [] { PrefsStore::SetInt(PrefKeys::CURRENT_MISSION_KEY, 3); }, 0, 4, false},
        SavedCase{"TwiceRoundAndOne", [] { PrefsStore::SetInt(PrefKeys::CURRENT_MISSION_KEY, 7); }, 1, 8, false},
        SavedCase{"Negative", [] { PrefsStore::SetInt(PrefKeys::CURRENT_MISSION_KEY, -4); }, 0, 1, true},
        SavedCase{"NotANumber", [] { PrefsStore::SetString(PrefKeys::CURRENT_MISSION_KEY, "abc"); }, 0, 1, true},
        SavedCase{"AFloat", [] { PrefsStore::SetFloat(PrefKeys::CURRENT_MISSION_KEY, 2.0f); }, 0, 1, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Halves round to the even neighbour: 2.5 gives 2 and 20 coins, 3.5 gives 4 and 40, 0.5 gives 0.
// Rounding halves up would pay 30 for the first. Negative pressure and NaN pay nothing, and
// infinity is held at 1000000 coins.
TEST_F(MissionsTest, HitsPayTenCoinsPerRoundedPressure) {
    BuildThree();
    struct {
        float pressure;
        int coins;
    } const cases[] = {{2.5f, 20},
                       {3.5f, 40},
                       {0.4f, 0},
                       {0.5f, 0},
                       {1.5f, 20},
                       {-3.0f, 0},
                       {std::numeric_limits<float>::quiet_NaN(), 0},
                       {std::numeric_limits<float>::infinity(), 1000000}};
    for (const auto& c : cases) EXPECT_EQ(MissionsManager::CoinsForHit(c.pressure), c.coins) << c.pressure;
    // The wallet starts at 5 to tell it apart from the earnings: 5 + 20 + 40 = 65 in the wallet,
    // while the text shows only the 60 earned. The manager was not started, so hits pay without a
    // mission too.
    Pluginss::AssetsManagers::Set(Pluginss::Assets::Coins, 5);
    manager->CollectPointsOfBreakable(2.5f);
    manager->CollectPointsOfBreakable(3.5f);
    EXPECT_EQ(Coins(), 65);
    EXPECT_EQ(manager->EarningsText->text, "60");
}

TEST_F(MissionsTest, AMissingOrShortDescriptionTextLeavesTheGameWithoutMissions) {
    testsupport::TempDir assets;
    // The assets directory is a process-wide setting, so the old value is kept and put back on the
    // last line. The checks in between are EXPECTs, which do not leave the test early when they
    // fail.
    const std::string previous = engine::Resources::AssetsDirectory();
    engine::Resources::SetAssetsDirectory(assets.path);
    BuildThree();
    manager->MissionsTextSet = false;
    manager->StartMissionsManager();
    EXPECT_TRUE(manager->missions.empty());
    EXPECT_EQ(manager->state(), State::Idle);
    EXPECT_TRUE(log->ContainsSubstring("the mission descriptions (assets/missions.txt) are missing"));

    engine::Engine::Get().Reset();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // start-up reads it.
    std::ofstream(assets.path + "/missions.txt") << "Only one line";
    BuildThree();
    manager->MissionsTextSet = false;
    manager->StartMissionsManager();
    // One line for three missions drops all of them, including the one that has a description.
    EXPECT_TRUE(manager->missions.empty());
    EXPECT_TRUE(log->ContainsSubstring("the mission descriptions hold 1 lines for 3 missions"));
    // Twenty seconds are longer than the longest first wait, so an offer that was still pending
    // would have shown by now.
    Step(20);
    EXPECT_FALSE(Notified());
    engine::Resources::SetAssetsDirectory(previous);
}

// This reads the text from the assets directory in force and needs no scene. A line that is absent
// makes DescriptionLine return false, and a blank one is caught by the second check.
TEST(MissionsTextTest, TheShippedTextDescribesEveryMission) {
    const auto text = engine::Resources::LoadText(MissionsManager::ResourceName);
    // This has to be an ASSERT, because the loop dereferences the text.
    ASSERT_TRUE(text);
    std::string line;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(MissionsManager::DescriptionLine(*text, i, line)) << i;
        EXPECT_FALSE(line.empty()) << i;
    }
}

}  // namespace
