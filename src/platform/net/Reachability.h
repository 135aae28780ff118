#pragma once
// Whether the internet may be reachable: some network interface other than loopback is up
// and has an address. Only the interfaces are looked at; no request is made. A process-wide
// switch forces "unreachable" (the app's --offline), which web requests honour too.
#include <string>
#include <vector>

namespace sluice {

class Reachability {
  public:
    // False while forced offline; otherwise true when a non-loopback interface is up with
    // an IPv4 or IPv6 address.
    static bool NetworkReachable();
    static void SetForcedOffline(bool offline);
    static bool ForcedOffline();

    // The interfaces NetworkReachable counts, by name (for logs and diagnostics).
    static std::vector<std::string> UsableInterfaces();
};

}  // namespace sluice
