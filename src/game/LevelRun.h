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

constexpr double kLevelRunLimit = 60;  // the default limit of one level's run, in seconds

struct LevelRunOptions {
    int level = 1;                 // which of the context's levels
    std::filesystem::path script;  // input; empty: no input at all
    // The run's limit, in seconds of the frame clock (frames times the frame time, which runs
    // on through pause, unlike game time): undecided by then, it gives up.
    double maxSeconds = kLevelRunLimit;
    double runUntil = 0;         // > 0: keep running after the outcome until this game time
    double linger = 0;           // game seconds to keep running after the outcome
    bool developerKeys = false;  // the script's "key L" and "key Delete" work
    std::uint64_t seed = 1;      // the random seed: fixed, so that a replay plays the same
    // When set: the run's own mix is written to this WAV file.
    std::filesystem::path recordAudio;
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
    int bonusCoins = -1;  // what a bonus target paid into the wallet; -1: the level has none
    std::uint64_t stateDigest = 0;  // the physics world's exact state then (StateDigest)
    bool hitLimit = false;          // undecided when the run's limit was reached
    std::string error;
};

LevelOutcome PlayLevel(GameContext& context, const LevelRunOptions& options);
// "complete, 3 stars, at 12.34 s (frame 740); water left 12, fill 100%, 1263 particles poured"
std::string Describe(const LevelOutcome& outcome);

}  // namespace game
