#pragma once
// JobtileUIGroup: the market tiles' selection, the selected offer's route on the map and the
// Start button. Selecting a tile deselects the others, remembers the offer's career job index
// and draws its route from the start area's marker to the end area's (child n of AreasContainer
// is the marker of area n). With a road map whose road points include those markers, the route
// follows the roads; without one it is a straight line. An offer with no route (an area name the
// map does not know, or no road between) draws nothing and its tile says so.
//
// Start launches the selected job in the driving scene, unless training is unfinished: then
// the training pop-up shows and nothing is stored or loaded.
#include <functional>
#include <vector>

#include "market/JobTileUI.h"
#include "market/MapManager.h"
#include "market/RoutePathHandler.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class JobtileUIGroup : public engine::Component {
public:
    engine::Ref<engine::Transform> AreasContainer;
    engine::Ref<RoutePathHandler> pathHandler;
    engine::Ref<engine::Button> StartBtn;
    engine::Ref<engine::GameObject> TrainingEligibilityPopup;
    engine::Ref<MapManager> roadMap;  // optional: routes along the roads
    // Whether every training task is done; unset, there is no training to finish first.
    std::function<bool()> TrainingCompleted;
    // Raised after every DrawPath, with RoutePoints() holding the route (empty when unknown).
    engine::EventList<> OnPathDrawn;

    void InitializeTile(JobTileUI& tile, bool last);
    void OnTileSelection(JobTileUI& tile);
    void DrawPath(JobTileUI& jobTile);
    // Forgets every tile, for a list that is being built anew.
    void ClearTiles() { TilesList.clear(); }

    int LastIndex() const { return lastIndex; }
    const std::vector<engine::Ref<JobTileUI>>& Tiles() const { return TilesList; }
    // The map points of the route last drawn (empty when none was).
    const std::vector<engine::RectTransform*>& RoutePoints() const { return route; }
    // The Start button's work.
    void StartSelectedJob();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RectTransform* AreaMarker(int area) const;
    std::vector<engine::Ref<JobTileUI>> TilesList;
    int lastIndex = -1;
    std::vector<engine::RectTransform*> route;
    engine::ListenerToken startToken = 0;
};
