#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>

namespace sluice {
namespace {

std::atomic<bool> gForcedOffline{false};

}  // namespace

bool Reachability::NetworkReachable() {
    return !ForcedOffline() && !UsableInterfaces().empty();
}

void Reachability::SetForcedOffline(bool offline) {
    gForcedOffline = offline;
}

bool Reachability::ForcedOffline() {
    return gForcedOffline;
}

std::vector<std::string> Reachability::UsableInterfaces() {
    std::vector<std::string> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return names;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || !a->ifa_name) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (std::find(names.begin(), names.end(), a->ifa_name) == names.end())
            names.emplace_back(a->ifa_name);
    }
    freeifaddrs(list);
    return names;
}

}  // namespace sluice
