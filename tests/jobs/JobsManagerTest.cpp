// The job run: free driving, the start of a job, delivery with its pay-out, the failed arrival
// and uncoupling while hauling.
#include <gtest/gtest.h>

#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/SaveNotice.h"
#include "core/StatsManager.h"
#include "jobs/JobsScene.h"  // this folder's fixture
#include "jobs/TriggerFader.h"
#include "platform/engine/Format.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/ui/Text.h"
#include "support/FaultyVfs.h"
#include "support/TempDir.h"

namespace {

using engine::Vector3;
using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefsStore;

// Runs a job without any driving: Couple and Uncouple raise the manager's events by hand, and
// TruckTo sets the truck's position instead of steering it there. StartJob, or ReadyAds and
// BuildRunner, has to come first, because `manager` and `truck` are null until the scene is built.
// Results are then read from the save, the log, the captured analytics and the screens.
class JobsManagerTest : public jobstest::JobsScene {
protected:
    // Job `index` of a list of copies, stored as the current job; the scene starts.
    void StartJob(int index, const JobObject& job, int jobs = 4) {
        // ReadyAds leaves the banner hidden and the interstitial loaded, so whatever shows later
        // was shown by the runner.
        ReadyAds();
        // The index must be in the save before the scene goes on, since the runner picks its job
        // from there at the start.
        PrefsStore::SetInt("currentJob", index);
        // With the default of four copies the valid indices are 0 to 3, so the tests that start
        // job 3 use the last entry.
        BuildRunner(std::vector<JobObject>(static_cast<std::size_t>(jobs), job));
        Frames(2);
    }
    // The way the coordinator reports a coupling or uncoupling.
    void Couple() { manager->OnTrailerAttached.Invoke(); }
    // Raises the event without the coordinator or its button, so a test can lose the trailer at an
    // exact point of the run.
    void Uncouple() { manager->OnJobTrailerDetached.Invoke(); }
    // Puts the truck (at rest) onto `where` and lets the physics report what it touches.
    void TruckTo(Vector3 where) {
        truck->SetPosition(where);
        // Setting the position reports nothing by itself; the 0.2 s of stepping lets the physics
        // find the overlap with the marker and the runner react to it.
        Step(0.2f);
    }
    // Each label is followed by a bar, the last one too, so an empty label still shows up as a bar
    // of its own in the comparison.
    static std::string Texts(const std::vector<engine::Text*>& labels) {
        std::string all;
        for (auto* t : labels) all += t->text + "|";
        return all;
    }
};

// What the save holds as the current job when the driving scene starts.
struct StoredJob {
    const char* name;
    int stored;  // INT32_MIN: no key at all
    // Whether the start must log that the stored index lies outside the list.
    bool error;
};
void PrintTo(const StoredJob& c, std::ostream* out) { *out << c.name; }

// Three saves lead to the same scene: no key, a stored -1 and an index past the end. They differ
// in the logged number and in the error line.
class JobsFreeDrivingTest : public JobsManagerTest, public ::testing::WithParamInterface<StoredJob> {};

TEST_P(JobsFreeDrivingTest, WithoutACurrentJobThePlayerDrivesFreely) {
    const StoredJob c = GetParam();
    ReadyAds();
    // For the absent case nothing is written, so the runner has to come up with -1 itself.
    if (c.stored != INT32_MIN) PrefsStore::SetInt("currentJob", c.stored);
    BuildRunner(std::vector<JobObject>(4, StraightJob(12.5f, 500)));
    Frames(2);

    EXPECT_TRUE(truck->gameObject().activeSelf());
    EXPECT_EQ(minimap->target(), truck);
    // Free driving has no trailer and no finish point to show, so the minimap follows the truck
    // and carries no icons.
    EXPECT_TRUE(minimap->Items().empty());
    EXPECT_FALSE(manager->Trailer);
    EXPECT_FALSE(manager->lastCreatedTrigger);
    EXPECT_FALSE(inProgress->activeSelf());
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(Count("Game_started_v_ii"), 0);
    // A missing key is logged as -1, exactly like a stored -1.
    EXPECT_TRUE(log->Contains(engine::Format("Current job is = {0}", c.stored == INT32_MIN ? -1 : c.stored)));
    // Compared with the flag rather than just expected, so the line must also be absent for the
    // two ordinary cases. Index 4 is the first one beyond a list of four.
    EXPECT_EQ(log->ContainsSubstring("Job 4 is not in the job list (4 jobs); starting free driving"), c.error);
    // The scene stops the truck a second in, wherever it stands.
    Step(1.2f);
    EXPECT_EQ(Vehicle()->GetRigidbody()->velocity().magnitude() < 0.5f, true);
}

INSTANTIATE_TEST_SUITE_P(StoredJobs, JobsFreeDrivingTest,
                         ::testing::Values(StoredJob{"absent", INT32_MIN, false}, StoredJob{"free driving", -1, false},
                                           StoredJob{"beyond the list", 4, true}),
                         [](const ::testing::TestParamInfo<StoredJob>& point) {
                             std::string name = point.param.name;
                             // googletest allows only letters, digits and underscores in these
                             // names: "beyond the list" becomes "beyond_the_list".
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST_F(JobsManagerTest, JobStartPlacesTruckTrailerAndPickUpMarker) {
    const JobObject job = StraightJob(12.5f, 500);
    StartJob(3, job);

    EXPECT_TRUE(log->Contains("Current job is = 3"));
    EXPECT_EQ(JobsManager::CurrentJob.JobTitle, "Test_Haul");
    ASSERT_TRUE(manager->Trailer);
    EXPECT_EQ(manager->Trailer->gameObject().name, "Trailer Logs");
    EXPECT_NE(Trailer(), nullptr);
    // Two frames of physics have already run, so the trailer is near its start point, not exactly
    // on it.
    EXPECT_LT(Vector3::Distance(manager->Trailer->position(), job.TrailerPointStart), 0.3f);  // settling on its legs
    ASSERT_NE(Marker(), nullptr);
    EXPECT_EQ(Marker()->transform().position(), job.TrailerPointStart);
    EXPECT_FALSE(Marker()->GetComponentInChildren<TriggerFader>()->CheckForTrigger);  // pick-up never reports arrival
    EXPECT_EQ(detailsText->text, "Test_Haul");
    EXPECT_FALSE(jobsUI->activeSelf());  // not delivered before
    EXPECT_TRUE(truck->gameObject().activeSelf());
    EXPECT_LT(Vector3::Distance(truck->position(), job.StartPoint), 0.3f);
    EXPECT_TRUE(inProgress->activeSelf());

    EXPECT_EQ(minimap->target(), truck);
    // An ASSERT, because the next lines index both entries; the order is trailer first, finish
    // second.
    ASSERT_EQ(minimap->Items().size(), 2u);
    const auto& trailerIcon = minimap->Items()[0];
    EXPECT_EQ(trailerIcon.follow.get(), manager->Trailer.get());
    EXPECT_EQ(trailerIcon.sprite, manager->TrailerIcon);
    const auto& finishIcon = minimap->Items()[1];
    // The trailer icon follows a transform, while the finish icon has a fixed position and follows
    // nothing.
    EXPECT_FALSE(finishIcon.following);
    EXPECT_EQ(finishIcon.position, job.EndPoint);
    EXPECT_EQ(finishIcon.sprite, manager->FinishPointIcon);
    for (const auto& item : minimap->Items()) {
        EXPECT_FLOAT_EQ(item.size, 30);
        EXPECT_EQ(item.color, engine::Color::white());
    }

    EXPECT_TRUE(BannerShown());
    // Stops here if no start event was captured, as reading events[0] from an empty list would be
    // undefined. That index also requires the start event to be the first one recorded.
    ASSERT_EQ(Count("Game_started_v_ii"), 1);
    EXPECT_EQ(analytics->events[0].parameters[0], (engine::Parameter{"Job", "3"}));
}

TEST_F(JobsManagerTest, AJobDeliveredBeforeKeepsTheJobsPanel) {
    // The key is "job" plus the index, so it has to match the job started below.
    PrefsStore::SetBool("job3", true);
    StartJob(3, StraightJob(12.5f, 500));
    EXPECT_TRUE(jobsUI->activeSelf());
}

// One row of the pay-out table: what the job is given, and the points and distance text that must
// come out.
struct Delivery {
    float km;
    int price;
    // 12.5 gives 62.5 and goes down to 62, while 0.3 gives 1.5 and goes up to 2, each to the even
    // neighbour. 0.1 tells float from double: the float product is exactly 0.5 and rounds to 0,
    // but in double 0.1f times five lies just above 0.5 and would round to 1.
    int points;
    // The distance is shown unrounded: 8.8906 keeps its four decimals.
    const char* distanceText;
};
void PrintTo(const Delivery& d, std::ostream* out) { *out << d.distanceText << " for " << d.price; }

// The full run once per row: couple, arrive, then check the pay, the save, the screen, the
// analytics and the ad, and at last that a second arrival is ignored.
class JobsDeliveryTest : public JobsManagerTest, public ::testing::WithParamInterface<Delivery> {};

TEST_P(JobsDeliveryTest, ArrivalWithTheTrailerPaysStoresAndShowsTheDetails) {
    const Delivery d = GetParam();
    // km sets only the job's stated distance; the drop-off lies 120 m ahead of the truck's start
    // in each row.
    const JobObject job = StraightJob(d.km, d.price);
    StartJob(3, job);
    Couple();
    EXPECT_EQ(jobStarted, 1);
    ASSERT_NE(Marker(), nullptr);
    // Coupling has swapped the pick-up marker for one at the trailer's end point, and that is
    // where the truck goes next.
    EXPECT_EQ(Marker()->transform().position(), job.TrailerPointEnd);

    TruckTo(job.TrailerPointEnd);
    EXPECT_TRUE(log->Contains("Arrived"));
    EXPECT_EQ(log->Count("Truck Triggered"), 1);
    EXPECT_TRUE(completed->activeSelf());
    EXPECT_FALSE(inProgress->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
    // The save starts with no money, so the balance equals the price of this one job.
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), d.price);
    EXPECT_EQ(Pluginss::StatsManager::Points(), d.points);
    EXPECT_EQ(PrefsStore::GetString("job3"), "true");
    // The fallback 99 tells a stored -1 from a missing key; -1 is the value that means free
    // driving at the next start.
    EXPECT_EQ(PrefsStore::GetInt("currentJob", 99), -1);
    EXPECT_TRUE(holder->AllJobs[3].JobCompleted);
    // The five labels in order: cargo, start, end, distance and price. For the first row the last
    // two read "12.5KM" and "500$".
    EXPECT_EQ(Texts(labels), std::string("Wood Logs Delivery|Tardide|Erstonia|") + d.distanceText + "|" +
                                 std::to_string(d.price) + "$|");
    ASSERT_EQ(Count("Game_quit_v_ii"), 1);
    EXPECT_EQ(analytics->events.back().parameters[0], (engine::Parameter{"Job", "3"}));
    EXPECT_LT(Vehicle()->GetRigidbody()->velocity().magnitude(), 0.5f);
    Frames(3);
    // InterstitialShown looks for the log line of the ad being closed, hence the frames before it.
    EXPECT_TRUE(InterstitialShown());

    // The marker has reported: driving in again pays nothing more.
    TruckTo(job.TrailerPointEnd + Vector3{0, 0, 60});
    // The move 60 m further on takes the truck off the marker first, so this counts as a new entry
    // and not as staying inside.
    TruckTo(job.TrailerPointEnd);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), d.price);
    EXPECT_EQ(log->Count("Arrived"), 1);
}

// Experience is the distance times five in 32-bit float, rounded half to even.
INSTANTIATE_TEST_SUITE_P(Points, JobsDeliveryTest,
                         ::testing::Values(Delivery{12.5f, 500, 62, "12.5KM"}, Delivery{0.1f, 40, 0, "0.1KM"},
                                           Delivery{0.3f, 40, 2, "0.3KM"}, Delivery{8.8906f, 360, 44, "8.8906KM"}),
                         [](const ::testing::TestParamInfo<Delivery>& point) {
                             // The dot is not allowed in a googletest name either.
                             std::string name = point.param.distanceText;  // "12.5KM" -> "12_5KM"
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

TEST_F(JobsManagerTest, ArrivalWithoutTheTrailerFailsAndPaysNothing) {
    const JobObject job = StraightJob(12.5f, 500);
    StartJob(3, job);
    Couple();
    // Coupling first brings up the arrival marker; uncoupling then leaves that marker in place but
    // clears TrailerAttached, which is what makes the arrival fail.
    Uncouple();
    EXPECT_TRUE(log->Contains("Trailer Detached"));
    EXPECT_FALSE(manager->TrailerAttached);

    TruckTo(job.TrailerPointEnd);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(completed->activeSelf());
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    EXPECT_EQ(Pluginss::StatsManager::Points(), 0);
    EXPECT_EQ(PrefsStore::GetInt("currentJob", 99), 3);  // a restart runs the same job
    // The key must be missing altogether, not stored as false.
    EXPECT_FALSE(PrefsStore::HasKey("job3"));
    EXPECT_EQ(Count("Game_quit_v_ii"), 0);
    Frames(3);
    EXPECT_TRUE(InterstitialShown());

    // Coupling again afterwards and entering once more does nothing: the marker has spoken.
    Couple();
    TruckTo(job.TrailerPointEnd + Vector3{0, 0, 60});
    TruckTo(job.TrailerPointEnd);
    // A failed arrival logs "Arrived" too, so one line in total means the second entry was not
    // reported.
    EXPECT_EQ(log->Count("Arrived"), 1);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
}

TEST_F(JobsManagerTest, UncouplingAndCouplingAgainWhileHaulingKeepsTheArrivalMarker) {
    StartJob(0, StraightJob(12.5f, 500), 1);
    // A Ref, because it turns false once its object is destroyed; a raw pointer would dangle and
    // could not be tested.
    const engine::Ref<engine::GameObject> pickUp(Marker());
    Couple();
    // The frame lets the destruction of the old marker take effect before the check.
    Frames(1);
    EXPECT_FALSE(pickUp);  // destroyed for the arrival marker
    engine::GameObject* arrival = Marker();
    const Vector3 at = arrival->transform().position();
    Uncouple();
    Couple();
    Frames(1);
    EXPECT_EQ(jobStarted, 1);
    // The same object, not a new one at the same place: coupling again must not rebuild the
    // marker, nor raise OnJobStarted a second time.
    EXPECT_EQ(Marker(), arrival);
    EXPECT_EQ(arrival->transform().position(), at);
    EXPECT_TRUE(manager->TrailerAttached);
    EXPECT_TRUE(arrival->GetComponentInChildren<TriggerFader>()->CheckForTrigger);
}

TEST_F(JobsManagerTest, AStaleTruckSelectionDrivesTheFirstTruck) {
    // The scene has one truck, so 0 is the only valid index and 7 stands for a selection saved
    // earlier that no longer fits.
    PrefsStore::SetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 7);
    StartJob(0, StraightJob(1.0f, 10), 1);
    EXPECT_TRUE(truck->gameObject().activeSelf());
    EXPECT_EQ(manager->TruckController(), Vehicle());
    EXPECT_TRUE(log->ContainsSubstring("Selected truck 7 is not in the scene; using truck 0"));
}

}  // namespace

namespace {

// The disk fills up just before the drop-off: the completion screen says the progress was not
// saved, the game keeps the pay in memory, and the delivery reaches the file whole once there is
// room again.
class JobsDeliveryOnAFullDiskTest : public JobsManagerTest {
protected:
    // The faulty file layer goes in before the SQLite store is created, so the database is opened
    // with it in place. The store is set after the base set-up, which leaves it the current one
    // for the test.
    void SetUp() override {
        ASSERT_TRUE(testsupport::FaultyVfs::Install());
        JobsManagerTest::SetUp();
        engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(save.path));
    }
    // Releases the store while the file layer under it is still installed, and only then clears
    // the faults and removes the layer. The base fixture comes last, in reverse of SetUp.
    void TearDown() override {
        engine::PlayerPrefs::SetStore(nullptr);
        testsupport::FaultyVfs::Reset();
        testsupport::FaultyVfs::Uninstall();
        JobsManagerTest::TearDown();
    }
    // Destroyed with the fixture object, after TearDown, so the save outlives the store that has
    // it open.
    testsupport::TempDir save;
};

TEST_F(JobsDeliveryOnAFullDiskTest, TheCompletionScreenSaysSoAndNothingIsLost) {
    const JobObject job = StraightJob(12.5f, 500);
    StartJob(3, job);
    Couple();
    // From here no write succeeds. Set only now, so that the start of the job and the coupling are
    // still saved normally.
    testsupport::FaultyVfs::FailWritesAfter(0);
    TruckTo(job.TrailerPointEnd);
    ASSERT_TRUE(completed->activeSelf());
    engine::Transform* notice = completed->transform().Find(Pluginss::SaveNotice::ObjectName);
    // The notice is looked up under the completion screen, and the ASSERT guards the pointer,
    // which is used down to the end of the test.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->gameObject().GetComponent<engine::Text>()->text,
              "Your progress could not be saved: the disk is full");
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 500) << "the pay lives on in memory";
    EXPECT_EQ(PrefsStore::GetString("job3"), "true");
    EXPECT_TRUE(PrefsStore::HasUnsavedChanges());

    Frames(2);
    EXPECT_TRUE(notice->gameObject().activeSelf()) << "still unsaved";
    // Lifting the fault alone stores nothing; the explicit Save writes the pending changes.
    testsupport::FaultyVfs::Reset();
    engine::PlayerPrefs::Save();
    EXPECT_FALSE(PrefsStore::HasUnsavedChanges());
    Frames(2);
    // The line is hidden, not destroyed, which is why `notice` may still be read.
    EXPECT_FALSE(notice->gameObject().activeSelf()) << "saved after all: the line goes";
    // A new store on the same path drops what was held in memory, so the three checks below read
    // what really reached the file.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(save.path));
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 500);
    EXPECT_EQ(Pluginss::StatsManager::Points(), 62);
    EXPECT_EQ(PrefsStore::GetInt("currentJob", 99), -1);
}

}  // namespace
