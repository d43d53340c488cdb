#pragma once
// JobTileUI: one offer on the market screen. Its own button selects it through the group found
// among its ancestors; the selection border shows while it is selected (its Tween, when it has
// one, plays forward on Select and backward on Deselect).
#include "market/MarketManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class JobtileUIGroup;

class JobTileUI : public engine::Component {
public:
    MarketManager::Job JobObject;
    engine::Ref<engine::Text> JobTitle, Details, JobPrice;
    engine::Ref<engine::Image> JobVehicleIcon;
    engine::Ref<engine::GameObject> SelectionBorder;
    // Shown when the map has no road route for this offer.
    engine::Ref<engine::GameObject> RouteUnknown;

    void Initialized(const MarketManager::Job& job, bool last);
    void OnSelect();
    void Select();
    void Deselect();
    void ShowRouteUnknown(bool unknown);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    JobtileUIGroup* Group();
    engine::Ref<JobtileUIGroup> tilesGroup;
    engine::Ref<engine::Button> button;
    engine::ListenerToken clickToken = 0;
};
