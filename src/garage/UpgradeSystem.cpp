/*
 * Sells upgrade levels for the truck on display and reports each attempt. A button press finds the
 * category's row, and Upgrade checks the truck, the level and the money before it pays and stores
 * the next level. The result goes out through UpgradeCallBack, where DefaultHandler logs it and
 * the rows on screen repaint. Levels are not cached: each query finds the truck and reads the
 * store again.
 */
#include "garage/UpgradeSystem.h"

#include <algorithm>

#include "core/PrefsStore.h"
#include "core/SaveNotice.h"
#include "garage/CarSelection.h"
#include "garage/VehicleUpgrades.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/UIScreenFader.h"

using Pluginss::AssetsManagers;
using Pluginss::PrefsStore;

// ---- UpgradeItem ----

VehicleUpgrades* UpgradeSystem::UpgradeItem::vehicle() { return engine::FindObjectOfType<VehicleUpgrades>(); }

// The underscore is dropped from the category name so that the one added here separates it from
// the CarID. The present ten names have none and pass unchanged. Levels already saved are found
// only while both parts of the key stay the same.
std::string UpgradeSystem::LevelKey(const VehicleUpgrades& vehicle, UpgradeTypes upgradeType) {
    std::string type = engine::EnumName(upgradeType);
    std::erase(type, '_');
    return vehicle.CarID() + "_" + type;
}

int UpgradeSystem::StoredLevel(const VehicleUpgrades& vehicle, UpgradeTypes upgradeType) {
    return PrefsStore::GetInt(LevelKey(vehicle, upgradeType), 0);
}

std::string UpgradeSystem::UpgradeItem::UpgradeKey() const {
    VehicleUpgrades* v = vehicle();
    return v ? LevelKey(*v, TypeOfUpgrade) : std::string();
}

int UpgradeSystem::UpgradeItem::CurrentLevel() const {
    VehicleUpgrades* v = vehicle();
    return v ? StoredLevel(*v, TypeOfUpgrade) : 0;
}

// With the default prices, level 0 costs 1000 + 100 + 20 × 10 = 1300 and level 5 costs 1000 + 500
// + 20 × 50 = 2500. Dividing before multiplying drops the remainder: a base price of 150 at level
// 1 adds 20 × 1 = 20, not 30.
int UpgradeSystem::UpgradeItem::GetUpgradePrice() const {
    const int level = CurrentLevel();
    const int b = level == 0 ? 1 : level;
    return PricePerUpgrade + b * ExtraChargePerLevel + PercentageOnLevels * ((PricePerUpgrade * b) / 100);
}

void UpgradeSystem::UpgradeItem::Upgrade(ResultHandler* handler) const {
    auto report = [&](bool ok, const std::string& reason) {
        if (handler && handler->ListenerCount() > 0) handler->Invoke(ok, reason, *this);
    };
    VehicleUpgrades* v = vehicle();
    if (!v) return report(false, "Car object not found!");
    // The level is read once, and the checks below return before anything is written, so the value
    // stored later is exactly one above the level that was tested.
    const int level = StoredLevel(*v, TypeOfUpgrade);
    if (level >= maxUpgradeLevel) return report(false, engine::EnumName(TypeOfUpgrade) + " Reached to Max Level!");
    const int price = GetUpgradePrice();
    if (!AssetsManagers::IsEnough(CurrencyUsed, price))
        return report(false, engine::EnumName(CurrencyUsed) + " Not Enough For This Upgrade!");
    {
        // The inner braces close this scope before the report, so listeners, including the one
        // that shows the save notice, run after the write has ended.
        PrefsStore::WriteScope save;  // the payment and the level together
        AssetsManagers::Deduct(CurrencyUsed, price);
        PrefsStore::SetInt(LevelKey(*v, TypeOfUpgrade), level + 1);
    }
    report(true, "SUCCESS");
}

// ---- Progress ----

void UpgradeSystem::Progress::Fill(float to) {
    // Starts from the value last drawn, so a fill that interrupts another continues without a
    // jump.
    m_ToLerp = to;
    m_FromLerp = lastFrom;
    lerp = true;
}

void UpgradeSystem::Progress::Step(float dt) {
    if (!lerp) return;
    m_ActualLerpTime += dt;
    // The clamp makes a long frame land exactly on the target. Going from 0.1 to 0.5 with 0.25 of
    // 0.5 seconds gone, t is 0.5 and the bar shows 0.3.
    const float t = std::clamp(m_ActualLerpTime / m_TimeForLerpInSeconds, 0.0f, 1.0f);
    const float value = m_FromLerp + (m_ToLerp - m_FromLerp) * t;
    if (fillBar) fillBar->SetFillAmount(value);
    lastFrom = value;
    if (m_ActualLerpTime >= m_TimeForLerpInSeconds) {
        // The clock is reset here and not in Fill, so the next fill after a finished one gets its
        // full time.
        m_ActualLerpTime = 0;
        lerp = false;
    }
}

// ---- UpgradeSystem ----

UpgradeSystem::UpgradeSystem() { UpgradeCallBack.AddPersistentListener(&UpgradeSystem::DefaultHandler); }

void UpgradeSystem::DefaultHandler(bool isOkay, const std::string& reason, const UpgradeItem& item) {
    engine::Debug::Log(engine::EnumName(item.TypeOfUpgrade) + " = " + reason +
                       " Level=" + std::to_string(item.CurrentLevel()));
    CarSelection* showroom = engine::FindObjectOfType<CarSelection>();
    if (isOkay && showroom) Pluginss::SaveNotice::Show(&showroom->gameObject());  // only when it could not be saved
    // The money panel is chosen by the word "Enough" in the refusal text, so rewording that
    // message in Upgrade would stop the panel from appearing.
    if (isOkay || reason.find("Enough") == std::string::npos) return;
    if (!showroom || !showroom->MoneyNotEnoughUI) return;
    if (auto* fader = showroom->MoneyNotEnoughUI->GetComponent<Pluginss::UIScreenFader>()) fader->FadeIn();
}

// The first row of the category wins. Without one the result is null, which makes a button press
// do nothing and the price and level read 0.
const UpgradeSystem::UpgradeItem* UpgradeSystem::Find(UpgradeTypes upgradeType) const {
    for (const UpgradeItem& item : Upgrades)
        if (item.TypeOfUpgrade == upgradeType) return &item;
    return nullptr;
}

void UpgradeSystem::UpgradeButtonPressed(UpgradeTypes upgradeType) {
    if (const UpgradeItem* item = Find(upgradeType)) item->Upgrade(&UpgradeCallBack);
}

int UpgradeSystem::GetPrice(UpgradeTypes upgradeType) const {
    const UpgradeItem* item = Find(upgradeType);
    return item ? item->GetUpgradePrice() : 0;
}

int UpgradeSystem::GetLevel(UpgradeTypes upgradeType) const {
    const UpgradeItem* item = Find(upgradeType);
    return item ? item->CurrentLevel() : 0;
}

// Sends every row through the callback as a success with the reason "start", so listeners redraw
// although nothing was bought.
void UpgradeSystem::RefreshDetails() {
    if (UpgradeCallBack.ListenerCount() == 0) return;
    // A copy: a handler may change the rows' subscriptions while this runs.
    const std::vector<UpgradeItem> items = Upgrades;
    for (const UpgradeItem& item : items) UpgradeCallBack.Invoke(true, "start", item);
}

std::vector<UpgradeSystem::UpgradeItem> UpgradeSystem::DefaultItems() {
    std::vector<UpgradeItem> items;
    for (UpgradeTypes type : engine::EnumValues<UpgradeTypes>()) {
        UpgradeItem item;
        item.TypeOfUpgrade = type;
        item.id = engine::EnumName(type);
        items.push_back(item);
    }
    return items;
}
