/*
 * Keeps one market tile selected and carries that choice through to the driving scene. Tiles
 * register through InitializeTile; a selection updates lastIndex, the borders and the route, in
 * that order within OnTileSelection. StartSelectedJob later stores lastIndex for the chosen job.
 */
#include "market/JobtileUIGroup.h"

#include <algorithm>

#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/GameObject.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

namespace {
// Compares addresses, so two tiles showing equal jobs still count as different.
bool Holds(const std::vector<engine::Ref<JobTileUI>>& list, const JobTileUI& tile) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<JobTileUI>& t) { return t.get() == &tile; });
}
}  // namespace

void JobtileUIGroup::OnEnable() {
    if (StartBtn && !startToken) startToken = StartBtn->onClick.AddListener([this] { StartSelectedJob(); });
}

void JobtileUIGroup::OnDisable() {
    if (StartBtn && startToken) StartBtn->onClick.RemoveListener(startToken);
    startToken = 0;
}

void JobtileUIGroup::InitializeTile(JobTileUI& tile, bool last) {
    if (!Holds(TilesList, tile)) TilesList.emplace_back(&tile);
    // The first tile in the list is selected, not the last one registered. Waiting for the last
    // means the route is drawn once per filled list.
    if (last && TilesList.front()) OnTileSelection(*TilesList.front());
}

void JobtileUIGroup::OnTileSelection(JobTileUI& tile) {
    // A tile that was never initialized joins here, so that later selections can deselect it.
    if (!Holds(TilesList, tile)) TilesList.emplace_back(&tile);
    for (auto& other : TilesList)
        if (other && other.get() != &tile) other->Deselect();
    lastIndex = tile.JobObject.Index;
    tile.Select();
    DrawPath(tile);
}

engine::RectTransform* JobtileUIGroup::AreaMarker(int area) const {
    // An area number outside the container's children gives null, which DrawPath treats as an
    // unknown route.
    if (!AreasContainer || area < 0 || area >= AreasContainer->childCount()) return nullptr;
    return engine::RectTransform::Of(AreasContainer->GetChild(area));
}

void JobtileUIGroup::DrawPath(JobTileUI& jobTile) {
    route.clear();
    const MarketManager::Job& job = jobTile.JobObject;
    engine::RectTransform* from = AreaMarker(static_cast<int>(job.AREA_Start));
    engine::RectTransform* to = AreaMarker(static_cast<int>(job.AREA_End));
    if (!from || !to) {
        engine::Debug::LogError("JobtileUIGroup: the map has no marker for " + job.origin + " or " + job.destination +
                                "; no route is drawn");
    } else if (roadMap) {
        for (auto& point : roadMap->CalculateShortestRoute(*from, *to))
            if (auto* rect = engine::RectTransform::Of(point.get())) route.push_back(rect);
    } else {
        route = {from, to};
    }
    // Also clears the mark when a route is found, so a tile recovers from an earlier failure.
    jobTile.ShowRouteUnknown(route.empty());
    if (route.empty())
        engine::Debug::LogWarning("JobtileUIGroup: the route of job " + std::to_string(job.Index) + " is unknown");
    // An empty route is handed over too, so the handler learns that the previous one no longer
    // holds.
    if (pathHandler) pathHandler->DrawPath(route);
    OnPathDrawn.Invoke();
}

void JobtileUIGroup::StartSelectedJob() {
    if (TrainingCompleted && !TrainingCompleted()) {
        if (TrainingEligibilityPopup) TrainingEligibilityPopup->SetActive(true);
        return;
    }
    // Written before the load is requested, so the choice is already stored when loading begins.
    Pluginss::PrefsStore::SetInt(CurrentJobKey, lastIndex);
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(DrivingSceneBuildIndex);
    else
        engine::Debug::LogError("JobtileUIGroup: no LevelLoader; the driving scene is not loaded");
}
