#pragma once
// UpgradesUI: one row of the upgrades screen (button, price, title, animated level bar) for one
// category. While enabled it listens to the scene's UpgradeSystem; its bar is always scaled to
// ten steps, (stored level + 1) / 10, so level 0 shows a tenth and level 9 a full bar.
#include <memory>

#include "garage/UpgradeSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UpgradesUI : public engine::Component {
public:
    UpgradeSystem::UpgradeTypes TypeOfUpgrade = UpgradeSystem::UpgradeTypes::Suspensions;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::Image> ProgessBar;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> TitleText;

    void OnUpgrade(bool isOkay, const std::string& reason, const UpgradeSystem::UpgradeItem& item);
    const UpgradeSystem::Progress* progressBar() const { return progress.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::unique_ptr<UpgradeSystem::Progress> progress;
    engine::Ref<UpgradeSystem> upgradeSystem;
    engine::ListenerToken handlerToken = 0;
    bool buttonBound = false;
};
