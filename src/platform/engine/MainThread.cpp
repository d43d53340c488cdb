#include "platform/engine/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Initialised during static initialisation, which runs on the thread that will call main().
const std::thread::id mainThreadId = std::this_thread::get_id();

struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;  // reused by Drain so an idle frame allocates nothing
};

// A function-local static, so anything that touches it from its own constructor (worker pools)
// is destroyed before it.
Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

std::thread::id MainThread::Id() { return mainThreadId; }

void MainThread::Post(std::function<void()> fn) {
    if (!fn) return;
    {
        Queue& q = TheQueue();
        std::lock_guard guard(q.lock);
        q.pending.push_back(std::move(fn));
    }
}

void MainThread::Drain() {
    // A drained call that drains again would swap the list being walked: the outer drain owns it.
    static bool draining = false;
    if (draining) return;
    Queue& q = TheQueue();
    {
        std::lock_guard guard(q.lock);
        if (q.pending.empty()) return;
        q.running.swap(q.pending);
    }
    draining = true;
    std::size_t next = 0;
    try {
        for (; next < q.running.size(); ++next) {
            auto fn = std::move(q.running[next]);
            fn();
        }
    } catch (...) {
        // Keep what has not run yet, ahead of anything posted meanwhile, then let the error go on.
        std::lock_guard guard(q.lock);
        q.pending.insert(q.pending.begin(),
                         std::make_move_iterator(q.running.begin() + static_cast<std::ptrdiff_t>(next) + 1),
                         std::make_move_iterator(q.running.end()));
        q.running.clear();
        draining = false;
        throw;
    }
    q.running.clear();
    draining = false;
}

std::size_t MainThread::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard guard(q.lock);
    return q.pending.size();
}

void MainThread::DiscardPending() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard guard(q.lock);
        dropped.swap(q.pending);
    }
    // `dropped` dies here, outside the lock: a capture's destructor may post.
}

}  // namespace engine
