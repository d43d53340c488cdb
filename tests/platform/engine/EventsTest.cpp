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
    sig.Subscribe([&] { ++c; sig.Subscribe([&] { ++c; }); });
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
