/*
 * Runs a pick-one list from start to purchase. Start collects the items, builds their entries and
 * shows the first choice; from then on Change is the way to another item. Change either saves an
 * unlocked item as the selection or offers a locked one for purchase, and UnlockObject buys the
 * item on display, with OnPurchased finishing the job. These steps share currentIndex, which has
 * to be valid before SetObjectsUI runs because that method reads the displayed item.
 */
#include "garage/SelectionManager.h"

#include <any>

#include "core/ExtensionsManager.h"
#include "core/PrefsStore.h"
#include "core/SaveNotice.h"
#include "garage/PurchaseObject.h"
#include "garage/PurchaseObjectUi.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

using Pluginss::PrefsStore;

// Gives null for an index outside the list and for an item that no longer exists, so callers must
// test the result unless they have checked the index themselves.
PurchaseObject* SelectionManager::currentObject() const {
    const auto i = static_cast<std::size_t>(currentIndex);
    return currentIndex >= 0 && i < objects.size() ? objects[i].get() : nullptr;
}

void SelectionManager::Start() {
    currentIndex = EnableSelected ? PrefsStore::GetInt(Key, 0) : 0;
    // An item's position in this list is the number saved under Key, so adding or reordering items
    // can change which one an existing save points to.
    for (PurchaseObject* item : gameObject().GetComponentsInChildren<PurchaseObject>(true)) objects.emplace_back(item);
    if (objects.empty()) {
        engine::Debug::LogError("SelectionManager \"" + Key + "\": the list has no items");
        return;
    }
    if (currentIndex < 0 || currentIndex >= static_cast<int>(objects.size())) {
        // An edited or damaged save: show the first item rather than index past the list.
        engine::Debug::LogError(engine::Format(
            "SelectionManager \"{0}\": the saved selection {1} is not in the list; showing item 0", Key, currentIndex));
        currentIndex = 0;
    }
    SetObjectsUI();
    Change(currentIndex, false);
}

void SelectionManager::SetObjectsUI() {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        PurchaseObject* item = objects[i].get();
        if (!item) continue;
        if (UiPrefab && UiParent) {
            if (engine::GameObject* entry = engine::Instantiate(UiPrefab, UiParent.get())) {
                if (auto* ui = entry->GetComponent<PurchaseObjectUi>()) {
                    ui->selectionManager = engine::Ref<SelectionManager>(this);
                    ui->ObjectIndex = static_cast<int>(i);
                    item->UIObject = engine::Ref<PurchaseObjectUi>(ui);
                }
            }
        }
        // Comes after UIObject is set, since InitObject writes the item's texts, icons and lock
        // state into that entry.
        item->InitObject();
        if (!EnableAutoUnlock) continue;
        // The balance of the displayed item's currency decides, as the list has always done.
        PurchaseObject* shown = currentObject();
        const int balance =
            PrefsStore::GetInt(Pluginss::ExtensionsManager::GetAssetKey(shown ? shown->PriceType : item->PriceType), 0);
        if (balance < item->Price) continue;
        if (DisableDeduction)
            item->UnlockObject();
        else
            item->PurchaseItem([self = engine::Ref<SelectionManager>(this)](bool ok) {
                if (self) self->OnPurchased(ok);
            });
    }
}

// With DisableUIWhenLocked the whole selection object is hidden for a locked item; otherwise it
// stays visible and only its button stops responding.
void SelectionManager::EnableSelection(bool on) {
    if (!SelectionUi) return;
    if (DisableUIWhenLocked)
        SelectionUi->SetActive(on);
    else if (auto* button = SelectionUi->GetComponent<engine::Button>())
        button->interactable = on;
}

// Shows the item at index. Pass changed as true when moving from one item to another, so that the
// previous one is hidden; Start passes false because nothing was chosen before. A bad index is
// logged and leaves the current item, the panels and the save as they were.
void SelectionManager::Change(int index, bool changed) {
    if (index < 0 || index >= static_cast<int>(objects.size()) || !objects[static_cast<std::size_t>(index)]) {
        engine::Debug::LogError(engine::Format("SelectionManager \"{0}\": no item {1}", Key, index));
        return;
    }
    lastIndex = currentIndex;
    currentIndex = index;
    PurchaseObject* current = currentObject();
    if (!current->isLocked()) {
        if (PurchaseUi) PurchaseUi->SetActive(false);
        EnableSelection(true);
        SelectThisObject();
    } else {
        if (PurchaseUi) PurchaseUi->SetActive(true);
        EnableSelection(false);
    }
    PurchaseObject* last = lastIndex >= 0 && lastIndex < static_cast<int>(objects.size())
                               ? objects[static_cast<std::size_t>(lastIndex)].get()
                               : nullptr;
    // Showing the same item again must not switch it off, hence the index test.
    if (changed && index != lastIndex && last) last->gameObject().SetActive(false);
    // A turning display keeps its angle from one item to the next.
    if (last) current->transform().SetEulerAngles(last->transform().eulerAngles());
    current->gameObject().SetActive(true);
    // The receiver has to take the value out as exactly PurchaseObject*, since std::any_cast does
    // not convert between pointer types.
    if (MsgReceiver) MsgReceiver->SendMessage("GetPurchaseObject", std::any(current));
}

void SelectionManager::SelectThisObject() {
    // Saved before the event, so a listener that reads Key already finds the new index.
    PrefsStore::SetInt(Key, currentIndex);
    OnObjectSelected.Invoke();
}

// Does nothing for an item that is already unlocked, so a second press after a purchase does not
// charge again.
void SelectionManager::UnlockObject() {
    PurchaseObject* current = currentObject();
    if (!current || !current->isLocked()) return;
    // The same reading as the ledger's own test (0 when nothing was ever earned), so a player who
    // cannot pay always sees the money-short panel.
    const int balance = PrefsStore::GetInt(Pluginss::ExtensionsManager::GetAssetKey(current->PriceType), 0);
    if (balance < current->Price) {
        if (notEnoughMoney) notEnoughMoney->SetActive(true);
        return;
    }
    current->PurchaseItem([self = engine::Ref<SelectionManager>(this)](bool ok) {
        if (self) self->OnPurchased(ok);
    });
}

// PurchaseItem has already unlocked the item and its entry by now, so only the panels and the
// saved selection are left to update. A failed purchase leaves both alone.
void SelectionManager::OnPurchased(bool success) {
    if (!success) return;
    Pluginss::SaveNotice::Show(&gameObject());  // only when the purchase could not be saved
    if (PurchaseUi) PurchaseUi->SetActive(false);
    EnableSelection(true);
    SelectThisObject();
}

// Shows the current item afresh if it is unlocked, and otherwise falls back to item 0. With locked
// item 3 on display, Change(0, true) hides item 3 and shows item 0.
void SelectionManager::Reinitlized() {
    PurchaseObject* current = currentObject();
    if (current && !current->isLocked())
        Change(currentIndex, false);
    else
        Change(0, true);
}
