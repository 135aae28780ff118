/*
 * Answers whether a network seems usable from two process-wide switches and the system's interface
 * list, and recognises addresses that point at this machine. The forced-offline switch wins over
 * everything, then loopback counting, and only then are the interfaces listed.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>

namespace sluice {
namespace {

// Atomic, so one thread may flip a switch while another asks.
std::atomic<bool> gForcedOffline{false};
std::atomic<bool> gLoopbackCounts{false};

}  // namespace

bool Reachability::NetworkReachable() {
    return !ForcedOffline() && (LoopbackCounts() || !UsableInterfaces().empty());
}

void Reachability::SetForcedOffline(bool offline) {
    gForcedOffline = offline;
}

bool Reachability::ForcedOffline() {
    return gForcedOffline;
}

void Reachability::SetLoopbackCounts(bool counts) {
    gLoopbackCounts = counts;
}

bool Reachability::LoopbackCounts() {
    return gLoopbackCounts;
}

bool Reachability::IsLoopbackUrl(std::string_view url) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"})
        if (url.substr(0, scheme.size()) == scheme) rest = url.substr(scheme.size());
    if (rest.empty()) return false;
    // The path goes before the user part is looked for, so an '@' inside a path is not mistaken
    // for the end of a user name.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (rest.empty()) return false;
    std::string_view host;
    if (rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        // This literal text is the one IPv6 form accepted; longer spellings of the same address
        // give false.
        return host == "::1";
    }
    host = rest.substr(0, rest.find(':'));
    std::string lower(host);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "localhost") return true;
    // 127.0.0.0/8: four decimal parts, the first 127.
    int parts = 0;
    std::size_t start = 0;
    // The <= lets a trailing dot produce one more, empty part, so "127.0.0.1." is refused, as is
    // an empty host. Without the dot, start ends at size + 1 and the loop stops.
    while (start <= lower.size()) {
        const auto dot = std::min(lower.find('.', start), lower.size());
        const std::string_view part = std::string_view(lower).substr(start, dot - start);
        // At most three digits keeps value at 999 or less before the range test.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        start = dot + 1;
    }
    // Short forms such as "127.1" have too few parts and are not counted as loopback.
    return parts == 4;
}

std::vector<std::string> Reachability::UsableInterfaces() {
    std::vector<std::string> names;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which NetworkReachable treats as no network.
    if (getifaddrs(&list) != 0) return names;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // The system may list an interface with no address at all.
        if (!a->ifa_addr || !a->ifa_name) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        // The list has one entry per address, so an interface with both IPv4 and IPv6 would
        // otherwise be named twice.
        if (std::find(names.begin(), names.end(), a->ifa_name) == names.end())
            names.emplace_back(a->ifa_name);
    }
    freeifaddrs(list);
    return names;
}

}  // namespace sluice
