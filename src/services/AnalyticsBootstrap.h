#pragma once
// AnalyticsBootstrap: prepares the analytics SDK when the game starts. One instance for the
// whole run (the first registers itself and survives scene loads; a later one destroys its own
// object). When it starts it runs the SDK's dependency check on a worker thread and continues
// on the main thread: with everything available it keeps the default application handle and
// is initialised; otherwise it logs the status and stays uninitialised (events are still
// handed to the SDK).
#include "platform/analytics/AnalyticsApp.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AnalyticsBootstrap : public engine::Component {
public:
    // Find-or-create, like AdService::Instance.
    static AnalyticsBootstrap* Instance();

    // True while the store has no "FirstTimeStart" entry; setting it (to any value) stores 1.
    static bool FirstTimeStarts();
    static void SetFirstTimeStarts(bool value);

    // Set only once the dependency check succeeded.
    engine::AnalyticsApp* app() const { return defaultApp; }
    bool initialized() const { return isInitialized; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnDependencies(engine::DependencyStatus status);

    engine::AnalyticsApp* defaultApp = nullptr;
    bool isInitialized = false;
    bool duplicate = false;
    static inline engine::Ref<AnalyticsBootstrap> instance;
};
