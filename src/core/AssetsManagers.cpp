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

namespace {
// balance - amount in 32 bits, wrapping as the store's arithmetic does (no signed overflow).
int32_t WrappedDifference(int32_t balance, int32_t amount) {
    return static_cast<int32_t>(static_cast<uint32_t>(balance) - static_cast<uint32_t>(amount));
}
}  // namespace

void AssetsManagers::Deduct(Assets asset, int32_t amount) { Set(asset, WrappedDifference(Get(asset), amount)); }

void AssetsManagers::Purchase(Assets asset, int32_t amount, const std::function<void(Assets, bool)>& callBack) {
    const int32_t balance = Get(asset);
    const bool success = balance >= amount;
    if (success) Set(asset, WrappedDifference(balance, amount));
    if (callBack) callBack(asset, success);
}

}  // namespace Pluginss
