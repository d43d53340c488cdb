#pragma once
// Reachability: whether the device can reach a network, and how. Reachable when any interface
// other than loopback is up and running with an IPv4 or IPv6 address; interfaces named like
// cellular modems (wwan*, rmnet*, ccmni*, ppp*) count as carrier data, anything else as a local
// network (wired or Wi-Fi). Each call asks the system afresh (getifaddrs); it costs a few
// microseconds, so callers poll every few seconds, not every frame.
//
// Tests fix the answer with SetOverride and clear it with SetOverride(std::nullopt).
#include <optional>

#include "platform/engine/EnumNames.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    static NetworkReachability Current();
    static void SetOverride(std::optional<NetworkReachability> value) { forced = value; }
    static std::optional<NetworkReachability> Override() { return forced; }
    // Classifies one interface, as Current() does; exposed for tests.
    static NetworkReachability Classify(const char* interfaceName, unsigned flags, bool hasAddress);

private:
    static inline std::optional<NetworkReachability> forced;
};

}  // namespace engine

template <>
struct engine::EnumTable<engine::NetworkReachability> {
    static constexpr std::pair<engine::NetworkReachability, std::string_view> entries[] = {
        {engine::NetworkReachability::NotReachable, "NotReachable"},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"}};
};
