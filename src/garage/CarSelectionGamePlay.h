#pragma once
// CarSelectionGamePlay: in the driving scene, wakes the truck the garage selected. `Cars` holds
// the drivable trucks in the showroom's order; a saved selection that names a locked or missing
// truck is replaced by the first unlocked one (with an error line) before anything reads it, and
// each truck takes the upgrade levels bought for it in the garage (on top of the settings the
// scene gave it, once every builder is done).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class CarSelectionGamePlay : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Cars;
    // Per truck, whether it is locked while its lock key was never written (the first is free).
    std::vector<bool> DefaultLockStatus;

    int CurrentSelection() const;
    bool IsLocked(int index) const;

protected:
    // Awake, not Start: the job runner reads the selection when it starts.
    void Awake() override;
    void Start() override;
};
