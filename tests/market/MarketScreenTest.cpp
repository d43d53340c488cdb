// The market screen: offers from the career jobs, tiles, the selection, the route on the map and
// Start with the training gate.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/PrefsStore.h"
#include "jobs/JobsHolder.h"
#include "market/JobTileUI.h"
#include "market/JobtileUIGroup.h"
#include "market/MapManager.h"
#include "market/MarketUIManager.h"
#include "market/RoutePathHandler.h"
#include "market/TrainingGate.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIFactory.h"
#include "support/ShellFixture.h"
#include "tutorials/TrainingSession.h"

namespace {

using engine::RectTransform;
using engine::UIFactory;
using engine::UIPlace;
using Pluginss::PrefsStore;

// Each value follows from the index, so a tile can be traced to its job. All start in Arkala; odd
// jobs end in Chester and even ones in Penshaw, which on the test map are 100 and 200 units away.
JobObject CareerJob(int i) {
    JobObject job;
    job.JobTitle = "Job_" + std::to_string(i);
    job.JobType = "Wood Logs";
    job.StartPointName = "Arkala";
    job.EndPointName = i % 2 ? "Chester" : "Penshaw";
    job.JobPrice = 100 + i;
    job.DistenceKM = 1.5f * static_cast<float>(i);
    return job;
}

// Builds the smallest tile that JobTileUI can work with: three texts, a selection border and a
// mark for an unknown route. Border and mark start inactive, so a test that finds one active knows
// the screen switched it on.
engine::Prefab TileTemplate() {
    return engine::Prefab("Tile", [](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* tile = s.CreateGameObject<RectTransform>("Tile", parent);
        tile->AddComponent<engine::Image>();
        tile->AddComponent<engine::Button>();
        auto* ui = tile->AddComponent<JobTileUI>();
        auto text = [&](const char* name) {
            return engine::Ref<engine::Text>(
                s.CreateGameObject<RectTransform>(name, &tile->transform())->AddComponent<engine::Text>());
        };
        ui->JobTitle = text("Title");
        ui->Details = text("Details");
        ui->JobPrice = text("Price");
        engine::GameObject* border = s.CreateGameObject<RectTransform>("Border", &tile->transform());
        auto* fade = border->AddComponent<engine::Tween>();
        // Short enough for the fade to be over well within the one second step the tests take
        // before checking a border.
        fade->duration = 0.1f;
        border->SetActive(false);
        ui->SelectionBorder = engine::Ref<engine::GameObject>(border);
        engine::GameObject* unknown = s.CreateGameObject<RectTransform>("Unknown", &tile->transform());
        unknown->SetActive(false);
        ui->RouteUnknown = engine::Ref<engine::GameObject>(unknown);
        return tile;
    });
}

class MarketScreenTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        // Index 2 is what the Start tests expect as the active scene once loading is done.
        AddScene(2, "Driving", 1);
        Create("LevelLoader")->AddComponent<Pluginss::LevelLoader>();
    }

    // The screen, hidden; Open() shows it. Area marker n sits at (100 n, 0): Arkala at 0,
    // Chester at 100, Penshaw at 200. With roads, Arkala-Chester-Penshaw is one road.
    void Build(int jobs, std::vector<int> delivered, bool withRoads = false) {
        // Deliveries are saved flags, one key per job index. They are written before the screen
        // opens because the list is chosen from them at that moment.
        for (int i : delivered) PrefsStore::SetBool(JobsHolder::JobKey(i), true);
        engine::GameObject* holderObject = Create("JobsHolder");
        holder = holderObject->AddComponent<JobsHolder>();
        for (int i = 0; i < jobs; ++i) holder->AllJobs.push_back(CareerJob(i));

        canvas = UIFactory::CreateCanvas(scene(), "Canvas");
        screen = UIFactory::CreateRect(canvas->transform(), "Screen", UIPlace::Stretch());
        // Hidden before its components are added, so a test can still change jobs, prices or the
        // training check between Build and Open.
        screen->gameObject().SetActive(false);
        group = screen->gameObject().AddComponent<JobtileUIGroup>();
        RectTransform* map = UIFactory::CreateRect(*screen, "Map", UIPlace::At({0.5f, 0.5f}, {0, 0}, {2000, 400}));
        RectTransform* areas = UIFactory::CreateRect(*map, "Areas", UIPlace::Stretch());
        // The child order matters: marker n stands for the area with enum value n, from Arkala at
        // 0 to Kirkwall at 18. Reordering the children would send routes to the wrong places.
        for (int n = 0; n < 19; ++n)
            UIFactory::CreateRect(*areas, "Area" + std::to_string(n),
                                  UIPlace{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f * n, 0}, {4, 4}});
        // Stretched over the same parent as the areas, so a marker's position and a dot's position
        // are measured in one frame.
        RectTransform* route = UIFactory::CreateRect(*map, "Route", UIPlace::Stretch());
        path = route->gameObject().AddComponent<RoutePathHandler>();
        path->parentCanvas = engine::Ref<RectTransform>(route);
        path->dotPrefab = engine::Prefab("Dot", [](engine::Scene& s, engine::Transform* parent) {
            engine::GameObject* dot = s.CreateGameObject<RectTransform>("Dot", parent);
            auto& rect = static_cast<RectTransform&>(dot->transform());
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // The dot width sets the spacing along a route, so the dot counts expected below
            // depend on this 10.
            rect.SetSizeDelta({10, 10});
            return dot;
        });
        if (withRoads) {
            roads = map->gameObject().AddComponent<MapManager>();
            // All 19 areas become road points but only the first three are joined, so a route to
            // Kirkwall has a valid end and still no way there.
            for (int n = 0; n < 19; ++n) roads->roadPoints.emplace_back(areas->GetChild(n));
            roads->AddConnection(*areas->GetChild(0), *areas->GetChild(1));
            roads->AddConnection(*areas->GetChild(1), *areas->GetChild(2));
            // Set only when roads are asked for; without a road map the route runs straight from
            // start to end.
            group->roadMap = engine::Ref<MapManager>(roads);
        }
        start = UIFactory::CreateButton(*screen, "Start", "Start");
        popup = &UIFactory::CreateRect(*screen, "Popup")->gameObject();
        popup->SetActive(false);
        group->AreasContainer = engine::Ref<engine::Transform>(areas);
        group->pathHandler = engine::Ref<RoutePathHandler>(path);
        group->StartBtn = engine::Ref<engine::Button>(start);
        group->TrainingEligibilityPopup = engine::Ref<engine::GameObject>(popup);
        // Tiles get a parent of their own, apart from the object that carries MarketUIManager, so
        // the children of this list are tiles and nothing else.
        list = UIFactory::CreateRect(*screen, "List", UIPlace::Stretch());
        RectTransform* offers = UIFactory::CreateRect(*screen, "Offers", UIPlace::Stretch());
        market = offers->gameObject().AddComponent<MarketUIManager>();
        market->jobsHolder = engine::Ref<JobsHolder>(holder);
        market->jobTileUIPrefab = TileTemplate();
        market->jobsListParent = engine::Ref<engine::Transform>(list);
    }
    void Open() { screen->gameObject().SetActive(true); }

    // Gives the job indexes behind the tiles in tile order, leaving out references that are empty.
    std::vector<int> ListedJobs() const {
        std::vector<int> out;
        for (auto& t : group->Tiles())
            if (t) out.push_back(t->JobObject.Index);
        return out;
    }
    // Counts active children only. After a rebuild the old tiles are hidden at once but remain
    // children until the frame ends, so childCount would still include them.
    int ShownTiles() const {
        int n = 0;
        for (engine::Transform* c : list->Children()) n += c->gameObject().activeSelf();
        return n;
    }
    JobTileUI& Tile(int i) { return *group->Tiles()[static_cast<std::size_t>(i)]; }
    // Being active is not enough: a border that lost the selection can stay active while faded
    // out. The tween's progress tells the two apart.
    bool BorderShown(int i) {
        JobTileUI& t = Tile(i);
        auto* tween = t.SelectionBorder->GetComponent<engine::Tween>();
        return t.SelectionBorder->activeSelf() && tween->progress() > 0.99f;
    }

    JobsHolder* holder = nullptr;
    engine::Canvas* canvas = nullptr;
    RectTransform* screen = nullptr;
    RectTransform* list = nullptr;
    JobtileUIGroup* group = nullptr;
    RoutePathHandler* path = nullptr;
    MapManager* roads = nullptr;
    MarketUIManager* market = nullptr;
    engine::Button* start = nullptr;
    engine::GameObject* popup = nullptr;
};

// Both lists hold job indexes, not tile positions: delivered is saved before opening, and listed
// is the expected result in order.
struct ListCase {
    const char* name;
    int jobs;
    std::vector<int> delivered;
    std::vector<int> listed;
};

class MarketListTest : public MarketScreenTest, public ::testing::WithParamInterface<ListCase> {};

// The list starts at the first job not delivered and runs on for at most ten, so 15 jobs with
// three delivered give 3 to 12. Later deliveries are not filtered out: with 0 and 2 delivered it
// starts at 1 and still shows 2. When all are delivered, the last job is shown alone.
TEST_P(MarketListTest, ListsUpToTenJobsFromTheFirstOpenOneAndSelectsTheFirst) {
    const ListCase& c = GetParam();
    Build(c.jobs, c.delivered);
    Open();
    EXPECT_EQ(ListedJobs(), c.listed);
    EXPECT_EQ(ShownTiles(), static_cast<int>(c.listed.size()));
    // LastIndex is the index of the selected job, not of its tile, and is -1 when nothing is
    // listed.
    EXPECT_EQ(group->LastIndex(), c.listed.empty() ? -1 : c.listed.front());
    if (!c.listed.empty()) {
        // The route grows and the border fades over time, so both need the step before they can be
        // checked.
        Step(1);
        EXPECT_FALSE(path->dots.empty());  // the first tile's route is drawn
        EXPECT_TRUE(BorderShown(0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarketListTest,
    ::testing::Values(ListCase{"FifteenJobsThreeDelivered", 15, {0, 1, 2}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      ListCase{"TwelveJobsFiveDelivered", 12, {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9, 10, 11}},
                      ListCase{"AllDeliveredShowsTheLast", 4, {0, 1, 2, 3}, {3}},
                      ListCase{"AGapStartsAtTheFirstOpenJob", 5, {0, 2}, {1, 2, 3, 4}},
                      ListCase{"NoJobsNoTiles", 0, {}, {}}),
    [](const testing::TestParamInfo<ListCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MarketScreenTest, TilesShowTheOfferAndAreasAreFoundWhateverTheCase) {
    Build(3, {});
    // Changed after Build and before Open, since the tiles take their content from the holder when
    // the screen opens.
    holder->AllJobs[1].StartPointName = "chester";
    holder->AllJobs[1].EndPointName = "PENSHAW";
    holder->AllJobs[1].JobPrice = 5000;
    holder->AllJobs[1].DistenceKM = 12.5f;
    Open();
    JobTileUI& tile = Tile(1);
    // The area lookup ignores case, while the texts below keep the spelling of the job.
    EXPECT_EQ(tile.JobObject.AREA_Start, JobsManagerTypes::AREAS::Chester);
    EXPECT_EQ(tile.JobObject.AREA_End, JobsManagerTypes::AREAS::Penshaw);
    EXPECT_EQ(tile.JobObject.cargoType, "");
    EXPECT_EQ(tile.JobTitle->text, "Wood Logs  to PENSHAW");
    EXPECT_EQ(tile.Details->text, "12.5\nchester\nPENSHAW");
    EXPECT_EQ(tile.JobPrice->text, "5000");
    EXPECT_EQ(MarketUIManager::GetEnumIndexFromString<JobsManagerTypes::AREAS>("Kirkwall"), 18);
}

TEST_F(MarketScreenTest, SelectingATileMovesTheHighlightAndRedrawsTheRoute) {
    Build(4, {});
    Open();
    Step(1);
    // Without a filter or a delivered job, tile 2 is also job 2, so the same number serves for the
    // tile and for LastIndex.
    Tile(2).OnSelect();
    EXPECT_EQ(group->LastIndex(), 2);
    Step(1);
    EXPECT_FALSE(BorderShown(0));
    EXPECT_TRUE(BorderShown(2));
    // Arkala to Penshaw, straight: 200 units of 10-wide dots.
    EXPECT_EQ(path->dots.size(), 21u);
    // Back to the first tile: its border fades in again although it never went inactive.
    Tile(0).OnSelect();
    Step(1);
    EXPECT_TRUE(BorderShown(0));
    EXPECT_FALSE(BorderShown(2));
}

TEST_F(MarketScreenTest, OpeningAgainRebuildsTheListOnce) {
    Build(3, {});
    Open();
    screen->gameObject().SetActive(false);
    // Saved while the screen is closed, so the new first job can only show up if opening reads the
    // flags again.
    PrefsStore::SetBool(JobsHolder::JobKey(0), true);
    Open();
    EXPECT_EQ(ListedJobs(), (std::vector<int>{1, 2}));
    // Checked before a frame has passed: the three old tiles must already be hidden, although they
    // are destroyed only at the frame's end.
    EXPECT_EQ(ShownTiles(), 2);
    EXPECT_EQ(group->LastIndex(), 1);
    Frames(1);
    EXPECT_EQ(list->childCount(), 2);  // the old tiles are gone
}

TEST_F(MarketScreenTest, WithRoadsTheRouteFollowsThemAndAnUnknownRouteIsSaidSo) {
    Build(4, {}, true);
    // Jobs 3 and 1 fail in different ways, one for want of a road and one because its name matches
    // no area. Both must end in the same state on screen.
    holder->AllJobs[3].EndPointName = "Kirkwall";  // no road reaches it
    holder->AllJobs[1].EndPointName = "Atlantis";  // not a city of the map
    Open();
    ASSERT_EQ(group->RoutePoints().size(), 3u);  // Arkala, Chester, Penshaw
    EXPECT_FALSE(Tile(0).RouteUnknown->activeSelf());
    for (int unknown : {3, 1}) {
        Tile(unknown).OnSelect();
        EXPECT_TRUE(group->RoutePoints().empty()) << unknown;
        EXPECT_TRUE(Tile(unknown).RouteUnknown->activeSelf()) << unknown;
        // Half a second would be enough for dots to appear if a drawing had been started, and the
        // dots of the earlier route must be gone as well.
        Step(0.5f);
        EXPECT_TRUE(path->dots.empty()) << unknown;
    }
    EXPECT_TRUE(log->ContainsSubstring("Error converting string to enum: Requested value 'Atlantis' was not found."));
    EXPECT_TRUE(log->ContainsSubstring("the route of job 3 is unknown"));
}

TEST_F(MarketScreenTest, StartStoresTheSelectedJobAndLoadsTheDrivingScene) {
    Build(4, {});
    // Stands in for the training check, so this test needs no training session in the scene.
    group->TrainingCompleted = [] { return true; };
    Open();
    Tile(2).OnSelect();
    start->onClick.Invoke();
    // The fallback -7 is a value no test stores, so a missing key cannot be taken for a job index
    // or for the -1 of a free drive.
    EXPECT_EQ(PrefsStore::GetInt("currentJob", -7), 2);
    // Loading takes some frames, so the active scene is checked only after them.
    Frames(10);
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(MarketScreenTest, WithNoJobsStartIsAFreeDrive) {
    Build(0, {});
    Open();
    start->onClick.Invoke();
    // With no tile selected the stored job is -1, and the driving scene is loaded all the same.
    EXPECT_EQ(PrefsStore::GetInt("currentJob", -7), -1);
    Frames(10);
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(MarketScreenTest, UnfinishedTrainingShowsThePopupAndStartsNothing) {
    Build(8, {0, 1, 2, 3});  // four of the five training tasks done
    EXPECT_TRUE(TrainingGate::AllTasksCompleted()) << "no training screen: nothing to finish first";
    auto* training = Create("TrainingSession")->AddComponent<TutorialsSystem::TrainingSession>();
    // The tasks have indexes 0 to 4 and count as done through the same saved flags as the career
    // jobs. Jobs 0 to 3 are delivered, so only task 4 is open.
    for (int i = 0; i < 5; ++i) {
        TutorialsSystem::TrainingSessionTasksList::TrainingJobObject task;
        task.index = i;
        training->tasksList.TasksList.push_back(task);
    }
    // Uses the real check instead of a fixed answer, so the popup depends on the saved flags.
    group->TrainingCompleted = [] { return TrainingGate::AllTasksCompleted(); };
    Open();
    start->onClick.Invoke();
    EXPECT_TRUE(popup->activeSelf());
    // The check comes before anything is saved: a refused start must not leave a job selected for
    // the next drive.
    EXPECT_FALSE(PrefsStore::HasKey("currentJob"));
    Frames(10);
    EXPECT_NE(ActiveIndex(), 2);

    // Saving the fifth flag is all it takes; the check reads the flags anew on each call.
    PrefsStore::SetBool(JobsHolder::JobKey(4), true);
    EXPECT_TRUE(TrainingGate::AllTasksCompleted());
    PrefsStore::SetString(JobsHolder::JobKey(4), "damaged");  // a damaged key counts as not done
    EXPECT_FALSE(TrainingGate::AllTasksCompleted());
}

}  // namespace
