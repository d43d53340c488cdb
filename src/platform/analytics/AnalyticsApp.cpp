/*
 * Checks on a worker thread that the analytics directory can be written and hands the status to
 * the main thread. CheckAndFixDependenciesAsync copies what the check needs, starts a worker and
 * returns a handle that shares one State with it. The mutex in State settles the race between the
 * worker storing its result and the caller registering a continuation: whichever comes second
 * finds the other's half and posts the call to the main-thread queue.
 */
#include "platform/analytics/AnalyticsApp.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/FileAnalyticsSink.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/ProcessState.h"

namespace engine {

namespace {
const bool registered = ProcessState::Register("AnalyticsApp", &AnalyticsApp::Testing::Reset);
}  // namespace

// Held by shared_ptr from both the handle and the worker, so the caller may drop the handle while
// the check still runs. The lock guards both other fields. There is one continuation slot: a
// second registration before the result arrives replaces the first.
struct DependencyCheck::State {
    mutable std::mutex lock;
    std::optional<DependencyStatus> result;
    std::function<void(DependencyStatus)> continuation;  // waiting for the result
};

namespace {

// Threads started for checks. Joined at exit; finished ones are joined whenever a new one starts.
class Workers {
public:
    Workers() { (void)MainThread::PendingCount(); }  // the queue is built first, so it is destroyed last
    ~Workers() {
        std::lock_guard guard(lock);
        for (auto& w : threads)
            if (w.thread.joinable()) w.thread.join();
    }
    void Start(std::function<void()> work) {
        std::lock_guard guard(lock);
        // A set flag means the work has returned, so this join waits only for the thread's last
        // steps. Threads still working stay in the list.
        std::erase_if(threads, [](Worker& w) {
            if (!w.done->load()) return false;
            w.thread.join();
            return true;
        });
        // The flag lives on the heap because the vector may move its entries while the thread
        // still has to set it.
        auto done = std::make_shared<std::atomic<bool>>(false);
        threads.push_back({std::thread([work = std::move(work), done] {
                               work();
                               done->store(true);
                           }),
                           done});
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex lock;
    std::vector<Worker> threads;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

DependencyStatus CheckDirectory(const std::string& directory) {
    if (directory.empty()) return DependencyStatus::Available;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory, ec)) return DependencyStatus::UnavailablePermission;
    // Append mode creates a missing file and leaves the contents of an existing one alone, so the
    // probe may leave an empty events file behind.
    std::ofstream probe(fs::path(directory) / FileAnalyticsSink::kFileName, std::ios::out | std::ios::app);
    return probe.is_open() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

void Deliver(std::function<void(DependencyStatus)> continuation, DependencyStatus status) {
    MainThread::Post([continuation = std::move(continuation), status] { continuation(status); });
}

}  // namespace

void DependencyCheck::ContinueWithOnMainThread(std::function<void(DependencyStatus)> continuation) {
    // A default-constructed check has no state; its continuation is dropped without being called.
    if (!continuation || !state) return;
    std::lock_guard guard(state->lock);
    if (state->result)
        Deliver(std::move(continuation), *state->result);
    else
        state->continuation = std::move(continuation);
}

bool DependencyCheck::IsCompleted() const { return Result().has_value(); }

std::optional<DependencyStatus> DependencyCheck::Result() const {
    if (!state) return std::nullopt;
    std::lock_guard guard(state->lock);
    return state->result;
}

DependencyCheck AnalyticsApp::CheckAndFixDependenciesAsync() {
    // Everything the worker needs is read here, on the main thread; the worker touches no
    // engine state but the main-thread queue.
    std::string directory = Analytics::Sink() ? Analytics::Sink()->Directory() : std::string();
    // Copied, so a later Reset does not change a check that is already running.
    std::optional<DependencyStatus> forced = Testing::forcedStatus;
    std::function<void()> onWorker = Testing::onWorker;

    DependencyCheck check;
    check.state = std::make_shared<DependencyCheck::State>();
    TheWorkers().Start([state = check.state, directory = std::move(directory), forced, onWorker = std::move(onWorker)] {
        if (onWorker) onWorker();
        DependencyStatus status = forced ? *forced : CheckDirectory(directory);
        std::lock_guard guard(state->lock);
        state->result = status;
        // The exchange empties the slot, so the state no longer keeps alive whatever the
        // continuation captured.
        if (state->continuation) Deliver(std::exchange(state->continuation, nullptr), status);
    });
    return check;
}

AnalyticsApp& AnalyticsApp::DefaultInstance() {
    static AnalyticsApp app;
    return app;
}

void AnalyticsApp::Testing::Reset() {
    forcedStatus.reset();
    onWorker = nullptr;
}

}  // namespace engine
