#pragma once
// MainThread: the way work done on another thread comes back to the frame loop. Post() may be
// called from any thread; the queued calls run on the main thread, in the order posted, when
// the pump drains the queue: once per frame, in the Update of a hidden MainThreadPump object in
// the persistent scene (so it survives scene loads). Nothing posted ever runs inside Post().
//
// The pump is created on demand on the main thread: by Post() when called there, or by
// EnsurePump(), which code that hands work to a thread calls before it does so (a worker must
// never create scene objects). Engine::Reset() destroys the pump with the persistent scene; the
// next main-thread Post() or EnsurePump() makes a new one.
//
// Hazard: a posted call outlives whatever it captured unless it checks; capture Ref<T>, never
// raw pointers to scene objects.
#include <cstddef>
#include <functional>
#include <thread>

#include "platform/engine/Component.h"

namespace engine {

class MainThread {
public:
    // Any thread.
    static void Post(std::function<void()> fn);
    // Main thread only: creates the pump in the persistent scene when there is none.
    static void EnsurePump();
    // Main thread only: runs the calls queued before this call (calls they post wait for the
    // next drain, so a call that re-posts itself cannot stall the frame).
    static void Drain();
    static bool IsCurrent() { return std::this_thread::get_id() == Id(); }
    // The thread that initialised the program's statics, i.e. the one main() runs on.
    static std::thread::id Id();
    static std::size_t PendingCount();
};

// Drains MainThread once per frame. Placed by MainThread::EnsurePump; never by scenes.
class MainThreadPump : public Component {
protected:
    void Update() override { MainThread::Drain(); }
};

}  // namespace engine
