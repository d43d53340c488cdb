/*
 * Gives every tab its index and controller at start, then switches panels through SetTab. A click
 * runs from the button's listener to the tab's OnClick and on to SetTab, the same method that
 * opens the initial tab.
 */
#include "shell/TabsController.h"

#include "platform/ui/Image.h"

namespace Pluginss {
namespace {
void Tint(const engine::Ref<engine::Button>& button, engine::Color color) {
    if (!button) return;
    if (auto* image = dynamic_cast<engine::Image*>(button->graphic())) image->color = color;
}
}  // namespace

void TabsController::TabsManager::OnClick() {
    if (controller) controller->SetTab(TabIndex);
}

void TabsController::Start() {
    engine::Ref<TabsController> self(this);
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        Tabs[i].controller = self;
        Tabs[i].TabIndex = static_cast<int>(i);
        if (Tabs[i].tabButton)
            Tabs[i].tabButton->onClick.AddListener([self, i] {
                // Looks the tab up by index on each click, because a pointer into the vector would
                // dangle if Tabs were reallocated.
                if (self && i < self->Tabs.size()) self->Tabs[i].OnClick();
            });
    }
    SetTab(ActiveOnStart);
}

void TabsController::SetTab(int index) {
    if (index < 0 || index >= static_cast<int>(Tabs.size())) return;
    CurrentActive = index;
    TabsManager& selected = Tabs[static_cast<std::size_t>(index)];
    if (selected.tabPanel && selected.tabPanel->activeSelf()) return;
    // A tab without a panel always gets this far, so selecting it still hides the others and tints
    // the buttons.
    if (selected.tabPanel) selected.tabPanel->SetActive(true);
    Tint(selected.tabButton, ActiveColor);
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        if (static_cast<int>(i) == index) continue;
        if (Tabs[i].tabPanel) Tabs[i].tabPanel->SetActive(false);
        Tint(Tabs[i].tabButton, NormalColor);
    }
}

}  // namespace Pluginss
