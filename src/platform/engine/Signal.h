#pragma once
// Signal: a static multicast callback. Handlers run in subscription order; a handler may
// unsubscribe itself or others during the call (removed handlers are skipped, never invalidated).
// Handlers are called in place: a deque keeps every handler where it is while others are added,
// and removal waits until no call is under way, so no handler is copied per call.
#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

using SubscriptionToken = std::uint64_t;

template <class... Args>
class Signal {
public:
    SubscriptionToken Subscribe(std::function<void(Args...)> handler) {
        handlers.push_back({++lastToken, std::move(handler)});
        return lastToken;
    }
    void Unsubscribe(SubscriptionToken token) {
        for (auto& h : handlers)
            if (h.token == token) h.token = 0;
        if (depth == 0) Compact();
    }
    void Clear() {
        for (auto& h : handlers) h.token = 0;
        if (depth == 0) Compact();
    }
    bool HasSubscribers() const {
        for (auto& h : handlers)
            if (h.token) return true;
        return false;
    }
    void Invoke(Args... args) {
        ++depth;
        // Handlers added during the call wait for the next one.
        for (std::size_t i = 0, n = handlers.size(); i < n; ++i) {
            if (handlers[i].token) handlers[i].fn(args...);
        }
        if (--depth == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Handler {
        SubscriptionToken token;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        std::erase_if(handlers, [](const Handler& h) { return h.token == 0; });
    }
    std::deque<Handler> handlers;
    SubscriptionToken lastToken = 0;
    int depth = 0;
};

}  // namespace engine
