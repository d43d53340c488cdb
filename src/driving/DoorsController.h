#pragma once
// DoorsController: a cab door that swings open about its own vertical axis and closes again.
// A swing waits `delay` seconds first when its target differs from the closed yaw, then turns
// over `animationDuration` seconds; a swing already turning ignores further calls. The busy flag
// is set only once the wait is over, so a call during the wait starts a second swing and the one
// that ends last leaves the door at its target. Angles are about the door's vertical axis from
// its closed pose, relative to its parent.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class DoorsController : public engine::Component {
public:
    float openAngle = 90.0f;
    float animationDuration = 1.0f;
    float delay = 1.0f;
    bool AutoClose = false;
    float AutoCloseTime = 5.0f;

    void OpenDoor();
    void CloseDoor();
    // Open when closed (or closing), closed when open: what the cab's door button does.
    void ToggleDoor();

    bool isOpen() const { return wantOpen; }
    bool animating() const { return isAnimating; }

protected:
    void Start() override;

private:
    engine::Routine RotateDoor(float angle);
    engine::Routine CloseLater();

    bool isAnimating = false;
    bool wantOpen = false;
    engine::Quaternion initialRotation;
};
