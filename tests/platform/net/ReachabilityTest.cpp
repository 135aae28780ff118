/*
 * Checks how the program decides whether a network is reachable and whether a URL points at this
 * machine. The answer normally follows from the list of usable interfaces, but two static switches
 * change it: one makes loopback count, the other forces offline and wins over both. The switches
 * outlive a test, so each test that sets one clears it again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/Reachability.h"

namespace sluice {
namespace {

TEST(Reachability, LoopbackNeverCounts) {
    const auto names = Reachability::UsableInterfaces();
    EXPECT_EQ(std::count(names.begin(), names.end(), "lo"), 0);
    // Compares with the interface list instead of a fixed answer, so the test holds on machines
    // with and without a network.
    EXPECT_EQ(Reachability::NetworkReachable(), !names.empty());
}

TEST(Reachability, LoopbackCountsWhenTheHostsAreOnThisMachine) {
    Reachability::SetLoopbackCounts(true);
    // Results go into locals so that both switches are reset before anything is checked.
    const bool reachable = Reachability::NetworkReachable();
    Reachability::SetForcedOffline(true);
    const bool forcedOff = Reachability::NetworkReachable();
    Reachability::SetForcedOffline(false);
    Reachability::SetLoopbackCounts(false);
    EXPECT_TRUE(reachable);
    EXPECT_FALSE(forcedOff) << "--offline still wins";
    EXPECT_EQ(Reachability::NetworkReachable(), !Reachability::UsableInterfaces().empty());
}

TEST(Reachability, LoopbackUrls) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8765/", true},
        {"http://127.1.2.3/apps/", true},
        {"https://localhost/x.xml", true},
        {"http://LocalHost:80", true},
        {"http://[::1]:8080/location", true},
        {"http://user@127.0.0.1/", true},
        {"http://127.0.0.1.example.org/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"http://127.0.0/", false},
        {"http://localhost.example.org/", false},
        {"http://127.0.0.1@example.org/", false},
        {"https://example.org/?to=http://127.0.0.1/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1", false},
        {"http://", false},
        {"http:///x", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Reachability::IsLoopbackUrl(c.url), c.loopback) << c.url;
}

TEST(Reachability, ForcedOfflineWinsOverInterfaces) {
    Reachability::SetForcedOffline(true);
    const bool reachable = Reachability::NetworkReachable();
    const bool forced = Reachability::ForcedOffline();
    Reachability::SetForcedOffline(false);
    EXPECT_FALSE(reachable);
    EXPECT_TRUE(forced);
    EXPECT_FALSE(Reachability::ForcedOffline());
}

}  // namespace
}  // namespace sluice
