#include "garage/CarSelectionGamePlay.h"

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "garage/CarSelection.h"
#include "platform/engine/GameObject.h"

using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

int CarSelectionGamePlay::CurrentSelection() const { return PrefsStore::GetInt(PrefKeysManager::CURRENT_CAR_KEY, 0); }

bool CarSelectionGamePlay::IsLocked(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (i >= Cars.size() || !Cars[i]) return true;
    const bool byDefault = i < DefaultLockStatus.size() ? DefaultLockStatus[i] : true;
    return PrefsStore::GetBoolOrDefault(CarSelection::Car::LockKeyFor(Cars[i]->name), byDefault);
}

void CarSelectionGamePlay::Awake() {
    const int count = static_cast<int>(Cars.size());
    if (count == 0) return;
    const int resolved = CarSelection::ResolveSelection(count, [this](int i) { return IsLocked(i); });
    if (resolved != CurrentSelection())
        PrefsStore::SetInt(PrefKeysManager::CURRENT_CAR_KEY, resolved);
}

void CarSelectionGamePlay::Start() {
    const auto i = static_cast<std::size_t>(CurrentSelection());
    if (i < Cars.size() && Cars[i]) Cars[i]->SetActive(true);
}
