/*
 * Colours a list entry by its lock state and passes clicks to the SelectionManager that set
 * selectionManager and ObjectIndex on it.
 */
#include "garage/PurchaseObjectUi.h"

#include "garage/SelectionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void PurchaseObjectUi::ChangeColor(bool isLocked) {
    engine::Image* image = UnlockedImagesForColor.get();
    if (!image && NameText)
        if (engine::Transform* parent = NameText->transform().parent())
            image = parent->gameObject().GetComponent<engine::Image>();
    if (image) image->color = isLocked ? LockedColor : UnlockedColor;
}

void PurchaseObjectUi::OnSelect() {
    if (selectionManager) selectionManager->Change(ObjectIndex, true);
}

void PurchaseObjectUi::OnEnable() {
    // An entry that already has a Button gets no listener here, so enabling the same entry again
    // does not make one click call Change twice.
    if (GetComponent<engine::Button>()) return;
    auto* button = gameObject().AddComponent<engine::Button>();
    button->onClick.AddPersistentListener([self = engine::Ref<PurchaseObjectUi>(this)] {
        if (self) self->OnSelect();
    });
}
