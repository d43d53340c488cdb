/*
 * Drives coroutines through their waits, along with delayed and repeating calls. Start runs a
 * routine at once up to its first wait, where WaitAwaiter writes the wait and the handle to resume
 * into the state that Resume made current. Two passes then poll the waiting states: one takes
 * end-of-frame waits, the other takes the remaining kinds and the due invokes. Ended states stay
 * in the list until Compact, so indexes hold while a pass runs.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    RoutineState* state = Scheduler::Get().Current();
    if (!state) return;  // awaited outside the scheduler: nothing will resume it
    // With nested routines this is the innermost coroutine, while root stays the outermost, whose
    // completion ends the whole routine.
    state->resumePoint = h;
    state->wait = kind;
    state->waitFrame = Time::frameCount();
    switch (kind) {
        case WaitKind::Seconds:
            state->wakeAt = Time::timeAsDouble() + seconds;
            break;
        case WaitKind::Realtime:
            state->wakeAt = Time::realtimeSinceStartupAsDouble() + seconds;
            break;
        case WaitKind::Until:
            state->until = std::move(predicate);
            break;
        default:
            break;
    }
}

WaitAwaiter Wait(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds, {}}; }
WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }

Scheduler& Scheduler::Get() {
    static Scheduler scheduler;
    return scheduler;
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId++;
    state->owner = owner;
    state->ownerless = owner == nullptr;
    // Take empties the Routine, so its destructor leaves the frame alone and the state alone must
    // destroy it.
    state->root = routine.Take();
    state->resumePoint = state->root;
    // The reference survives growth of the list, because the states sit behind unique_ptr; the
    // routine may start others while it first runs.
    RoutineState& ref = *state;
    states.push_back(std::move(state));
    Resume(ref);
    RoutineHandle handle{ref.id};
    // The id was copied first, since a routine that ended without waiting is freed here. Inside a
    // pass this must not run, as it would shift the entries ResumeReady is indexing.
    if (passDepth == 0) Compact();
    return handle;
}

void Scheduler::Resume(RoutineState& state) {
    // Resumes nest when a routine starts another, so the outer one must be current again before
    // its own next wait.
    RoutineState* previous = current;
    current = &state;
    state.phase = RoutinePhase::Running;
    state.wait = WaitKind::None;
    state.until = nullptr;
    state.resumePoint.resume();
    current = previous;
    if (state.root.done()) {
        // Copied out before Finish destroys the frame that holds the promise. The state is already
        // ended when the error is rethrown.
        std::exception_ptr error = state.root.promise().error;
        Finish(state, RoutinePhase::Finished);
        if (error) std::rethrow_exception(error);
    } else if (state.phase == RoutinePhase::Stopping) {
        Finish(state, RoutinePhase::Stopped);
    } else {
        state.phase = RoutinePhase::Waiting;
    }
}

void Scheduler::Finish(RoutineState& state, RoutinePhase outcome) {
    if (state.root) state.root.destroy();
    state.root = {};
    state.resumePoint = {};
    state.until = nullptr;
    state.phase = outcome;
}

void Scheduler::RequestStop(RoutineState& state) {
    if (state.ended()) return;
    // A coroutine's frame may be destroyed only while it is suspended, so a running one is just
    // marked and Resume finishes it once control comes back.
    if (state.running())
        state.phase = RoutinePhase::Stopping;
    else
        Finish(state, RoutinePhase::Stopped);
}

void Scheduler::Stop(RoutineHandle handle) {
    for (auto& s : states)
        if (s->id == handle.id) RequestStop(*s);
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& s : states)
        if (!s->ownerless && s->owner.get() == owner) RequestStop(*s);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& s : states)
        if (s->id == handle.id) return !s->ended();
    return false;
}

bool Scheduler::Ready(const RoutineState& s, bool endOfFrame) const {
    if (s.phase != RoutinePhase::Waiting) return false;
    if (endOfFrame) return s.wait == WaitKind::EndOfFrame;
    switch (s.wait) {
        case WaitKind::NextFrame:
            // At least one frame must pass: Wait(0) begun in frame 10 resumes in frame 11 at the
            // earliest. Until has no such check and may resume in the frame it began.
            return Time::frameCount() > s.waitFrame;
        case WaitKind::Seconds:
            return Time::frameCount() > s.waitFrame && Time::timeAsDouble() >= s.wakeAt;
        case WaitKind::Realtime:
            return Time::frameCount() > s.waitFrame && Time::realtimeSinceStartupAsDouble() >= s.wakeAt;
        case WaitKind::Until:
            return s.until && s.until();
        default:
            return false;
    }
}

namespace {
struct PassGuard {
    int& depth;
    explicit PassGuard(int& d) : depth(d) { ++depth; }
    ~PassGuard() { --depth; }
};
}  // namespace

void Scheduler::ResumeFramePass() {
    {
        PassGuard guard(passDepth);
        ResumeReady(false);
        double now = Time::timeAsDouble();
        // The count is fixed up front, so invokes added by a callback wait for the next pass.
        for (std::size_t i = 0, n = invokes.size(); i < n; ++i) {
            if (invokes[i].cancelled) continue;
            if (!invokes[i].owner) {
                invokes[i].cancelled = true;
                continue;
            }
            if (now + 1e-9 < invokes[i].due) continue;
            // Rescheduled before the call, so the callback can still cancel it. The next time
            // counts from due, not now, which avoids drift: due 1.0 and period 0.5 at time 2.2
            // gives 1.5, and missed calls catch up one per pass.
            if (invokes[i].period > 0)
                invokes[i].due += invokes[i].period;
            else
                invokes[i].cancelled = true;
            invokes[i].fn();
        }
    }
    Compact();
}

void Scheduler::ResumeEndOfFramePass() {
    {
        PassGuard guard(passDepth);
        ResumeReady(true);
    }
    Compact();
}

void Scheduler::ResumeReady(bool endOfFrame) {
    // Routines started during the pass are appended; they already ran up to their first wait.
    for (std::size_t i = 0, n = states.size(); i < n; ++i) {
        RoutineState& s = *states[i];
        if (!s.ownerless && !s.owner) {
            RequestStop(s);
            continue;
        }
        if (Ready(s, endOfFrame)) Resume(s);
    }
}

void Scheduler::Compact() {
    std::erase_if(states, [](const std::unique_ptr<RoutineState>& s) { return s->ended(); });
    std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

void Scheduler::AddInvoke(Component* owner, std::function<void()> fn, double delay, double period) {
    // The raw pointer is kept as well because a Ref reads as null once its owner is gone; it is
    // only compared, not dereferenced.
    invokes.push_back({Ref<Component>(owner), owner, std::move(fn), Time::timeAsDouble() + delay, period, false});
}

void Scheduler::CancelInvokes(const Component* owner) {
    for (auto& e : invokes)
        if (e.ownerKey == owner) e.cancelled = true;
}

bool Scheduler::HasInvokes(const Component* owner) const {
    return std::any_of(invokes.begin(), invokes.end(),
                       [&](const InvokeEntry& e) { return e.ownerKey == owner && !e.cancelled; });
}

void Scheduler::Clear() {
    for (auto& s : states)
        if (!s->running()) Finish(*s, RoutinePhase::Stopped);
    states.clear();
    invokes.clear();
    current = nullptr;
}

}  // namespace engine
