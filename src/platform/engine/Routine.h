#pragma once
// Routines: timed work written as C++20 coroutines.
//
//   engine::Routine Blink() { while (true) { Toggle(); co_await engine::Wait(0.5f); } }
//   StartRoutine(Blink());
//
// A routine is started, then waits on one awaitable at a time (Wait, WaitRealtime, NextFrame,
// EndOfFrame, WaitUntil, or another Routine, which runs nested until it finishes), and ends
// finished or stopped. Starting or stopping routines from inside a routine is safe: a routine
// stopped while it runs ends at its next wait.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Component;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it nested; the awaiting routine resumes when it finishes.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() const& noexcept { return {handle}; }
    NestedAwaiter operator co_await() const&& noexcept { return {handle}; }

private:
    friend class Scheduler;
    Handle Take() { return std::exchange(handle, {}); }
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

// Where a started routine is. It moves Waiting <-> Running while it lives and ends in exactly one
// of Finished or Stopped; Stopping is a stop asked for while it runs, taken at its next wait.
enum class RoutinePhase : std::uint8_t { Waiting, Running, Stopping, Finished, Stopped };

// One started routine and what it waits on.
struct RoutineState {
    std::uint64_t id = 0;
    Ref<Component> owner;
    bool ownerless = false;  // started by engine code with no component behind it
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;           // Seconds: Time::time; Realtime: realtimeSinceStartup
    std::int64_t waitFrame = 0;  // frame in which the wait began
    std::function<bool()> until;
    RoutinePhase phase = RoutinePhase::Waiting;

    bool ended() const { return phase == RoutinePhase::Finished || phase == RoutinePhase::Stopped; }
    bool running() const { return phase == RoutinePhase::Running || phase == RoutinePhase::Stopping; }
};

// The awaitables. Each records its wait on the routine that is being resumed.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
WaitAwaiter Wait(float seconds);          // scaled time
WaitAwaiter WaitRealtime(float seconds);  // unscaled
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
// Hazard (GCC 12): a lambda that captures by copy, written inline in the co_await expression
// (`co_await WaitUntil([x] { ... })`), has its closure destroyed twice. Capture by reference
// to a routine local or parameter, or pass a named std::function.
WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Runs every routine and invoke. One per engine; the Engine calls its passes.
class Scheduler {
public:
    static Scheduler& Get();

    RoutineHandle Start(Component* owner, Routine routine);  // owner may be null
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    // True from Start until the routine has finished or been stopped.
    bool IsRunning(RoutineHandle handle) const;

    void AddInvoke(Component* owner, std::function<void()> fn, double delay, double period);
    void CancelInvokes(const Component* owner);
    bool HasInvokes(const Component* owner) const;

    void ResumeFramePass();  // after Update: time, next-frame and condition waits, invokes
    void ResumeEndOfFramePass();
    void Clear();
    std::size_t Count() const { return states.size(); }

    RoutineState* Current() const { return current; }

private:
    struct InvokeEntry {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::function<void()> fn;
        double due = 0;
        double period = -1;
        bool cancelled = false;
    };
    void Resume(RoutineState& state);
    // Ends the routine (its coroutine frames are destroyed) with `outcome`, Finished or Stopped.
    void Finish(RoutineState& state, RoutinePhase outcome);
    // Stops it now, or at its next wait when it is running.
    void RequestStop(RoutineState& state);
    void Compact();
    bool Ready(const RoutineState& state, bool endOfFrame) const;
    // Resumes the routines whose wait is over (a routine whose owner is gone is stopped instead).
    void ResumeReady(bool endOfFrame);

    std::vector<std::unique_ptr<RoutineState>> states;
    std::deque<InvokeEntry> invokes;  // a deque: an invoke may add invokes while it runs
    std::uint64_t nextId = 1;
    RoutineState* current = nullptr;
    int passDepth = 0;
};

}  // namespace engine
