/*
 * Writes truck details into optional labels and images. Both SetUIOf and ChangeUI pass each value
 * through AssignDetails, which skips a missing value or a missing widget, so a panel may leave out
 * fields.
 */
#include "garage/DetailsUI.h"

#include "garage/VehicleUpgrades.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void DetailsUI::SetUIOf(const VehicleUpgrades& vehicle) {
    AssignDetails(vehicle.ModelName, Model.get());
    // This is the price in the VehicleUpgrades record, a separate field from Car::Price, which is
    // the one Buy charges.
    AssignDetails(std::to_string(vehicle.Price), Price.get());
}

void DetailsUI::ChangeUI(const std::optional<std::string>& company, const std::optional<std::string>& model,
                         const std::optional<std::string>& vehicleClass, const std::optional<std::string>& driveType,
                         const std::optional<std::string>& rank, const std::optional<std::string>& price,
                         const engine::Sprite& priceIcon, const engine::Sprite& vehicleThumbnail) {
    AssignDetails(company, Company.get());
    AssignDetails(model, Model.get());
    AssignDetails(vehicleClass, Class.get());
    AssignDetails(driveType, DriveType.get());
    AssignDetails(rank, Rank.get());
    AssignDetails(price, Price.get());
    AssignDetails(priceIcon, PriceIcon.get());
    AssignDetails(vehicleThumbnail, VehicleThumnail.get());
}

void DetailsUI::AssignDetails(const std::optional<std::string>& text, engine::Text* label) {
    // An empty string still counts as given and clears the label; only nullopt keeps the old text.
    if (text && label) label->text = *text;
}

void DetailsUI::AssignDetails(const engine::Sprite& sprite, engine::Image* image) {
    if (sprite && image) image->sprite = sprite;
}
