/*
 * Compares the device's reachability with the state of a canvas, once in Awake and then on a
 * timer. Each check asks afresh and keeps no earlier answer.
 */
#include "services/ConnectivityWatch.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SingleInstance.h"
#include "platform/network/Reachability.h"

void ConnectivityWatch::Awake() {
    // A later copy stops here, before it schedules anything, so one instance does the polling.
    if (!engine::RegisterSingleInstance(manager, this)) return;

    if (engine::Application::platform() != engine::RuntimePlatform::Android && !WorkInEditor) return;
    if (showLog) engine::Debug::Log("Internet Connectivity Checking Started");
    UpdateConnectivity();
    if (TimeToRepeat > 0) {
        InvokeRepeating([this] { UpdateConnectivity(); }, TimeToRepeat, TimeToRepeat);
    } else {
        // A zero period would poll every frame; once is what such a setting can sensibly mean.
        engine::Debug::LogError("ConnectivityWatch: TimeToRepeat must be above 0; connectivity is checked only once");
    }
}

void ConnectivityWatch::UpdateConnectivity() {
    const bool offline = !isNetAvailable();
    if (showLog) {
        if (offline)
            engine::Debug::LogError("No Internet Connectivity!");
        else
            engine::Debug::Log("Currently Connected to The Internet");
    }
    // Offline is also the wanted enabled state: offline with the canvas hidden writes true,
    // offline with it already shown writes nothing.
    if (canvas && canvas->enabled() != offline) canvas->SetEnabled(offline);
}

bool ConnectivityWatch::isNetAvailable() const {
    return engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
}
