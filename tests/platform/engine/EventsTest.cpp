#include <gtest/gtest.h>

#include "platform/engine/EventList.h"
#include "platform/engine/Signal.h"

using namespace engine;

TEST(EventListTest, PersistentListenersSurviveRemoveAllAndOrderIsKept) {
    EventList<int> ev;
    std::vector<std::string> calls;
    ev.AddPersistentListener([&](int v) { calls.push_back("wired " + std::to_string(v)); });
    ListenerToken t = ev.AddListener([&](int v) { calls.push_back("code " + std::to_string(v)); });
    ev.AddListener([&](int) { calls.push_back("third"); });
    ev.Invoke(1);
    ev.RemoveListener(t);
    ev.Invoke(2);
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"wired 1", "code 1", "third", "wired 2", "third", "wired 3"}));
}

TEST(SignalTest, HandlersMayUnsubscribeDuringTheCall) {
    Signal<> sig;
    int a = 0, b = 0, c = 0;
    SubscriptionToken tb = 0;
    SubscriptionToken ta = sig.Subscribe([&] {
        ++a;
        sig.Unsubscribe(tb);  // b must not run in this call any more
    });
    tb = sig.Subscribe([&] { ++b; });
    sig.Subscribe([&] {
        ++c;
        sig.Subscribe([&] { ++c; });
    });
    sig.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1) << "a handler added during a call waits for the next call";
    sig.Unsubscribe(ta);
    sig.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 3);
    EXPECT_TRUE(sig.HasSubscribers());
}

// A handler that counts its own copies: calls must not copy it, even while handlers are added
// (which moves storage in a vector) during the call.
struct CopyCounter {
    int* copies;
    int* calls;
    CopyCounter(int* c, int* n) : copies(c), calls(n) {}
    CopyCounter(const CopyCounter& other) : copies(other.copies), calls(other.calls) { ++*copies; }
    template <class... A>
    void operator()(A&&...) const {
        ++*calls;
    }
};

TEST(SignalTest, HandlersAndListenersAreCalledInPlace) {
    int copies = 0, calls = 0;
    Signal<int> sig;
    EventList<int> ev;
    sig.Subscribe(CopyCounter(&copies, &calls));
    ev.AddListener(CopyCounter(&copies, &calls));
    // Each call adds many more, so the storage grows under the running handler.
    sig.Subscribe([&](int) {
        for (int i = 0; i < 64; ++i) sig.Subscribe([](int) {});
    });
    ev.AddListener([&](int) {
        for (int i = 0; i < 64; ++i) ev.AddListener([](int) {});
    });
    const int copiesAfterWiring = copies;
    for (int i = 0; i < 3; ++i) {
        sig.Invoke(i);
        ev.Invoke(i);
    }
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(copies, copiesAfterWiring);
}
