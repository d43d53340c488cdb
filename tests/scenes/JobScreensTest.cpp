// The job completed and job failed screens of the real driving scene: the job's one name,
// labelled rows with the runner's values, the balance, and the ways on.
#include <gtest/gtest.h>
#include <string>

#include "core/PrefsStore.h"
#include "jobs/JobsHolder.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/DrivingScene.h"
#include "shell/SceneHandOff.h"
#include "support/HeadlessScene.h"

namespace {

using Pluginss::PrefsStore;

// Run must come before Arrive and before any use of manager, which it looks up anew in the scene
// it has just loaded.
class JobScreensTest : public testsupport::HeadlessScene {
protected:
    // The job index reaches the scene through the stored preference, so it is written before the
    // load.
    void Run(int job) {
        PrefsStore::SetInt(CurrentJobKey, job);
        engine::SceneManager::AddToBuild(DrivingSceneBuildIndex, DrivingSceneName, BuildDrivingScene);
        engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(3);
        manager = engine::FindObjectOfType<JobsManager>();
        ASSERT_NE(manager, nullptr);
    }
    // Sets the coupling by hand and reports the arrival directly, so no driving is needed. The
    // flag decides the outcome: with the trailer attached the completed screen opens, without it
    // the failed one.
    void Arrive(bool coupled) {
        manager->TrailerAttached = coupled;
        manager->Arrived();
        Frames(2);
    }
    // The text of the label `name` under `screen` (a path of child names).
    static std::string TextAt(engine::GameObject& screen, const std::string& path) {
        // A missing path or a label without text gives a marker such as "<no RetryButton>", so the
        // comparison fails with a readable message instead of a null access. Inactive labels are
        // read as well; visibility is checked by Shown.
        engine::Transform* t = screen.transform().Find(path);
        engine::Text* text = t ? t->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "<no " + path + ">";
    }
    // Asks for activity in the whole hierarchy, so an element under a hidden parent counts as not
    // shown, as does a path that does not exist.
    static bool Shown(engine::GameObject& screen, const std::string& path) {
        engine::Transform* t = screen.transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    JobsManager* manager = nullptr;
};

TEST_F(JobScreensTest, CompletedScreenNamesTheJobAndLabelsEveryRow) {
    Run(0);
    Arrive(true);
    engine::GameObject& screen = *manager->JobCompltedScreen;
    ASSERT_TRUE(screen.activeInHierarchy());
    EXPECT_EQ(TextAt(screen, "JobName"), "Circuit Boards for Chester");
    EXPECT_EQ(TextAt(screen, "JobName"), manager->DetailsText->text) << "one name on every screen";
    // One row of the screen: id completes the name of the caption's object, as in "Caption cargo",
    // while label is the path to the object that holds the value.
    struct Row {
        const char* id;
        const char* caption;
        const char* label;
        const char* value;
    };
    // The balance equals the pay because the player starts with no money: 0 plus 360 gives 360$.
    for (const Row& row :
         {Row{"cargo", "Cargo", "Details/CargoText", "Electronic Components Delivery"},
          Row{"from", "From", "Details/FromText", "Arkala"}, Row{"to", "To", "Details/ToText", "Chester"},
          Row{"distance", "Distance", "Details/DistanceText", "8.9KM"}, Row{"pay", "Pay", "Details/PriceText", "360$"},
          Row{"balance", "Balance", "BalanceText", "360$"}}) {
        EXPECT_EQ(TextAt(screen, std::string("Caption ") + row.id), row.caption);
        EXPECT_EQ(TextAt(screen, row.label), row.value) << row.caption;
    }
    EXPECT_TRUE(Shown(screen, "NextJobButton"));
    EXPECT_EQ(TextAt(screen, "NextJobButton"), "Next job");
    EXPECT_EQ(TextAt(screen, "MenuButton"), "Menu");

    // Next job: the first one not yet delivered, which is now job 1.
    ASSERT_TRUE(engine::EventSystem::ClickObject(screen.transform().Find("NextJobButton")->gameObject()));
    // The default of -5 matches no job, so a missing key cannot pass for a stored index.
    EXPECT_EQ(PrefsStore::GetInt(CurrentJobKey, -5), 1);
}

TEST_F(JobScreensTest, FailedScreenOffersRetryOfTheSameJobBesideMenu) {
    Run(2);
    Arrive(false);
    engine::GameObject& screen = *manager->JobFailed;
    ASSERT_TRUE(screen.activeInHierarchy());
    // The two screens exclude each other; an arrival without the trailer must leave the completed
    // one closed.
    EXPECT_FALSE(manager->JobCompltedScreen->activeSelf());
    EXPECT_EQ(TextAt(screen, "JobName"), "Lubricants to Wealdstone");
    EXPECT_EQ(TextAt(screen, "RetryButton"), "Retry");
    EXPECT_EQ(TextAt(screen, "MenuButton"), "Menu");
    ASSERT_TRUE(engine::EventSystem::ClickObject(screen.transform().Find("RetryButton")->gameObject()));
    // Run already stored 2, so this shows that the click left the index alone instead of moving on
    // as the next-job button does.
    EXPECT_EQ(PrefsStore::GetInt(CurrentJobKey, -5), 2) << "a retry runs the same job";
}

TEST_F(JobScreensTest, NoNextJobOnceEveryJobIsDelivered) {
    Run(0);
    auto* holder = engine::FindObjectOfType<JobsHolder>();
    // Taken by reference so that the holder's own records change. With each one marked and job 0
    // opened again, the arrival below delivers the last open job and nothing is left to offer.
    for (JobObject& j : holder->AllJobs) j.JobCompleted = true;
    holder->AllJobs[0].JobCompleted = false;
    Arrive(true);
    EXPECT_FALSE(Shown(*manager->JobCompltedScreen, "NextJobButton"));
    // The menu button has to stay, or the player would have no way off the screen.
    EXPECT_TRUE(Shown(*manager->JobCompltedScreen, "MenuButton"));
}

}  // namespace
