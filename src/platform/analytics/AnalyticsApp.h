#pragma once
// AnalyticsApp: the analytics SDK's application object. Before trusting the SDK, the game asks
// it to check (and repair) what it depends on:
//
//   AnalyticsApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread([](DependencyStatus s) { ... });
//
// The check runs on a worker thread: it makes sure the sink's directory exists (the repair)
// and that the events file can be opened for appending. A sink that writes no file (or none
// at all) has nothing to check. The continuation is posted back to the main thread
// (MainThread) and runs there during a later frame, never inside either call.
//
// Worker threads are joined when the program ends, so none outlives the main-thread queue.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/EnumNames.h"

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The pending result of a dependency check.
class DependencyCheck {
public:
    // Main thread. `continuation` runs on the main thread once the check is done (a later frame
    // even when it is done already).
    void ContinueWithOnMainThread(std::function<void(DependencyStatus)> continuation);
    bool IsCompleted() const;
    std::optional<DependencyStatus> Result() const;

private:
    friend class AnalyticsApp;
    struct State;
    std::shared_ptr<State> state;
};

class AnalyticsApp {
public:
    // Main thread: starts the check on a worker thread.
    static DependencyCheck CheckAndFixDependenciesAsync();
    // The application handle the SDK hands out once its dependencies are in place.
    static AnalyticsApp& DefaultInstance();
    const std::string& Name() const { return appName; }

    struct Testing {
        // The check reports this instead of looking at the sink.
        static inline std::optional<DependencyStatus> forcedStatus;
        // Called on the worker thread, inside the check (tests record the thread there).
        static inline std::function<void()> onWorker;
        static void Reset();
    };

private:
    std::string appName = "[DEFAULT]";
};

}  // namespace engine

template <>
struct engine::EnumTable<engine::DependencyStatus> {
    static constexpr std::pair<engine::DependencyStatus, std::string_view> entries[] = {
        {engine::DependencyStatus::Available, "Available"},
        {engine::DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
        {engine::DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
        {engine::DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {engine::DependencyStatus::UnavailablePermission, "UnavailablePermission"},
        {engine::DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
        {engine::DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
        {engine::DependencyStatus::UnavailableOther, "UnavailableOther"}};
};
