#pragma once
// FuelBar: watches the selected truck's fuel tank, shows its level on a gauge, puts up the
// fuel-end screen when it runs dry, and sells a full tank for 20 Money.
//
// Waiting (the first 3 seconds) -> Watching (a look each second) -> Empty (the screen shown, the
// watch ended) -> Watching again after a paid refill. A refill that cannot be paid shows the
// not-enough panel and leaves the Empty state as it is.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class VehicleController;
}  // namespace engine
class JobsManager;

class FuelBar : public engine::Component {
public:
    static constexpr int RefillPrice = 20;
    // A level at or below this counts as empty.
    static constexpr float EmptyLevel = 0.5f;

    // ---- settings ----
    engine::Ref<engine::Image> Fuelbar;  // fill = level / capacity
    engine::Ref<engine::GameObject> FuelEndScreen;
    engine::Ref<JobsManager> jobs;
    engine::Ref<engine::GameObject> BalanceNotEnough;

    // ---- run time ----
    bool onfuelEnd = false;

    engine::VehicleController* Truck() const;
    // Charges 20 Money when the balance allows it: true then; otherwise false and nothing changes.
    bool DeductMoney();
    void Refill();

protected:
    void Start() override;

private:
    engine::Routine StartWatch();
    engine::Routine FuelWatch();
    engine::RoutineHandle watch;
};
