#pragma once
// PurchaseObjectUi: one entry of a purchasable list, made from the list's template. Clicking it
// shows its item (SelectionManager::Change).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class SelectionManager;

namespace engine {
class Image;
class Text;
}  // namespace engine

class PurchaseObjectUi : public engine::Component {
public:
    engine::Ref<engine::Image> ObjectIconElemennt, LockIconElemennt, AssetIconElement;
    engine::Ref<engine::Text> NameText, DescriptionText, PriceText;
    engine::Color LockedColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color UnlockedColor{0, 0, 0, 1};
    engine::Ref<engine::Image> UnlockedImagesForColor;  // absent: the image on NameText's parent
    engine::Ref<SelectionManager> selectionManager;
    int ObjectIndex = 0;

    void ChangeColor(bool isLocked);
    void OnSelect();

protected:
    void OnEnable() override;
};
