/*
 * Fills an item's list entry from its fields and switches both the item and the entry between
 * locked and unlocked. InitObject fills the entry first and settles the lock second, because
 * unlocking puts PurchasedIcon where SetDetails has just put AssetIcon. A successful purchase ends
 * in the same UnlockObject. The item works without an entry: the UI steps are then skipped.
 */
#include "garage/PurchaseObject.h"

#include "core/PrefsStore.h"
#include "garage/PurchaseObjectUi.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Pluginss::PrefsStore;

void PurchaseObject::SetDetails() {
    PurchaseObjectUi* ui = UIObject.get();
    if (!ui) return;
    if (ui->ObjectIconElemennt) ui->ObjectIconElemennt->sprite = ObjectIcon;
    if (ui->NameText) ui->NameText->text = Name;
    if (ui->DescriptionText) ui->DescriptionText->text = Description;
    if (ui->PriceText) ui->PriceText->text = std::to_string(Price);
    if (ui->AssetIconElement) ui->AssetIconElement->sprite = AssetIcon;
}

void PurchaseObject::InitObject() {
    SetDetails();
    if (defaultUnlocked) {
        // The saved bool means locked, so false records the item as owned.
        PrefsStore::SetBool(ID, false);
        UnlockObject();
        return;
    }
    if (PrefsStore::GetBoolOrDefault(ID, true))
        LockObject();
    else
        UnlockObject();
}

// Changes only the flag in memory and the entry. A caller that wants the unlock to last must also
// write false under ID, as InitObject and PurchaseItem do.
void PurchaseObject::UnlockObject() {
    Lock = Pluginss::ObjectLocks::Unlocked;
    if (PurchaseObjectUi* ui = UIObject.get()) {
        if (ui->LockIconElemennt) ui->LockIconElemennt->gameObject().SetActive(false);
        if (ui->PriceText) ui->PriceText->gameObject().SetActive(false);
        if (ui->AssetIconElement) ui->AssetIconElement->sprite = PurchasedIcon;
        ui->ChangeColor(false);
    }
}

void PurchaseObject::LockObject() {
    Lock = Pluginss::ObjectLocks::Locked;
    if (PurchaseObjectUi* ui = UIObject.get()) {
        if (ui->LockIconElemennt) ui->LockIconElemennt->gameObject().SetActive(true);
        if (ui->PriceText) ui->PriceText->gameObject().SetActive(true);
        if (ui->AssetIconElement) {
            ui->AssetIconElement->gameObject().SetActive(true);
            ui->AssetIconElement->sprite = AssetIcon;
        }
        ui->ChangeColor(true);
    }
}

void PurchaseObject::PurchaseItem(const std::function<void(bool)>& callback) {
    engine::Ref<PurchaseObject> self(this);
    PrefsStore::WriteScope save;  // the payment and the unlock together
    Pluginss::AssetsManagers::Purchase(PriceType, Price, [self, callback](Pluginss::Assets, bool success) {
        // The Ref turns empty if the item is gone by the time the outcome arrives; the caller's
        // callback is still told.
        if (success && self) {
            PrefsStore::SetBool(self->ID, false);
            self->UnlockObject();
        }
        if (callback) callback(success);
    });
}
