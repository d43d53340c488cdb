#pragma once
// TabsController: one tab bar. Each tab is a button and a panel; selecting a tab shows its
// panel, hides the others and tints the buttons (ActiveColor for the selected one).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace Pluginss {

class TabsController : public engine::Component {
public:
    struct TabsManager {
        engine::Ref<engine::Button> tabButton;
        engine::Ref<engine::GameObject> tabPanel;
        engine::Ref<TabsController> controller;  // set at start
        int TabIndex = 0;                        // set at start
        void OnClick();
    };

    int CurrentActive = 0;
    int ActiveOnStart = 0;
    std::string io;  // authoring label
    engine::Color ActiveColor = engine::Color::white();
    engine::Color NormalColor = engine::Color::white();
    std::string io2;  // authoring label
    std::vector<TabsManager> Tabs;

    // An index outside Tabs does nothing. Selecting the tab whose panel is already active changes
    // nothing else (other panels and the tints stay as they are).
    void SetTab(int index);

protected:
    void Start() override;
};

}  // namespace Pluginss
