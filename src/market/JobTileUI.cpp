/*
 * Shows one job's texts and passes clicks to the group, which answers by calling Select, Deselect
 * and ShowRouteUnknown on its tiles. The tile never marks itself as selected. Initialized fills
 * the tile and then registers it with the group.
 */
#include "market/JobTileUI.h"

#include "market/JobtileUIGroup.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

void JobTileUI::OnEnable() {
    button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    // One click handler however often the tile is enabled.
    if (button && !clickToken) clickToken = button->onClick.AddListener([this] { OnSelect(); });
    // Called only to look the group up early and keep it.
    Group();
}

void JobTileUI::OnDisable() {
    if (button && clickToken) button->onClick.RemoveListener(clickToken);
    // Zeroed so that the next OnEnable subscribes again.
    clickToken = 0;
}

JobtileUIGroup* JobTileUI::Group() {
    // A group once found is kept; a failed search is repeated on the next call.
    if (!tilesGroup) tilesGroup = engine::Ref<JobtileUIGroup>(gameObject().GetComponentInParent<JobtileUIGroup>());
    return tilesGroup.get();
}

void JobTileUI::Initialized(const MarketManager::Job& job, bool last) {
    // Stored before the group is called, because registering the last tile can select one at once,
    // and selection reads its JobObject.
    JobObject = job;
    if (JobTitle) JobTitle->text = job.deliveryType + " " + job.cargoType + " to " + job.destination;
    if (Details) Details->text = engine::Format("{0}\n{1}\n{2}", job.distance, job.origin, job.destination);
    if (JobPrice) JobPrice->text = engine::Format("{0}", job.totalEarnings);
    ShowRouteUnknown(false);
    if (JobtileUIGroup* group = Group()) group->InitializeTile(*this, last);
}

void JobTileUI::OnSelect() {
    if (JobtileUIGroup* group = Group()) group->OnTileSelection(*this);
}

void JobTileUI::Select() {
    if (!SelectionBorder) return;
    SelectionBorder->SetActive(true);
    // Coming back from a Deselect the border is still active but faded out: play it in again.
    if (auto* tween = SelectionBorder->GetComponent<engine::Tween>()) tween->PlayForward();
}

void JobTileUI::Deselect() {
    if (!SelectionBorder) return;
    if (auto* tween = SelectionBorder->GetComponent<engine::Tween>()) tween->PlayBackward();
}

void JobTileUI::ShowRouteUnknown(bool unknown) {
    if (RouteUnknown) RouteUnknown->SetActive(unknown);
}
