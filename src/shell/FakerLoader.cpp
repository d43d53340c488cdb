/*
 * Runs a timed bar: StartLoading resets the clock and raises a start event, and Update advances
 * the fill until duration has passed, then raises the matching complete event.
 */
#include "shell/FakerLoader.h"

#include "core/PrefsStore.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace Pluginss {

bool FakerLoader::FirstTime() const { return PrefsStore::GetBoolOrDefault(FirstTimeKey, true); }
void FakerLoader::SetFirstTime(bool value) { PrefsStore::SetBool(FirstTimeKey, value); }

void FakerLoader::Start() { StartLoading(); }

void FakerLoader::StartLoading() {
    if (isLoading) return;
    elapsedTime = 0;
    isLoading = true;
    if (FirstTime())
        onLoadingFirstTimeStart.Invoke();
    else
        onLoadingStart.Invoke();
    if (progressBar) progressBar->SetFillAmount(0);
}

void FakerLoader::Update() {
    if (!isLoading) return;
    elapsedTime += engine::Time::deltaTime();
    // A zero or negative duration counts as done at once rather than dividing by zero.
    float fill = duration > 0 ? engine::Mathf::Clamp01(elapsedTime / duration) : 1.0f;
    if (progressBar) progressBar->SetFillAmount(fill);
    if (elapsedTime >= duration) {
        // Cleared before the events are raised, so a handler may call StartLoading again without
        // being ignored.
        isLoading = false;
        if (FirstTime()) {
            // Stored before the event, so handlers already read FirstTime() as false.
            SetFirstTime(false);
            onLoadingFirstTimeComplete.Invoke();
        } else {
            onLoadingComplete.Invoke();
        }
    }
}

}  // namespace Pluginss
