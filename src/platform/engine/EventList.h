#pragma once
// EventList: an event wired in the scene. Scene builders add persistent listeners (the wiring a
// designer would make); code adds run-time listeners. All run in the order they were added;
// RemoveAllListeners drops only the run-time ones, as the scene's wiring stays.
// Listeners are called in place: a deque keeps each where it is while others are added during a
// call, and removal waits until no call is under way.
#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

using ListenerToken = std::uint64_t;

template <class... Args>
class EventList {
public:
    void AddPersistentListener(std::function<void(Args...)> fn) { listeners.push_back({0, true, std::move(fn)}); }
    ListenerToken AddListener(std::function<void(Args...)> fn) {
        listeners.push_back({++lastToken, false, std::move(fn)});
        return lastToken;
    }
    void RemoveListener(ListenerToken token) {
        for (auto& l : listeners)
            if (!l.persistent && l.token == token) l.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners)
            if (!l.persistent) l.removed = true;
        Compact();
    }
    int GetPersistentEventCount() const {
        int n = 0;
        for (auto& l : listeners) n += l.persistent && !l.removed;
        return n;
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& l : listeners) n += !l.removed;
        return n;
    }
    void Invoke(Args... args) {
        ++depth;
        for (std::size_t i = 0, n = listeners.size(); i < n; ++i) {
            if (!listeners[i].removed) listeners[i].fn(args...);
        }
        --depth;
        Compact();
    }

private:
    struct Listener {
        ListenerToken token;
        bool persistent;
        std::function<void(Args...)> fn;
        bool removed = false;
    };
    void Compact() {
        if (depth == 0) std::erase_if(listeners, [](const Listener& l) { return l.removed; });
    }
    std::deque<Listener> listeners;
    ListenerToken lastToken = 0;
    int depth = 0;
};

}  // namespace engine
