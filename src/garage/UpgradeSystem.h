#pragma once
// UpgradeSystem: the garage's ten upgrade categories for the truck on display, each bought level
// by level up to 10 for a price that grows with the level. Levels are saved per truck and
// category under "<CarID>_<category>" (LANDROVERVAG_Steering), the number of levels bought.
//
// Every attempt reports through UpgradeCallBack with (isOkay, reason, item): "SUCCESS", or one of
// the refusals "Car object not found!", "<category> Reached to Max Level!", "<currency> Not
// Enough For This Upgrade!". A refusal moves no money and stores no level.
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "garage/UpgradeTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"

class VehicleUpgrades;

namespace engine {
class Image;
}

class UpgradeSystem : public engine::Component {
public:
    using Classes = UpgradeSystemTypes::Classes;
    using WheelsDrive = UpgradeSystemTypes::WheelsDrive;
    using Companies = UpgradeSystemTypes::Companies;
    using UpgradeTypes = UpgradeSystemTypes::UpgradeTypes;
    using CustomizationsClass = UpgradeSystemTypes::CustomizationsClass;

    class UpgradeItem;
    using ResultHandler = engine::EventList<bool, const std::string&, const UpgradeItem&>;

    class UpgradeItem {
    public:
        std::string id = "UpgradeItem";
        UpgradeTypes TypeOfUpgrade = UpgradeTypes::Suspensions;
        int PricePerUpgrade = 1000;
        int PercentageOnLevels = 20;
        int ExtraChargePerLevel = 100;
        Pluginss::Assets CurrencyUsed = Pluginss::Assets::Money;

        // The first active VehicleUpgrades of the loaded scenes (the showroom shows one truck).
        static VehicleUpgrades* vehicle();
        // "" while no truck is on display.
        std::string UpgradeKey() const;
        int CurrentLevel() const;
        int MaxUpgradeLevel() const { return maxUpgradeLevel; }
        bool CanUpgrade() const { return CurrentLevel() < maxUpgradeLevel; }
        // PricePerUpgrade + b × ExtraChargePerLevel + PercentageOnLevels × ((PricePerUpgrade × b) ÷ 100),
        // b the stored level or 1 at level 0, the division truncating first: levels 0 and 1 cost
        // the same.
        int GetUpgradePrice() const;
        int UpgradePrice() const { return GetUpgradePrice(); }
        // One purchase attempt, reported through `handler` when it has listeners.
        void Upgrade(ResultHandler* handler) const;

    private:
        int maxUpgradeLevel = 10;
    };

    // The animated fill of one level bar: each Fill eases from the value shown to the new one in
    // m_TimeForLerpInSeconds. A fill started while another runs keeps the earlier clock, so it
    // ends when that one would have.
    class Progress {
    public:
        float m_TimeForLerpInSeconds = 0.5f;
        float m_ActualLerpTime = 0;
        float m_FromLerp = 0;
        float m_ToLerp = 1;
        bool lerp = false;
        float lastFrom = 0;
        engine::Ref<engine::Image> fillBar;

        void Fill(float to);
        void Step(float dt);
    };

    std::vector<UpgradeItem> Upgrades;
    ResultHandler UpgradeCallBack;

    UpgradeSystem();

    void UpgradeButtonPressed(UpgradeTypes upgradeType);
    int GetPrice(UpgradeTypes upgradeType) const;
    int GetLevel(UpgradeTypes upgradeType) const;
    void RefreshDetails();
    const UpgradeItem* Find(UpgradeTypes upgradeType) const;

    // The key of a category's level for a given truck record; the driving scene reads the levels
    // of the truck it drives through it.
    static std::string LevelKey(const VehicleUpgrades& vehicle, UpgradeTypes upgradeType);
    static int StoredLevel(const VehicleUpgrades& vehicle, UpgradeTypes upgradeType);
    // The ten categories with the default prices, in category order.
    static std::vector<UpgradeItem> DefaultItems();

private:
    static void DefaultHandler(bool isOkay, const std::string& reason, const UpgradeItem& item);
};
