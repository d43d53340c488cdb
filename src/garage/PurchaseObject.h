#pragma once
// PurchaseObject: one item of a purchasable list (SelectionManager), on the item's own scene
// object. Its lock flag is saved as a bool under `ID` (true, locked, when absent); a free item
// (defaultUnlocked) is saved unlocked on every start.
#include <functional>
#include <string>

#include "core/AssetsManagers.h"
#include "core/ExtensionsManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

class PurchaseObjectUi;

class PurchaseObject : public engine::Component {
public:
    std::string ID = "xyzabc";
    std::string Name, Description;
    engine::Sprite ObjectIcon;
    Pluginss::Assets PriceType = Pluginss::Assets::Money;
    engine::Sprite AssetIcon;
    engine::Sprite PurchasedIcon;
    int Price = 1000;
    Pluginss::ObjectLocks Lock = Pluginss::ObjectLocks::Locked;
    bool defaultUnlocked = false;
    engine::Ref<PurchaseObjectUi> UIObject;

    void InitObject();
    void SetDetails();
    void LockObject();
    void UnlockObject();
    // Buys through the ledger; on success saves the item unlocked and shows it so. The callback
    // gets the outcome either way.
    void PurchaseItem(const std::function<void(bool)>& callback = {});

    bool isLocked() const { return Lock == Pluginss::ObjectLocks::Locked; }
};
