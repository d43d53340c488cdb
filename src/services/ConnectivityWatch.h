#pragma once
// ConnectivityWatch: polls the device's network reachability and shows a no-connection canvas
// while the device is offline. One instance for the whole run, published as `manager`.
//
// The check runs on Android, or anywhere with WorkInEditor set: once when the watch is created,
// then every TimeToRepeat seconds (a repeated timed call of the frame loop, scaled time). The
// canvas is written only when its state differs from the answer, so whatever else toggles it
// meanwhile is left alone until connectivity really changes.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"

class ConnectivityWatch : public engine::Component {
public:
    // Scene settings.
    engine::Ref<engine::Canvas> canvas;  // shown while offline; without one the check only logs
    float TimeToRepeat = 2;
    bool WorkInEditor = false;
    bool showLog = false;

    static inline engine::Ref<ConnectivityWatch> manager;

    // One check: offline enables the canvas, online disables it.
    void UpdateConnectivity();
    // Reachable by carrier data or a local network.
    bool isNetAvailable() const;

protected:
    void Awake() override;
};
