#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/Reachability.h"

namespace sluice {
namespace {

TEST(Reachability, LoopbackNeverCounts) {
    const auto names = Reachability::UsableInterfaces();
    EXPECT_EQ(std::count(names.begin(), names.end(), "lo"), 0);
    EXPECT_EQ(Reachability::NetworkReachable(), !names.empty());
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
