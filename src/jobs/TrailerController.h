#pragma once
// TrailerController: the scene's one coupling coordinator. It remembers the trailer and truck
// whose coupling points touch, drives the single Attach/Detach button, couples and uncouples
// through the vehicle physics and tells the job runner about every coupling and uncoupling.
//
//   Idle (no candidate, button hidden)
//     → Offered (points touch: candidate kept, button shown; not with AutoAttach)
//     → Coupled (button reads "Detach"; leaving the trigger changes nothing)
//     → Idle again on uncoupling, even while the points still overlap: coupling again needs
//       the points to separate and touch anew.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace engine {
class GameObject;
class TrailerUnit;
class VehicleController;
}  // namespace engine
class JobsManager;

class TrailerController : public engine::Component {
public:
    bool AutoAttach = false;                   // couple as soon as the points touch
    engine::Ref<engine::GameObject> UIButton;  // the button; a text label among its children
    engine::Ref<JobsManager> manager;          // found when enabled
    engine::Ref<engine::TrailerUnit> Trailer;  // the candidate or coupled trailer
    engine::Ref<engine::VehicleController> Vehicle;

    void OnEnter(engine::TrailerUnit* trailer, engine::VehicleController* vehicle);
    void OnExit();
    void OnDetached();
    // Bound to the button.
    void AttachDetach();

protected:
    void OnEnable() override;

private:
    void Couple();
    void SetButtonLabel(const char* label);
    void SetButtonActive(bool active);

    engine::SubscriptionToken detachedToken = 0;
    engine::Ref<engine::TrailerUnit> subscribedTrailer;  // the trailer detachedToken belongs to
};
