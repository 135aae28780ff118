#pragma once
// Whether the internet may be reachable: some network interface other than loopback is up
// and has an address. Only the interfaces are looked at; no request is made. A process-wide
// switch forces "unreachable" (the app's --offline), which web requests honour too. Another
// counts loopback as a network, for runs whose hosts are on this machine (a studio host), so
// they behave the same on a machine with no network at all.
#include <string>
#include <string_view>
#include <vector>

namespace sluice {

class Reachability {
  public:
    // False while forced offline; otherwise true when loopback counts or a non-loopback
    // interface is up with an IPv4 or IPv6 address.
    static bool NetworkReachable();
    static void SetForcedOffline(bool offline);
    static bool ForcedOffline();
    static void SetLoopbackCounts(bool counts);
    static bool LoopbackCounts();
    // An http(s) address whose host is "localhost", 127.x.x.x or [::1].
    static bool IsLoopbackUrl(std::string_view url);

    // The interfaces NetworkReachable counts, by name (for logs and diagnostics).
    static std::vector<std::string> UsableInterfaces();
};

}  // namespace sluice
