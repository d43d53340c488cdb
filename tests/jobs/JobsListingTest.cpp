/*
 * Drives three job screens (the upcoming list, the delivered list and the rotating headline) with
 * made-up jobs and checks the tiles, labels, stored job number and loaded scene that result.
 * Delivered flags go into the store first, the holder mirrors them when it is activated, and the
 * screens take their jobs from the holder. Starting a job stores its index as currentJob and loads
 * the driving scene, number 2. Holders and screens are built inactive, filled and only then
 * activated, so that they find their data when they are enabled.
 */
#include <gtest/gtest.h>

#include "core/PrefsStore.h"
#include "jobs/JobsCompletedMenu.h"
#include "jobs/JobsHolder.h"
#include "jobs/JobsListingGamePlay.h"
#include "jobs/JobsListingMenu.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LevelLoader.h"
#include "support/ShellFixture.h"

using Pluginss::PrefsStore;

namespace {

// The values follow from the index, so a test can tell which job it sees: job 3 is a Fridge load
// over 7.5 km for 400, job 4 a Logs load over 10 km for 500. The underscores in the title show how
// each screen treats it: upcoming tiles give HAUL NUMBER 4, delivered tiles Haul number 3, and the
// headline leaves it as it is.
JobObject MakeJob(int i) {
    JobObject job;
    job.JobTitle = "Haul_number_" + std::to_string(i);
    job.JobType = i % 2 ? "Fast_Food" : "Wood Logs";
    job.StartPointName = "Chester";
    job.EndPointName = "Solaris";
    job.JobPrice = 100 * (i + 1);
    job.DistenceKM = 2.5f * static_cast<float>(i);
    job.trailerType = i % 2 ? JobsManagerTypes::TrailersTypes::Fridge : JobsManagerTypes::TrailersTypes::Logs;
    return job;
}

// A tile like the scenes' own: the named children the screens fill.
engine::Prefab TileTemplate(bool detailsUnderDetails) {
    // The screens look children up by name, so these names must stay as they are. The upcoming
    // list expects its text at Details/DetailsText, the delivered list at DetailsText directly
    // under the tile. A screen also adds the tile's position to the name SelectButton, which is
    // why tests search for SelectButton0 and so on. The flag is captured by value because the
    // prefab runs this builder after TileTemplate has returned.
    return engine::Prefab("Tile", [detailsUnderDetails](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* tile = s.CreateGameObject<engine::RectTransform>("Tile", parent);
        s.CreateGameObject<engine::RectTransform>("TitleText", &tile->transform())->AddComponent<engine::Text>();
        s.CreateGameObject<engine::RectTransform>("Icon", &tile->transform())->AddComponent<engine::Image>();
        engine::GameObject* select = s.CreateGameObject<engine::RectTransform>("SelectButton", &tile->transform());
        select->AddComponent<engine::Image>();
        select->AddComponent<engine::Button>();
        engine::Transform* detailsParent = &tile->transform();
        if (detailsUnderDetails)
            detailsParent = &s.CreateGameObject<engine::RectTransform>("Details", &tile->transform())->transform();
        s.CreateGameObject<engine::RectTransform>("DetailsText", detailsParent)->AddComponent<engine::Text>();
        return tile;
    });
}

class JobsListingTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        AddScene(2, "Driving", 2);
        Create("LevelLoader")->AddComponent<Pluginss::LevelLoader>();
        // CurrentJob is static and outlives a test, so a job opened by an earlier test must not be
        // left to satisfy a later check.
        JobsManager::CurrentJob = JobObject{};
    }
    // A holder of `count` jobs of which the first `delivered` are stored as delivered.
    JobsHolder* MakeHolder(int count, int delivered) {
        // The flags must be stored and the list filled before activation, as the holder reads one
        // flag for each job it has when enabled. Flags stored by an earlier call are not cleared
        // here, so a test that builds several holders goes through its delivered counts in rising
        // order.
        for (int i = 0; i < delivered; ++i) PrefsStore::SetBool(JobsHolder::JobKey(i), true);
        engine::GameObject* go = Create("JobsHolder");
        go->SetActive(false);
        auto* holder = go->AddComponent<JobsHolder>();
        for (int i = 0; i < count; ++i) holder->AllJobs.push_back(MakeJob(i));
        go->SetActive(true);
        return holder;
    }
    // There is no null check: the path must exist in the tile, or the test crashes instead of
    // failing.
    engine::Text* ChildText(engine::GameObject& tile, const char* path) {
        return tile.transform().Find(path)->gameObject().GetComponent<engine::Text>();
    }
};

class UpcomingJobsTest : public JobsListingTest {
protected:
    // The panel starts hidden, so finding it active later shows that ShowJobs opened it. The total
    // is the number of tiles asked for, which the listing lowers when fewer jobs are left.
    JobsListingGamePlay* MakeListing(int total = 5) {
        engine::GameObject* go = Create("Listing");
        go->SetActive(false);
        auto* listing = go->AddComponent<JobsListingGamePlay>();
        listing->JobUITile = TileTemplate(true);
        listing->TilesParent = &CreateUI("Tiles")->transform();
        panel = Create("JobsPanel");
        panel->SetActive(false);
        listing->JobsPanel = panel;
        // The listing picks an icon by the number of the job's trailer type, so each sprite is
        // named after its index for the test to compare.
        for (int i = 0; i < 7; ++i) listing->icons.push_back(engine::Sprite::Circle("icon" + std::to_string(i)));
        listing->TotalJobsList = total;
        go->SetActive(true);
        Frames(1);  // finds the holder when it starts
        return listing;
    }
    engine::GameObject* panel = nullptr;
};

// Only the first tile's button is offered; the tiles after it are queued behind it.
TEST_F(UpcomingJobsTest, TwelveJobsWithFourDeliveredListJobsFourToEightAndTheFirstTileStartsJobFour) {
    // Jobs 0 to 3 are delivered, so the first open job is 4 and five tiles cover jobs 4 to 8. Tile
    // positions and job indexes therefore differ by 4, which would show up any mix-up of the two.
    MakeHolder(12, 4);
    JobsListingGamePlay* listing = MakeListing();
    listing->ShowJobs();
    ASSERT_EQ(listing->jobsTilesList.size(), 5u);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(listing->currentJobIndex, 4);
    EXPECT_EQ(listing->CurrentJob.JobTitle, "Haul_number_4");
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& tile = *listing->jobsTilesList[static_cast<std::size_t>(i)];
        EXPECT_EQ(listing->Jobslist[static_cast<std::size_t>(i)].JobTitle, "Haul_number_" + std::to_string(4 + i));
        EXPECT_EQ(ChildText(tile, "TitleText")->text, "HAUL NUMBER " + std::to_string(4 + i));
        EXPECT_EQ(ChildText(tile, "Details/DetailsText")->text,
                  "FROM: <color=\"#4AB05F\"> Chester</color> - TO: <color=\"#4AB05F\"> Solaris</color>");
        // PlainText drops the colour tags but keeps the blank inside them, hence the two blanks
        // after each colon.
        EXPECT_EQ(ChildText(tile, "Details/DetailsText")->PlainText(), "FROM:  Chester - TO:  Solaris");
        auto* icon = tile.transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
        EXPECT_EQ(
            icon->sprite.name,
            "icon" + std::to_string(static_cast<int>(listing->Jobslist[static_cast<std::size_t>(i)].trailerType)));
        engine::Transform* select = tile.transform().Find("SelectButton" + std::to_string(i));
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->gameObject().activeSelf(), i == 0) << "tile " << i;
    }
    auto* firstButton =
        listing->jobsTilesList[0]->transform().Find("SelectButton0")->gameObject().GetComponent<engine::Button>();
    firstButton->Press();
    // Tile 0 must store job index 4, not its own position.
    EXPECT_EQ(PrefsStore::GetInt("currentJob"), 4);
    EXPECT_TRUE(log->Contains("Job Started Haul number 4"));
    Frames(10);
    EXPECT_EQ(ActiveIndex(), 2);
}

// With 9 of 12 delivered only jobs 9, 10 and 11 are left, so the total of 5 drops to 3 and stays
// there for the second call. With all 12 delivered it drops to 0, and the panel still opens.
TEST_F(UpcomingJobsTest, NearTheEndTheListShrinksForGoodAndRemoveJobsClearsIt) {
    struct Case {
        int delivered;
        std::size_t tiles;
        int total;
    } cases[] = {{9, 3, 3}, {12, 0, 0}};
    for (const auto& c : cases) {
        // The listing finds its holder by itself when it starts, so the previous case's holder has
        // to go first. Destruction takes effect with the next frame.
        for (auto* old : engine::FindObjectsOfType<JobsHolder>()) engine::Destroy(&old->gameObject());
        Frames(1);
        MakeHolder(12, c.delivered);
        JobsListingGamePlay* listing = MakeListing();
        listing->ShowJobs();
        EXPECT_EQ(listing->jobsTilesList.size(), c.tiles) << c.delivered;
        EXPECT_EQ(listing->TotalJobsList, c.total) << c.delivered;
        EXPECT_TRUE(panel->activeSelf());
        listing->ShowJobs();
        EXPECT_EQ(listing->jobsTilesList.size(), 2 * c.tiles) << "a second call adds a second set";
        listing->RemoveJobs();
        EXPECT_TRUE(listing->jobsTilesList.empty());
        // RemoveJobs empties its list at once, but the destroyed tiles leave their parent only
        // when a frame has run.
        Frames(1);
        EXPECT_EQ(listing->TilesParent->childCount(), 0);
    }
}

// The tiles are there one frame after activation, before ShowJobs is called; that call only has to
// open the panel. The notice starts visible and is hidden once there is a delivered job to list.
TEST_F(JobsListingTest, DeliveredJobsShowTheirDistanceAndEarningsAndNothingDeliveredKeepsTheNotice) {
    for (int delivered : {0, 4}) {
        for (auto* old : engine::FindObjectsOfType<JobsHolder>()) engine::Destroy(&old->gameObject());
        Frames(1);
        MakeHolder(12, delivered);
        engine::GameObject* go = Create("Completed");
        go->SetActive(false);
        auto* completed = go->AddComponent<JobsCompletedMenu>();
        completed->JobUITile = TileTemplate(false);
        completed->TilesParent = &CreateUI("Tiles")->transform();
        engine::GameObject* notice = Create("NotAvailable");
        completed->NotAvailable = notice;
        engine::GameObject* panelObject = Create("Panel");
        panelObject->SetActive(false);
        completed->JobsPanel = panelObject;
        go->SetActive(true);
        Frames(1);
        EXPECT_EQ(completed->jobsTilesList.size(), static_cast<std::size_t>(delivered));
        EXPECT_EQ(notice->activeSelf(), delivered == 0);
        completed->ShowJobs();
        EXPECT_TRUE(panelObject->activeSelf());
        if (delivered == 0) continue;
        // The last of the four delivered jobs: 2.5 * 3 gives 7.5 km and 100 * (3 + 1) gives 400.
        // Its select button is hidden, so a delivered job cannot be started from this list.
        engine::GameObject& tile = *completed->jobsTilesList[3];
        EXPECT_EQ(ChildText(tile, "TitleText")->text, "Haul number 3");
        EXPECT_EQ(ChildText(tile, "DetailsText")->text, "DISTENCE:7.5KM  -  AMOUNT EARN:400");
        engine::Transform* select = tile.transform().Find("SelectButton3");
        ASSERT_NE(select, nullptr);
        EXPECT_FALSE(select->gameObject().activeSelf());
    }
    JobObject example;
    example.DistenceKM = 12.5f;
    example.JobPrice = 500;
    EXPECT_EQ(JobsCompletedMenu::TileDetails(example), "DISTENCE:12.5KM  -  AMOUNT EARN:500");
}

class HeadlineTest : public JobsListingTest {
protected:
    JobsListingMenu* MakeHeadline(JobsHolder* holder, bool startOnEnable = true) {
        engine::GameObject* go = Create("Headline");
        go->SetActive(false);
        auto* listing = go->AddComponent<JobsListingMenu>();
        listing->jobsHolder = holder;
        listing->StartOnEnable = startOnEnable;
        listing->text = CreateUI("HeadlineText")->AddComponent<engine::Text>();
        engine::GameObject* container = CreateUI("Details");
        // OpenJob fills five values, so six labels with one inactive are just enough. The dash
        // marks a label that was not written to.
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* label = CreateUI("Label" + std::to_string(i), &container->transform());
            label->AddComponent<engine::Text>()->text = "-";
            if (i == 1) label->SetActive(false);  // inactive labels are passed over
        }
        listing->DetailsTextsContainer = container;
        // Counts the picks: each job put in the headline raises this event once, repeats included.
        listing->OnNewJobsListed.AddPersistentListener([this] { ++listed; });
        go->SetActive(true);
        return listing;
    }
    // Includes inactive labels, so the one passed over appears in the result with its dash.
    std::vector<std::string> Labels(JobsListingMenu& listing) {
        std::vector<std::string> out;
        for (auto* t : listing.DetailsTextsContainer->GetComponentsInChildren<engine::Text>(true))
            out.push_back(t->text);
        return out;
    }
    int listed = 0;
};

// The headline may already show a job, but only OpenJob chooses one. Without it the index is -1,
// which must overwrite the 7 left in the store, and the driving scene loads all the same.
TEST_F(HeadlineTest, StartBeforeAnyOpenJobIsAFreeDrive) {
    JobsListingMenu* listing = MakeHeadline(MakeHolder(12, 0));
    PrefsStore::SetInt("currentJob", 7);
    listing->StartJob();
    EXPECT_EQ(PrefsStore::GetInt("currentJob"), -1);
    EXPECT_TRUE(log->Contains("Current job index = -1"));
    Frames(10);
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(HeadlineTest, OpenJobFillsTheDetailsAndStartRunsTheHeadlineJob) {
    // A fixed seed makes the picks the same on each run, so the search for job 5 below always
    // takes the same number of steps.
    engine::Random::InitState(3);
    JobsHolder* holder = MakeHolder(12, 0);
    holder->AllJobs[5].DistenceKM = 12.5f;
    // MakeJob gives job 5 a price of 600, so 500 in the label shows that the screen reads the
    // holder's list as it is now.
    holder->AllJobs[5].JobPrice = 500;
    holder->AllJobs[5].JobType = "Fast_Food";
    JobsListingMenu* listing = MakeHeadline(holder);
    Frames(1);
    ASSERT_TRUE(listing->hasCurrentJob);
    EXPECT_EQ(listing->text->text, listing->CurrentJob.JobTitle);
    // Open whichever job the headline shows, then check the labels for job 5 by steering to it.
    for (int i = 0; i < 400 && listing->CurrentJob.JobTitle != "Haul_number_5"; ++i) Step(3);
    // Each 3 second step lets the headline move on, up to 400 times; this stops the test if job 5
    // did not come up by then.
    ASSERT_EQ(listing->CurrentJob.JobTitle, "Haul_number_5");
    listing->OpenJob();
    EXPECT_EQ(listing->lastIndex, 5);
    EXPECT_EQ(JobsManager::CurrentJob.JobTitle, "Haul_number_5");
    // The cargo loses its underscore and gains the word Delivery. The second label is inactive and
    // keeps its dash, so the start city moves on to the third.
    EXPECT_EQ(Labels(*listing),
              (std::vector<std::string>{"Fast Food Delivery", "-", "Chester", "Solaris", "12.5KM", "500$"}));
    listing->StartJob();
    EXPECT_EQ(PrefsStore::GetInt("currentJob"), 5);
    EXPECT_TRUE(log->Contains("Current job index = 5"));
    Frames(10);
    EXPECT_EQ(ActiveIndex(), 2);
}

// A pick that repeats the previous cargo is followed by one more pick, and just one, even if that
// repeats it again. With the same cargo everywhere, the count goes from 1 to 1 + 2 = 3 after the
// first delay.
TEST_F(HeadlineTest, TheHeadlineRotatesEveryDelayAndPicksAgainOnTheSameCargo) {
    JobsHolder* holder = MakeHolder(6, 0);
    for (auto& job : holder->AllJobs) job.JobType = "Shoes";  // every pick repeats the cargo
    JobsListingMenu* listing = MakeHeadline(holder);
    Frames(1);
    EXPECT_EQ(listed, 1) << "the first pick has nothing to repeat";
    Step(3.1f);
    EXPECT_EQ(listed, 3) << "the same cargo: one more pick";
    listing->StopHeadlines();
    // Long enough for several more picks if the rotation were still running.
    Step(9);
    EXPECT_EQ(listed, 3);
    // The last cargo is remembered across the stop, so each start picks twice at once, without
    // waiting for a frame: 3 + 2 + 2 = 7. A second start does not replace the first.
    listing->StartHeadlines();
    listing->StartHeadlines();
    EXPECT_EQ(listed, 7) << "each start runs a rotation of its own";
}

// With nothing to pick from, no job is set and the event is not raised, even after several delays.
// OpenJob then has no job to open and leaves the index at -1, the value that StartJob treats as a
// free drive.
TEST_F(HeadlineTest, AnEmptyListStartsNoRotation) {
    JobsHolder* holder = MakeHolder(0, 0);
    JobsListingMenu* listing = MakeHeadline(holder);
    Step(10);
    EXPECT_FALSE(listing->hasCurrentJob);
    EXPECT_EQ(listed, 0);
    listing->OpenJob();
    EXPECT_EQ(listing->lastIndex, -1);
}

}  // namespace
