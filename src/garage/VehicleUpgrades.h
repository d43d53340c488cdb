#pragma once
// VehicleUpgrades: the garage's record of one truck (maker, model, class, drive, price). It sits
// on each truck model; the showroom copies its price, the upgrade keys are made from its CarID,
// and the driving scene reads the same record to apply the levels bought.
#include <string>

#include "core/AssetsManagers.h"
#include "garage/UpgradeTypes.h"
#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

class VehicleUpgrades : public engine::Component {
public:
    UpgradeSystemTypes::Companies CompanyName = UpgradeSystemTypes::Companies::None;
    std::string ModelName = "Vag";
    UpgradeSystemTypes::WheelsDrive wheelsDrive = UpgradeSystemTypes::WheelsDrive::FWD;
    int Rank = 0;
    Pluginss::Assets Currency = Pluginss::Assets::Money;
    int Price = 100000;
    UpgradeSystemTypes::Classes VehicleClass = UpgradeSystemTypes::Classes::A;
    engine::Sprite CarThumbnail;
    UpgradeSystemTypes::CustomizationsClass customizationLevels;

    // The maker's name in upper case without "_", then the model in upper case: LANDROVERVAG.
    // Two records with the same maker and upper-cased model share their upgrade levels.
    std::string CarID() const;
};
