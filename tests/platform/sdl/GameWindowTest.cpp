#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/GameWindow.h"

namespace sluice {
namespace {

// Sets environment variables for one test and puts them back after.
class Environment {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first, it->second->c_str(), 1);
            else
                ::unsetenv(it->first);
        }
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct DisplayCase {
    const char* name;
    const char* driver;   // SDL_VIDEODRIVER
    const char* display;  // DISPLAY; null: unset
    bool available;
};

// SDL decides, not the variables: a DISPLAY that leads nowhere gives no window, and neither
// do the drivers SDL falls back to without a screen, which draw into memory.
class DisplayDecision : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayDecision, AsksSdlForADisplay) {
    Environment env;
    env.Set("SDL_VIDEODRIVER", GetParam().driver);
    env.Set("DISPLAY", GetParam().display);
    env.Set("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(DisplayAvailable(), GetParam().available);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, DisplayDecision,
    ::testing::Values(DisplayCase{"DisplayVariableWithoutServer", "x11", "127.0.0.1:99", false},
                      DisplayCase{"NoDisplayAtAll", nullptr, nullptr, false},
                      DisplayCase{"DriverThatDrawsIntoMemory", "dummy", nullptr, false},
                      DisplayCase{"OffscreenDriver", "offscreen", nullptr, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sluice
