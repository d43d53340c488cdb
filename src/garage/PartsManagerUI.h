#pragma once
// PartsManagerUI: switches the garage between its main panel (GearsCanvas) and the part
// selection panel (SelectItemCanvas) with a cross-fade, and sends the garage camera back to
// circling the truck when the player leaves the selection.
//
// The cross-fade steps both alphas by 0.01 a frame (about 100 frames at any frame rate) until
// either reaches its end; the faded-out panel stays active at alpha 0. A fade started while
// another runs does not stop it. The panel faded out stops taking clicks as the fade begins, the
// panel faded in takes them once it is fully shown.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PartsManager;

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

class PartsManagerUI : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> GearsCanvas, SelectItemCanvas;
    engine::Ref<engine::Button> nextButton, previousButton;

    void InitializeUI(PartsManager&) {}
    void GoToSelectMenu(const std::string& partName);
    void GoBack();

protected:
    void Start() override;

private:
    engine::Routine FadeBetween(engine::Ref<engine::CanvasGroup> enable, engine::Ref<engine::CanvasGroup> disable);
    engine::Ref<PartsManager> partsManager;
};
