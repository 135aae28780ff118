#pragma once
// Plays one level headless from an input script and reports how it ended: the designers'
// command line and the tests that replay every shipped level's solution both use it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/InputScript.h"
#include "platform/files/AssetReader.h"

namespace sluice {
class Engine;
}

namespace game {

struct GameContext;

constexpr double kLevelRunLimit = 60;  // the default limit of one level's run, in seconds

struct LevelRunOptions {
    int level = 1;                             // which of the context's levels
    sluice::AssetFile script;                  // input; no name: no input at all
    std::optional<sluice::InputScript> input;  // the input itself, instead of a script file
    // The run's limit, in seconds of the frame clock (frames times the frame time, which runs
    // on through pause, unlike game time): undecided by then, it gives up.
    double maxSeconds = kLevelRunLimit;
    double runUntil = 0;         // > 0: keep running after the outcome until this game time
    double linger = 0;           // game seconds to keep running after the outcome
    bool developerKeys = false;  // the script's "key L" and "key Delete" work
    std::uint64_t seed = 1;      // the random seed: fixed, so that a replay plays the same
    // When set: the run's own mix is written to this WAV file.
    std::filesystem::path recordAudio;
    // When set: the input the run is given (a player's, a script's) is written to this file as
    // an input script that replays the run, headed by a comment with its outcome.
    std::filesystem::path recordInput;
    // Called after every frame (screenshots, probes); return false to stop early.
    std::function<bool(sluice::Engine&)> afterFrame;
    // Called with the run's engine before the level scene loads (a window to show the run in,
    // its sound), and once the scene is built, before the first frame of play (a recorder of
    // its input: the script's times count from then).
    std::function<void(sluice::Engine&)> beforeLoad;
    std::function<void(sluice::Engine&)> whenLoaded;
    // Called as the run ends, while its engine is still there (the window closes).
    std::function<void(sluice::Engine&)> whenFinished;
    // Runs one frame; empty: a frame of the engine's fixed frame time. Returns false to stop
    // (a window that was closed).
    std::function<bool(sluice::Engine&)> runFrame;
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
    bool poisoned = false;          // failed because poison reached a target, water or not
    double slowestStepMs = 0;       // wall time of the slowest physics step of the run (measured)
    std::string error;
};

LevelOutcome PlayLevel(GameContext& context, const LevelRunOptions& options);
// "complete, 3 stars, at 12.34 s (frame 740); water left 12, fill 100%, 1263 particles poured"
std::string Describe(const LevelOutcome& outcome);

}  // namespace game
