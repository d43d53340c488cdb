/*
 * Carries one trailer and vehicle pair from the touch of their coupling points to the uncoupling.
 * OnEnter stores the pair, then shows the button or couples at once; AttachDetach couples or
 * uncouples later. Uncoupling ends in OnDetached, reached through the subscription that Couple
 * made on the trailer, and the pair and the button are reset there.
 */
#include "jobs/TrailerController.h"

#include "jobs/JobsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"

void TrailerController::OnEnable() { manager = engine::Ref<JobsManager>(engine::FindObjectOfType<JobsManager>()); }

void TrailerController::SetButtonLabel(const char* label) {
    if (!UIButton) return;
    if (engine::Text* text = UIButton->GetComponentInChildren<engine::Text>(true)) text->text = label;
}

void TrailerController::SetButtonActive(bool active) {
    if (UIButton) UIButton->SetActive(active);
}

void TrailerController::Couple() {
    engine::TrailerUnit* trailer = Trailer.get();
    engine::VehicleController* vehicle = Vehicle.get();
    if (!trailer || !vehicle) return;
    trailer->Couple(*vehicle);
    if (!trailer->attached()) return;  // refused (logged by the trailer): nothing to announce
    // One subscription at a time: a trailer coupled again must not call OnDetached twice.
    if (engine::TrailerUnit* old = subscribedTrailer.get()) old->RemoveOnDetached(detachedToken);
    subscribedTrailer = Trailer;
    // The handler tests its own Ref first, so it does nothing once that Ref is empty.
    detachedToken = trailer->AddOnDetached([this, self = engine::Ref<TrailerController>(this)] {
        if (self) OnDetached();
    });
    SetButtonLabel("Detach");
    if (JobsManager* m = manager.get()) m->OnTrailerAttached.Invoke();
}

void TrailerController::OnEnter(engine::TrailerUnit* trailer, engine::VehicleController* vehicle) {
    Trailer = engine::Ref<engine::TrailerUnit>(trailer);
    Vehicle = engine::Ref<engine::VehicleController>(vehicle);
    if (!AutoAttach) {
        SetButtonActive(true);
        return;
    }
    Couple();
}

void TrailerController::OnExit() {
    // A coupled pair must survive leaving the trigger, because AttachDetach needs Trailer to
    // uncouple it.
    if (Trailer && Trailer->attached()) return;
    Trailer.Reset();
    Vehicle.Reset();
    SetButtonActive(false);
    SetButtonLabel("Attach");
}

void TrailerController::AttachDetach() {
    engine::TrailerUnit* trailer = Trailer.get();
    if (!trailer) return;
    // The trailer's own state picks the direction, so the label is display only.
    if (trailer->attached()) {
        trailer->Uncouple();  // the trailer calls OnDetached as its last step
        return;
    }
    if (Vehicle) Couple();
}

void TrailerController::OnDetached() {
    // The token means something only to the trailer that issued it, so it is removed through
    // subscribedTrailer before both are cleared.
    if (engine::TrailerUnit* t = subscribedTrailer.get()) t->RemoveOnDetached(detachedToken);
    subscribedTrailer.Reset();
    detachedToken = 0;
    Trailer.Reset();
    Vehicle.Reset();
    SetButtonActive(false);
    SetButtonLabel("Attach");
    // Raised last, so listeners find the pair already cleared and the button hidden.
    if (JobsManager* m = manager.get()) m->OnJobTrailerDetached.Invoke();
}
