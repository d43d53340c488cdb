// The market plans: the autopilot boots like a player, opens the market from the career panel,
// selects tile N (scrolling the list by dragging it when the tile is out of view), waits for the
// tile's route to finish growing on the map and presses Start. It acts only through clicks and
// drags through the UI event system, and then through the driving inputs of the job plan.
//
//   market:N                 reached when the driving scene runs the tile's job and the job is
//                            delivered; the training pop-up in its way means not reached
//   market:N:training-gate   reached when Start shows the training pop-up instead, with nothing
//                            stored under "currentJob" and no scene loaded
#include <charconv>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/RoadPilot.h"
#include "core/PrefsStore.h"
#include "jobs/JobsManager.h"
#include "market/JobtileUIGroup.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

namespace {

// Real seconds the menu part may take: the start-up bar and the pack, the market, the route.
constexpr float kMenuLimitSeconds = 180.0f;
// Compared with the time since the scene loaded, so a freshly loaded scene gets half a second of
// play before the first click.
constexpr float kSettleSeconds = 0.5f;
// How long the plan watches the menu after Start before it calls the gate held.
constexpr float kGateWatchSeconds = 1.5f;
// Counted from the first frame on which the route is found no longer drawing, not from the click
// on the tile.
constexpr float kLookSeconds = 1.0f;

// True once the wanted scene is active, the loader's body is hidden and the settle time has
// passed. It only looks, so a step can ask again on each frame.
bool SceneSettled(int buildIndex) {
    auto& loader = Pluginss::LevelLoader::Manager;
    // With no loader, or a loader without a body, nothing counts as loading and the other two
    // conditions decide.
    const bool loading = loader && loader->loaderBody && loader->loaderBody->activeInHierarchy();
    return engine::SceneManager::GetActiveScene().buildIndex() == buildIndex && !loading &&
           engine::Time::timeSinceLevelLoad() >= kSettleSeconds;
}

// A state machine that runs at most one step per frame. A step that cannot go on yet simply
// returns and is tried again next frame; a step that succeeds sets the next one. Once drive is
// set, the menu steps are over and the frames go to the job plan.
class MarketPlan final : public Autopilot {
public:
    MarketPlan(int tileIndex, bool expectGate) : tile(tileIndex), gate(expectGate) {}

    int Begin() override { return StartupSceneBuildIndex; }

    void BeforeFrame() override {
        if (Finished()) return;
        // Checked before the time limit, so the limit covers the menu part alone and a long haul
        // cannot run into it.
        if (drive) return Drive();
        if (engine::Time::realtimeSinceStartup() > kMenuLimitSeconds)
            return Conclude(1, "autoplay: gave up " + StepName());
        switch (step) {
            case Step::OpenMarket:
                return OpenMarket();
            case Step::SelectTile:
                return SelectTile();
            case Step::WaitForRoute:
                return WaitForRoute();
            case Step::AfterStart:
                return AfterStart();
        }
    }

private:
    enum class Step { OpenMarket, SelectTile, WaitForRoute, AfterStart };

    // Completes the "gave up" message, so the log names the step on which the time ran out.
    std::string StepName() const {
        switch (step) {
            case Step::OpenMarket:
                return "waiting for the menu's market button";
            case Step::SelectTile:
                return engine::Format("looking for market tile {0}", tile);
            case Step::WaitForRoute:
                return "waiting for the route to finish growing";
            case Step::AfterStart:
                return "waiting for the driving scene after Start";
        }
        return "";
    }

    // Logs only clicks that landed. On false the callers leave their step unchanged, which makes
    // the next frame try again.
    static bool Click(engine::GameObject* go, const std::string& what) {
        if (!RoadPilot::Click(go)) return false;
        engine::Debug::Log("autoplay: clicked " + what);
        return true;
    }

    void OpenMarket() {
        if (!SceneSettled(MenuSceneBuildIndex)) return;
        if (Click(RoadPilot::FindShownButton("MarketButton"), "MarketButton")) {
            step = Step::SelectTile;
            stepStart = engine::Time::unscaledTime();
        }
    }

    void SelectTile() {
        // Looked up afresh each frame. Until the market's group exists and is active there is
        // nothing to click, and the overall limit ends a wait that goes on too long.
        auto* group = engine::FindObjectOfType<JobtileUIGroup>();
        if (!group || !group->isActiveAndEnabled()) return;
        const auto& tiles = group->Tiles();
        // Tiles count from 0: with 3 offers, tile 2 passes and tile 3 does not.
        if (static_cast<int>(tiles.size()) <= tile) {
            // A short list is tolerated for two seconds after the market button was clicked,
            // because the tiles may not all be there at once.
            if (engine::Time::unscaledTime() - stepStart > 2.0f)
                Conclude(1, engine::Format("autoplay: the market shows {0} offers, no tile {1}", tiles.size(), tile));
            return;
        }
        JobTileUI* target = tiles[static_cast<std::size_t>(tile)].get();
        if (!target) return;
        if (Click(&target->gameObject(), engine::Format("market tile {0}", tile))) {
            // The tile's position and its job index are different numbers. From here on the plan
            // checks and drives by the job index.
            expectedIndex = target->JobObject.Index;
            // Confirms that the click selected this tile's job; otherwise the later steps would
            // follow the wrong route and start the wrong job.
            if (group->LastIndex() != expectedIndex)
                return Conclude(1, engine::Format("autoplay: tile {0} was clicked but job {1} is selected", tile,
                                                  group->LastIndex()));
            engine::Debug::Log(engine::Format("autoplay: tile {0} offers job {1}", tile, expectedIndex));
            step = Step::WaitForRoute;
            return;
        }
        // Out of view: drag the list up by about a tile, as a thumb would.
        if (++scrolls > 40) return Conclude(1, engine::Format("autoplay: market tile {0} never came into view", tile));
        // The drag has to happen inside the scroll view that holds the tile, so the view is found
        // from the tile upwards.
        auto* list = target->gameObject().GetComponentInParent<engine::ScrollRect>();
        auto* rect = list ? engine::RectTransform::Of(&list->transform()) : nullptr;
        if (!rect) return Conclude(1, "autoplay: the market's tiles are not in a scroll view");
        const engine::Rect r = engine::EventSystem::ScreenRectOf(*rect);
        // The drag starts in the middle of the view and covers a fifth of its height: a view 500
        // high is dragged by 100. The next frame tries the click again before dragging further.
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::EventSystem::Drag(centre, centre + engine::Vector2{0, r.height / 5}, 8);
    }

    void WaitForRoute() {
        auto* group = engine::FindObjectOfType<JobtileUIGroup>();
        if (!group) return Conclude(1, "autoplay: the market screen went away");
        RoutePathHandler* path = group->pathHandler.get();
        if (!path || path->IsDrawing()) return;
        // A player looks at the route before pressing Start.
        if (routeDoneAt < 0) routeDoneAt = engine::Time::unscaledTime();
        // routeDoneAt is set once, so the second of looking runs on even if Start has to be
        // clicked several times.
        if (engine::Time::unscaledTime() - routeDoneAt < kLookSeconds) return;
        // A missing route is only logged; Start is still pressed, and what follows decides the
        // result.
        if (group->RoutePoints().empty())
            engine::Debug::LogWarning("autoplay: the market knows no route for this job");
        else
            engine::Debug::Log(engine::Format("autoplay: the route has grown ({0} dots)", path->dots.size()));
        // Must be read before the click, since Start may write this key. A retry reads it again,
        // so the value is the one just before the click that landed. An absent key reads as -1.
        storedBefore = Pluginss::PrefsStore::GetInt(CurrentJobKey, -1);
        if (Click(group->StartBtn ? &group->StartBtn->gameObject() : nullptr, "MarketStartButton")) {
            step = Step::AfterStart;
            stepStart = engine::Time::unscaledTime();
        }
    }

    void AfterStart() {
        // The group may be gone once the menu is left; popup is then false and the checks below go
        // by the scene alone.
        auto* group = engine::FindObjectOfType<JobtileUIGroup>();
        const bool popup =
            group && group->TrainingEligibilityPopup && group->TrainingEligibilityPopup->activeInHierarchy();
        const int stored = Pluginss::PrefsStore::GetInt(CurrentJobKey, -1);
        const bool menu = engine::SceneManager::GetActiveScene().buildIndex() == MenuSceneBuildIndex;
        if (popup) {
            if (!gate) return Conclude(1, "autoplay: training is unfinished; Start showed the training pop-up");
            // Compared with the value before Start, not with -1, so a job stored by an earlier
            // session is no failure: 4 before and 4 after passes.
            if (stored != storedBefore)
                return Conclude(1, "autoplay: the training pop-up showed, yet Start stored a job");
            if (!menu || (Pluginss::LevelLoader::Manager && Pluginss::LevelLoader::Manager->loaderBody &&
                          Pluginss::LevelLoader::Manager->loaderBody->activeInHierarchy()))
                return Conclude(1, "autoplay: the training pop-up showed, yet a scene is loading");
            // Both checks above run again on every frame of the watch, so a job stored or a load
            // begun late, but within the watch, still fails the plan.
            if (engine::Time::unscaledTime() - stepStart >= kGateWatchSeconds)
                Conclude(0, "autoplay: Start showed the training pop-up; nothing was stored or loaded");
            return;
        }
        // Without the pop-up, a gate plan keeps waiting while the menu is active and fails as soon
        // as another scene is. If neither happens, the menu time limit ends it.
        if (gate) {
            if (!menu) Conclude(1, "autoplay: Start launched the job; no training pop-up");
            return;
        }
        engine::Scene& scene = engine::SceneManager::GetActiveScene();
        if (scene.buildIndex() != DrivingSceneBuildIndex || !scene.isLive()) return;
        if (stored != expectedIndex)
            return Conclude(
                1, engine::Format("autoplay: the driving scene runs job {0}, not job {1}", stored, expectedIndex));
        std::string error;
        // The inner plan's Begin is not called: it would store the job and ask for the driving
        // scene, but Start has done both, as the checks above have just confirmed.
        drive = MakeJobPlan(std::to_string(expectedIndex), error);
        if (!drive) return Conclude(1, "autoplay: " + error);
        engine::Debug::Log(engine::Format("autoplay: driving job {0} from the market", expectedIndex));
        Drive();
    }

    // Passes the frame on and, once the job plan has finished, turns its exit code into this
    // plan's own result.
    void Drive() {
        drive->BeforeFrame();
        if (!drive->Finished()) return;
        if (drive->ExitCode() == 0)
            Conclude(0, engine::Format("autoplay: market job {0} delivered", expectedIndex));
        else
            Conclude(1, engine::Format("autoplay: market job {0} was not delivered", expectedIndex));
    }

    int tile;
    bool gate;
    Step step = Step::OpenMarket;
    float stepStart = 0;
    int scrolls = 0;
    int expectedIndex = -1;
    int storedBefore = -1;
    // Negative until the route has been seen complete; time values are never negative, so -1 can
    // stand for "not yet".
    float routeDoneAt = -1;
    // Owned here and null during the menu part; being set is what switches BeforeFrame to driving.
    std::unique_ptr<Autopilot> drive;
};

}  // namespace

// Turns "N" or "N:training-gate" into a plan. On bad input it returns null and fills error; on
// success error is left untouched.
std::unique_ptr<Autopilot> MakeMarketPlan(const std::string& arguments, std::string& error) {
    std::string number = arguments;
    bool gate = false;
    // Splits at the first colon: "2:training-gate" gives tile 2 with the gate expected, while "2:"
    // has an empty option and is refused.
    if (const auto colon = arguments.find(':'); colon != std::string::npos) {
        number = arguments.substr(0, colon);
        const std::string option = arguments.substr(colon + 1);
        if (option != "training-gate") {
            error = "unknown market plan option \"" + option + "\" (market:N or market:N:training-gate)";
            return nullptr;
        }
        gate = true;
    }
    int index = -1;
    const char* const end = number.data() + number.size();
    // from_chars would accept a minus sign, so "-1" has to be refused here. Text after the digits,
    // as in "3x", and numbers too large for an int are caught by the parse result below.
    const bool digits = !number.empty() && number.front() >= '0' && number.front() <= '9';
    if (const auto parsed = std::from_chars(number.data(), end, index);
        !digits || parsed.ec != std::errc() || parsed.ptr != end) {
        error = "market plan needs a tile number, e.g. market:0 (got \"" + arguments + "\")";
        return nullptr;
    }
    // Whether the tile exists is not known yet; SelectTile finds out when the market is open.
    return std::make_unique<MarketPlan>(index, gate);
}
