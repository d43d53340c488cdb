#pragma once
// SelectionManager: a list from which the player picks one of several items (PurchaseObject),
// buying locked ones first. It builds one entry per item from UiPrefab, shows the item chosen
// and saves its index under `Key`; each list has a key of its own, so lists live side by side.
// An unlocked item becomes the selection the moment it is shown.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

class PurchaseObject;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SelectionManager : public engine::Component {
public:
    std::vector<engine::Ref<PurchaseObject>> objects;
    engine::Ref<engine::GameObject> PurchaseUi;
    engine::Ref<engine::GameObject> SelectionUi;
    bool DisableUIWhenLocked = false;
    bool EnableAutoUnlock = false;
    bool DisableDeduction = false;
    bool EnableSelected = false;
    std::string Key = "selection0";
    engine::Prefab UiPrefab;
    engine::Ref<engine::Transform> UiParent;
    engine::Ref<engine::GameObject> notEnoughMoney;
    engine::EventList<> OnObjectSelected;
    engine::Ref<engine::GameObject> MsgReceiver;  // gets "GetPurchaseObject" with a PurchaseObject*

    int GetCurrentIndex() const { return currentIndex; }
    PurchaseObject* currentObject() const;

    void Change(int index, bool changed);
    void SelectThisObject();
    // The buy button.
    void UnlockObject();
    void Reinitlized();
    void SetObjectsUI();

protected:
    void Start() override;

private:
    void EnableSelection(bool on);
    void OnPurchased(bool success);

    int currentIndex = 0;
    int lastIndex = 0;
};
