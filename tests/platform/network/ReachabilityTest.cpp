/*
 * Checks how a network interface's name, flags and address are sorted into a kind of reachability,
 * and how a forced answer replaces the system's. The classification is a table of cases fed to one
 * parameterised test. It takes plain values, so the results do not depend on the machine's own
 * interfaces.
 */
#include <gtest/gtest.h>
#include <ostream>

#include <net/if.h>

#include "platform/network/Reachability.h"

using engine::NetworkReachability;
using engine::Reachability;

namespace {

struct InterfaceCase {
    const char* name;
    unsigned flags;
    bool hasAddress;
    NetworkReachability expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// InterfaceCase. Without it a failing case would be printed as raw bytes. The name is checked
// because one case passes null.
void PrintTo(const InterfaceCase& c, std::ostream* os) {
    *os << (c.name ? c.name : "(none)") << " flags " << c.flags << (c.hasAddress ? " with" : " without")
        << " an address";
}

// Both flags are needed for a usable link; two cases below drop one each and expect NotReachable.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

class ReachabilityClassify : public ::testing::TestWithParam<InterfaceCase> {};

}  // namespace

TEST_P(ReachabilityClassify, Interface) {
    const InterfaceCase& c = GetParam();
    EXPECT_EQ(Reachability::Classify(c.name, c.flags, c.hasAddress), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, ReachabilityClassify,
    ::testing::Values(InterfaceCase{"lo", kUp | IFF_LOOPBACK, true, NetworkReachability::NotReachable},
                      InterfaceCase{"eth0", kUp, true, NetworkReachability::ReachableViaLocalAreaNetwork},
                      InterfaceCase{"wlan0", kUp, true, NetworkReachability::ReachableViaLocalAreaNetwork},
                      InterfaceCase{"wwan0", kUp, true, NetworkReachability::ReachableViaCarrierDataNetwork},
                      InterfaceCase{"rmnet_data0", kUp, true, NetworkReachability::ReachableViaCarrierDataNetwork},
                      InterfaceCase{"eth0", IFF_UP, true, NetworkReachability::NotReachable},       // no carrier
                      InterfaceCase{"eth0", IFF_RUNNING, true, NetworkReachability::NotReachable},  // down
                      InterfaceCase{"eth0", kUp, false, NetworkReachability::NotReachable},         // no IP address
                      InterfaceCase{nullptr, kUp, true, NetworkReachability::ReachableViaLocalAreaNetwork}));

TEST(Reachability, OverrideWinsUntilCleared) {
    for (NetworkReachability forced : engine::EnumValues<NetworkReachability>()) {
        Reachability::SetOverride(forced);
        EXPECT_EQ(Reachability::Current(), forced);
    }
    // The override is static and outlives the test, so it must be cleared or later reads in this
    // process would still get the forced value.
    Reachability::SetOverride(std::nullopt);
    EXPECT_FALSE(Reachability::Override().has_value());
    // Whatever the machine has, the system answer is one of the three values.
    EXPECT_TRUE(engine::EnumDefined(Reachability::Current()));
}
