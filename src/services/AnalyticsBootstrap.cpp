/*
 * Awake claims the single instance, then Start launches the SDK's dependency check, whose result
 * sets the handle and the flag together in OnDependencies. The first-start marker is separate: it
 * lives in the preferences store and needs no instance.
 */
#include "services/AnalyticsBootstrap.h"

#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/SingleInstance.h"

namespace {
constexpr const char* kFirstTimeStartKey = "FirstTimeStart";
}

AnalyticsBootstrap* AnalyticsBootstrap::Instance() {
    return engine::FindOrCreateInstance(instance, "AnalyticsBootstrap");
}

bool AnalyticsBootstrap::FirstTimeStarts() { return !Pluginss::PrefsStore::HasKey(kFirstTimeStartKey); }

void AnalyticsBootstrap::SetFirstTimeStarts(bool) { Pluginss::PrefsStore::SetInt(kFirstTimeStartKey, 1); }

void AnalyticsBootstrap::Awake() { duplicate = !engine::RegisterSingleInstance(instance, this); }

void AnalyticsBootstrap::Start() {
    if (duplicate) return;
    // The callback holds a Ref rather than a bare this, because the component may be destroyed
    // while the check is still running; the result is then dropped.
    engine::AnalyticsApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [self = engine::Ref<AnalyticsBootstrap>(this)](engine::DependencyStatus status) {
            if (self) self->OnDependencies(status);
        });
}

void AnalyticsBootstrap::OnDependencies(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Debug::LogError("Could not resolve all analytics dependencies: " + engine::EnumName(status));
        return;
    }
    defaultApp = &engine::AnalyticsApp::DefaultInstance();
    isInitialized = true;
}
