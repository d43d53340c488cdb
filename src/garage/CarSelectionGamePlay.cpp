/*
 * Prepares the drivable trucks from what the garage saved. Awake applies the upgrade levels and
 * repairs the stored selection, then Start reads that selection back and activates the truck;
 * PrefsStore is the only link between the two steps.
 */
#include "garage/CarSelectionGamePlay.h"

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "garage/CarSelection.h"
#include "garage/UpgradeEffects.h"
#include "garage/VehicleUpgrades.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/VehicleController.h"

using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

int CarSelectionGamePlay::CurrentSelection() const { return PrefsStore::GetInt(PrefKeysManager::CURRENT_CAR_KEY, 0); }

bool CarSelectionGamePlay::IsLocked(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // A negative index turns into a huge unsigned value and fails the same bounds test. Missing
    // trucks count as locked, so ResolveSelection passes over them.
    if (i >= Cars.size() || !Cars[i]) return true;
    const bool byDefault = i < DefaultLockStatus.size() ? DefaultLockStatus[i] : true;
    return PrefsStore::GetBoolOrDefault(CarSelection::Car::LockKeyFor(Cars[i]->name), byDefault);
}

void CarSelectionGamePlay::Awake() {
    // The levels bought in the garage, on whatever settings the scene gave each truck.
    for (const auto& car : Cars) {
        auto* vehicle = car ? car->GetComponent<engine::VehicleController>() : nullptr;
        auto* record = car ? car->GetComponent<VehicleUpgrades>() : nullptr;
        if (vehicle && record) UpgradeEffects::Apply(*vehicle, UpgradeEffects::SavedLevels(*record));
    }
    const int count = static_cast<int>(Cars.size());
    if (count == 0) return;
    const int resolved = CarSelection::ResolveSelection(count, [this](int i) { return IsLocked(i); });
    // Written only on a difference, so a valid selection causes no save.
    if (resolved != CurrentSelection()) PrefsStore::SetInt(PrefKeysManager::CURRENT_CAR_KEY, resolved);
}

void CarSelectionGamePlay::Start() {
    const auto i = static_cast<std::size_t>(CurrentSelection());
    // Other trucks are not switched off here; they keep the state the scene gave them.
    if (i < Cars.size() && Cars[i]) Cars[i]->SetActive(true);
}
