/*
 * Polls the truck's tank from a coroutine and sells refills. Start launches StartWatch, which
 * after its delay launches FuelWatch; that loop refreshes the gauge until onfuelEnd is set and
 * then ends. A paid Refill clears the flag and launches the loop again.
 */
#include "driving/FuelBar.h"

#include "core/AssetsManagers.h"
#include "jobs/JobsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"

using Pluginss::Assets;
using Pluginss::AssetsManagers;

engine::VehicleController* FuelBar::Truck() const { return jobs ? jobs->TruckController() : nullptr; }

bool FuelBar::DeductMoney() {
    if (!AssetsManagers::IsEnough(Assets::Money, RefillPrice)) return false;
    AssetsManagers::Deduct(Assets::Money, RefillPrice);
    return true;
}

void FuelBar::Start() { StartRoutine(StartWatch()); }

engine::Routine FuelBar::StartWatch() {
    co_await engine::Wait(3.0f);
    watch = StartRoutine(FuelWatch());
}

engine::Routine FuelBar::FuelWatch() {
    engine::Ref<engine::VehicleController> truck(Truck());
    while (!onfuelEnd) {
        if (truck) {
            const engine::FuelTank& tank = truck->fuelTank;
            // The gauge is set before the empty check, so it still shows the final level when the
            // watch ends.
            if (Fuelbar) Fuelbar->SetFillAmount(tank.fraction());
            if (tank.level <= EmptyLevel) {
                onfuelEnd = true;
                if (FuelEndScreen) FuelEndScreen->SetActive(true);
            }
        }
        co_await engine::Wait(1.0f);
    }
}

void FuelBar::Refill() {
    // Payment comes first: a refusal returns before the tank, the flag or the running watch is
    // touched.
    if (!DeductMoney()) {
        if (BalanceNotEnough) BalanceNotEnough->SetActive(true);
        return;
    }
    engine::VehicleController* truck = Truck();
    if (truck) truck->fuelTank.level = truck->fuelTank.capacity;
    // Must be cleared before the new FuelWatch starts, or its loop would end without a single
    // look.
    onfuelEnd = false;
    if (FuelEndScreen) FuelEndScreen->SetActive(false);
    if (truck) truck->StartEngine();
    // One watch at a time: a refill in the last second of the old one would leave two.
    StopRoutine(watch);
    watch = StartRoutine(FuelWatch());
}
