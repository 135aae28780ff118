/*
 * Captures log lines through a replaced sink to check that the debug switch silences Debug but not
 * Warning, and puts the earlier sink back before comparing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace sluice {
namespace {

TEST(Log, DebugSwitchDropsOnlyDebugLines) {
    std::vector<std::string> lines;
    auto old = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    Log::SetDebugEnabled(false);
    Log::Debug("hidden ", 1);
    Log::Warning("shown ", 2);
    Log::SetDebugEnabled(true);
    Log::Debug("back ", 3);
    Log::SetSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"shown 2", "back 3"}));
}

}  // namespace
}  // namespace sluice
