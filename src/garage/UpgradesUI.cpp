/*
 * Drives one row of the upgrade screen: price, title, level bar and buy button for a single
 * category. While enabled, the row listens to UpgradeCallBack, and each report for its category
 * restarts the bar and rewrites the price. Update moves the bar.
 */
#include "garage/UpgradesUI.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// The bar is one step ahead of the level: level 0 shows 0.1 and level 4 shows 0.5.
float BarFor(int level) { return static_cast<float>(level + 1) / 10.0f; }
}  // namespace

void UpgradesUI::OnEnable() {
    upgradeSystem = engine::Ref<UpgradeSystem>(engine::FindObjectOfType<UpgradeSystem>());
    if (!upgradeSystem) {
        engine::Debug::Log("Upgrade System not found");
        return;
    }
    // The listener captures a bare this, so OnDisable has to remove it by this token before the
    // row goes away.
    handlerToken = upgradeSystem->UpgradeCallBack.AddListener(
        [this](bool ok, const std::string& reason, const UpgradeSystem::UpgradeItem& item) {
            OnUpgrade(ok, reason, item);
        });
    // Bound once for the row's life: enabling it again must not make one press buy two levels.
    if (UpgradeButton && !buttonBound) {
        buttonBound = true;
        UpgradeButton->onClick.AddPersistentListener([self = engine::Ref<UpgradesUI>(this)] {
            if (self && self->upgradeSystem) self->upgradeSystem->UpgradeButtonPressed(self->TypeOfUpgrade);
        });
    }
    if (PriceText) PriceText->text = std::to_string(upgradeSystem->GetPrice(TypeOfUpgrade));
    if (TitleText) TitleText->text = engine::EnumName(TypeOfUpgrade);
    if (ProgessBar) {
        progress = std::make_unique<UpgradeSystem::Progress>();
        progress->fillBar = ProgessBar;
        // A new Progress starts at 0, so the bar grows from empty each time the row is enabled.
        progress->Fill(BarFor(upgradeSystem->GetLevel(TypeOfUpgrade)));
    }
}

void UpgradesUI::OnDisable() {
    if (!upgradeSystem) upgradeSystem = engine::Ref<UpgradeSystem>(engine::FindObjectOfType<UpgradeSystem>());
    if (!upgradeSystem)
        engine::Debug::Log("Upgrade System not found");
    else
        upgradeSystem->UpgradeCallBack.RemoveListener(handlerToken);
    progress.reset();
}

void UpgradesUI::Update() {
    if (progress) progress->Step(engine::Time::deltaTime());
}

// The outcome is ignored because price and level are read back from the store; after a refusal the
// row simply shows the same values again.
void UpgradesUI::OnUpgrade(bool, const std::string&, const UpgradeSystem::UpgradeItem& item) {
    if (item.TypeOfUpgrade != TypeOfUpgrade) return;
    if (progress) progress->Fill(BarFor(item.CurrentLevel()));
    if (PriceText && upgradeSystem) PriceText->text = std::to_string(upgradeSystem->GetPrice(TypeOfUpgrade));
}
