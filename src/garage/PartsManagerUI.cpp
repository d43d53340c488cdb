#include "garage/PartsManagerUI.h"

#include <algorithm>
#include <string>

#include "garage/GarageCamera.h"
#include "garage/PartsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void PartsManagerUI::Start() { partsManager = engine::Ref<PartsManager>(engine::FindObjectOfType<PartsManager>()); }

void PartsManagerUI::GoToSelectMenu(const std::string&) { StartRoutine(FadeBetween(SelectItemCanvas, GearsCanvas)); }

void PartsManagerUI::GoBack() {
    StartRoutine(FadeBetween(GearsCanvas, SelectItemCanvas));
    if (GarageCamera* camera = engine::FindObjectOfType<GarageCamera>()) camera->state = CameraState::Orbiting;
}

engine::Routine PartsManagerUI::FadeBetween(engine::Ref<engine::CanvasGroup> enable,
                                            engine::Ref<engine::CanvasGroup> disable) {
    if (!enable || !disable) co_return;
    enable->gameObject().SetActive(true);
    enable->alpha = 0;
    disable->alpha = 1;
    // A panel faded to nothing stays active; it must not keep taking the clicks (and the hotkeys)
    // meant for the panel now shown, and that one takes them once it is there.
    disable->interactable = disable->blocksRaycasts = false;
    while (enable && disable && enable->alpha < 1 && disable->alpha > 0) {
        enable->alpha = std::min(1.0f, enable->alpha + 0.01f);
        disable->alpha = std::max(0.0f, disable->alpha - 0.01f);
        co_await engine::EndOfFrame();
    }
    if (enable) enable->interactable = enable->blocksRaycasts = true;
}
