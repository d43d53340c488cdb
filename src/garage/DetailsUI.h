#pragma once
// DetailsUI: the details panel of the truck on display. The showroom fills the model and the
// price each time the truck changes; the other fields keep what the scene put there.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

class VehicleUpgrades;

namespace engine {
class Image;
class Text;
}  // namespace engine

class DetailsUI : public engine::Component {
public:
    engine::Ref<engine::Text> Company, Model, Class, DriveType, Rank, Price;
    engine::Ref<engine::Image> PriceIcon, VehicleThumnail;

    void SetUIOf(const VehicleUpgrades& vehicle);
    // Each text given (not nullopt) and each sprite that is not none is shown; the rest stay.
    void ChangeUI(const std::optional<std::string>& company, const std::optional<std::string>& model,
                  const std::optional<std::string>& vehicleClass, const std::optional<std::string>& driveType,
                  const std::optional<std::string>& rank, const std::optional<std::string>& price,
                  const engine::Sprite& priceIcon, const engine::Sprite& vehicleThumbnail);
    static void AssignDetails(const std::optional<std::string>& text, engine::Text* label);
    static void AssignDetails(const engine::Sprite& sprite, engine::Image* image);
};
