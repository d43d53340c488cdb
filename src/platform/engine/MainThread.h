#pragma once
// MainThread: the way work done on another thread comes back to the frame loop. Post() may be
// called from any thread; the queued calls run on the main thread, in the order posted, when
// the Engine drains the queue at the start of every frame, right after input is sampled.
// Nothing posted ever runs inside Post().
//
// Hazard: a posted call outlives whatever it captured unless it checks; capture Ref<T>, never
// raw pointers to scene objects.
#include <cstddef>
#include <functional>
#include <thread>

namespace engine {

class MainThread {
public:
    // Any thread.
    static void Post(std::function<void()> fn);
    // Main thread only: runs the calls queued before this call (calls they post wait for the
    // next drain, so a call that re-posts itself cannot stall the frame).
    static void Drain();
    // The thread that initialised the program's statics, i.e. the one main() runs on.
    static std::thread::id Id();
    static std::size_t PendingCount();
    // Drops everything queued and not yet run. Test fixtures call it between tests, so a call
    // left over from one test never runs in the next.
    static void DiscardPending();
};

}  // namespace engine
