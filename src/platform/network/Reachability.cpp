/*
 * Answers reachability by walking the system's interface list once and keeping the best class
 * found, unless a forced value is set, which returns before the system is asked.
 */
#include "platform/network/Reachability.h"

#include <string_view>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

NetworkReachability Reachability::Classify(const char* interfaceName, unsigned flags, bool hasAddress) {
    if (!hasAddress || (flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING))
        return NetworkReachability::NotReachable;
    std::string_view name = interfaceName ? interfaceName : "";
    for (std::string_view cellular : {"wwan", "rmnet", "ccmni", "ppp"})
        if (name.starts_with(cellular)) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Reachability::Current() {
    if (forced) return *forced;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    // A local network beats carrier data, as a phone prefers Wi-Fi when it has both.
    NetworkReachability best = NetworkReachability::NotReachable;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // Entries may carry no address at all, so ifa_addr is tested before its family is read;
        // other families, such as link-layer entries, do not count.
        bool hasAddress = it->ifa_addr && (it->ifa_addr->sa_family == AF_INET || it->ifa_addr->sa_family == AF_INET6);
        NetworkReachability r = Classify(it->ifa_name, it->ifa_flags, hasAddress);
        if (r == NetworkReachability::ReachableViaLocalAreaNetwork) {
            best = r;
            break;
        }
        if (r == NetworkReachability::ReachableViaCarrierDataNetwork) best = r;
    }
    // The break above leaves only the loop, so the list getifaddrs allocated is freed on both ways
    // out.
    freeifaddrs(list);
    return best;
}

}  // namespace engine
