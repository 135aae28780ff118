// The run's random seed: play draws differently on every start, and says with which seed, so
// that the run can be played again; a given seed (sessions, tests, --seed) gives the same draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "platform/Log.h"
#include "platform/core/Random.h"

namespace {

std::vector<int> Draws() {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(sluice::Random::Between(50, 100));
    return v;
}

TEST(RandomSeed, PlayTakesADifferentSeedAtEveryStartAndAGivenOneAsItIs) {
    const std::uint64_t now = 1'767'225'600'000'000'000ull;
    EXPECT_NE(game::PlaySeed(std::nullopt, now), game::PlaySeed(std::nullopt, now + 1));
    EXPECT_NE(game::PlaySeed(std::nullopt, now), 1u) << "not the fixed seed of tests";
    EXPECT_EQ(game::PlaySeed(42, now), 42u);
    EXPECT_NE(game::PlaySeed(std::nullopt), game::PlaySeed(std::nullopt));
}

TEST(RandomSeed, TheRunDrawsFromItsSeedAndLogsIt) {
    std::vector<std::string> lines;
    const auto previous =
        sluice::Log::SetSink([&](sluice::LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto drawsOfARun = [](std::uint64_t seed) {
        game::RuntimeOptions o;
        o.assets = SLUICE_ASSET_DIR;
        o.memoryStore = true;
        o.overrides.offline = true;
        o.seed = seed;
        game::GameRuntime runtime(o);
        return Draws();
    };
    const std::vector<int> a = drawsOfARun(987654321), b = drawsOfARun(987654321),
                           c = drawsOfARun(2);
    sluice::Log::SetSink(previous);
    EXPECT_EQ(a, b) << "the same seed plays the same draws again";
    EXPECT_NE(a, c);
    bool logged = false;
    for (const auto& l : lines) logged |= l.find("random seed 987654321") != std::string::npos;
    EXPECT_TRUE(logged) << "the seed is in the log, to play the run again";
}

}  // namespace
