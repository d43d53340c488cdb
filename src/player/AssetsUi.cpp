/*
 * Keeps labels in step with one currency's balance. Enabling, Start() and each balance signal go
 * through Refresh(), which either shows the figure at once or starts a count that Update()
 * advances. Show() is the one place that writes labels and records the shown figure.
 */
#include "player/AssetsUi.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace Pluginss {

void AssetsUi::OnEnable() {
    subscription = AssetsManagers::OnAssetsAmountChanged.Subscribe([this](Assets asset) { UiUpdate(asset); });
    // A display that was off while the balance moved must not come back showing the old figure.
    Refresh(true);
}

// The first showing is immediate: settings given after the component was enabled count too.
void AssetsUi::Start() {
    started = true;
    Refresh(false);
}

void AssetsUi::OnDisable() {
    AssetsManagers::OnAssetsAmountChanged.Unsubscribe(subscription);
    subscription = 0;
    // Update() will not finish the count while disabled, so jump to its end.
    if (counting) Show(countTo);
    counting = false;
}

void AssetsUi::UiUpdate(Assets) { Refresh(true); }

void AssetsUi::Refresh(bool mayCount) {
    // Seed before reading, so the balance below already includes a default.
    for (const AssetObject& entry : DefaultValues)
        AssetsManagers::SetDefaultValues(entry.assetType, entry.DefaultValue);
    const int64_t balance = AssetsManagers::Get(CurrentAsset);
    if (mayCount && started && CountSeconds > 0 && isActiveAndEnabled() && balance != shown) {
        // Starting from the shown figure lets a change in mid-count continue without a jump.
        countFrom = shown;
        countTo = balance;
        countElapsed = 0;
        counting = true;
        return;
    }
    counting = false;
    Show(balance);
}

void AssetsUi::Update() {
    if (!counting) return;
    countElapsed += engine::Time::deltaTime();
    const float t = std::clamp(countElapsed / CountSeconds, 0.0f, 1.0f);
    // From 100 to 300 at t = 0.25 this shows 150.
    const auto value = countFrom + static_cast<int64_t>(std::llround(static_cast<double>(countTo - countFrom) * t));
    if (value != shown) Show(value);
    if (t >= 1) counting = false;
}

void AssetsUi::AddCurrentMoney(int32_t amount) { AssetsManagers::Add(CurrentAsset, amount); }

void AssetsUi::Show(int64_t value) {
    shown = value;
    const std::string text = "$" + std::to_string(value);
    for (auto* labels : {&CurrentAssetTexts, &CurrentAssetTextsPro})
        for (auto& label : *labels)
            if (label) label->text = text;
}

}  // namespace Pluginss
