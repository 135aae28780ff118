#pragma once
// Plays one level headless from an input script and reports how it ended: the designers'
// command line and the tests that replay every shipped level's solution both use it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace sluice {
class Engine;
}

namespace game {

struct GameContext;

struct LevelRunOptions {
    int level = 1;                 // which of the context's levels
    std::filesystem::path script;  // input; empty: no input at all
    double maxSeconds = 60;        // game time before the run gives up
    double runUntil = 0;           // > 0: keep running after the outcome until this game time
    // Called after every frame (screenshots, probes); return false to stop early.
    std::function<bool(sluice::Engine&)> afterFrame;
};

struct LevelOutcome {
    enum class Result { Complete, Failed, Undecided, Error };
    Result result = Result::Undecided;
    int stars = 0;
    double time = 0;          // game seconds from the level scene's load to the outcome
    std::uint64_t frame = 0;  // frames from the load to the outcome
    int waterLeft = 0;        // the cannon's counter
    int fillPercent = 0;      // the (first) target's percentage
    int particlesPoured = 0;
    std::string error;
};

LevelOutcome PlayLevel(GameContext& context, const LevelRunOptions& options);
// "complete, 3 stars, at 12.34 s (frame 740); water left 12, fill 100%, 1263 particles poured"
std::string Describe(const LevelOutcome& outcome);

}  // namespace game
