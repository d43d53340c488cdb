#pragma once
// AssetsUi: shows the balance of one currency on any number of labels ("$" and the balance, for
// every currency), seeds the starting balances the first time the game runs, and refreshes on
// every balance change while it is enabled.
//
// Beyond the plain refresh, CountSeconds > 0 lets the shown figure count from the last shown
// balance to the new one over that time (a pay-out visibly adds up); 0 shows it at once.
#include <cstdint>
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Text.h"

namespace Pluginss {

class AssetsUi : public engine::Component {
public:
    struct AssetObject {
        std::string ID = "assetType";  // a label for the scene's author; nothing reads it
        Assets assetType = Assets::Coins;
        int32_t DefaultValue = 0;
    };

    Assets CurrentAsset = Assets::Money;
    std::vector<engine::Ref<engine::Text>> CurrentAssetTexts;
    std::vector<engine::Ref<engine::Text>> CurrentAssetTextsPro;  // the second label array, treated the same
    std::vector<AssetObject> DefaultValues;
    float CountSeconds = 0;

    // Seeds the defaults again and shows the balance of CurrentAsset, whichever currency changed.
    void UiUpdate(Assets asset);
    void AddCurrentMoney(int32_t amount);
    // The balance the labels show at this moment (mid-count while counting).
    int64_t shownBalance() const { return shown; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh(bool mayCount);
    void Show(int64_t value);

    engine::SubscriptionToken subscription = 0;
    int64_t shown = 0, countFrom = 0, countTo = 0;
    float countElapsed = 0;
    bool counting = false, started = false;
};

}  // namespace Pluginss
