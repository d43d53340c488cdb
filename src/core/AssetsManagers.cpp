#include "core/AssetsManagers.h"

#include "core/ExtensionsManager.h"
#include "core/PrefsStore.h"

namespace Pluginss {

int32_t AssetsManagers::Get(Assets asset) { return PrefsStore::GetInt(ExtensionsManager::GetAssetKey(asset), 0); }

int32_t AssetsManagers::Get(Assets asset, int32_t defaultValue) {
    return PrefsStore::GetInt(ExtensionsManager::GetAssetKey(asset), defaultValue);
}

void AssetsManagers::Add(Assets asset, int32_t value) {
    PrefsStore::SetIntAdd(ExtensionsManager::GetAssetKey(asset), value);
    OnAssetsAmountChanged.Invoke(asset);
}

void AssetsManagers::Set(Assets asset, int32_t value) {
    PrefsStore::SetInt(ExtensionsManager::GetAssetKey(asset), value);
    OnAssetsAmountChanged.Invoke(asset);
}

void AssetsManagers::SetDefaultValues(Assets asset, int32_t value) {
    const std::string key = ExtensionsManager::GetAssetKey(asset);
    if (!PrefsStore::HasKey(key)) PrefsStore::SetInt(key, value);
}

bool AssetsManagers::IsEnough(Assets asset, int32_t amount) { return Get(asset) >= amount; }

// A deduction is an addition of -amount inside the store: it stops at the 32-bit limits
// instead of wrapping, and no other writer's change is lost in between.
void AssetsManagers::Deduct(Assets asset, int32_t amount) {
    PrefsStore::AddInt(ExtensionsManager::GetAssetKey(asset), -static_cast<int64_t>(amount));
    OnAssetsAmountChanged.Invoke(asset);
}

void AssetsManagers::Purchase(Assets asset, int32_t amount, const std::function<void(Assets, bool)>& callBack) {
    bool success = false;
    {
        // The check and the deduction are one step.
        PrefsStore::WriteScope scope;
        success = Get(asset) >= amount;
        if (success) PrefsStore::AddInt(ExtensionsManager::GetAssetKey(asset), -static_cast<int64_t>(amount));
    }
    if (success) OnAssetsAmountChanged.Invoke(asset);
    if (callBack) callBack(asset, success);
}

}  // namespace Pluginss
