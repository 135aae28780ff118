#pragma once
// How forgiving a level is: its recorded solution replayed many times, each time with small
// seeded deviations of timing and aim, counting the runs that still win and those that win
// with three stars. Also the row of the designers' level table.
#include <cstdint>
#include <string>

#include "platform/core/InputScript.h"

namespace game {

struct GameContext;

struct DifficultyOptions {
    int runs = 40;
    std::uint64_t seed = 1;  // run i plays the solution perturbed with a seed drawn from it
    sluice::ScriptPerturbation bounds;
};

struct DifficultyResult {
    int runs = 0;
    int wins = 0;
    int threeStars = 0;
    std::string error;  // the level or its solution cannot be played
    double WinShare() const { return runs ? static_cast<double>(wins) / runs : 0; }
    double ThreeStarShare() const { return runs ? static_cast<double>(threeStars) / runs : 0; }
};

// The seed of perturbed run `run` (from 0) of a measurement with this seed.
std::uint64_t RunSeed(std::uint64_t seed, int run);

DifficultyResult MeasureDifficulty(GameContext& context, int level,
                                   const DifficultyOptions& options);
// "level 5: 34 of 40 perturbed runs win (85%), 28 with three stars (70%)"
std::string Describe(int level, const DifficultyResult& result);

// What a level is about, from the components its map carries and its settings: "pins, portal".
std::string LevelMechanics(const GameContext& context, int level);
// The level's title (its map's "title"), empty when it has none.
std::string LevelTitle(const GameContext& context, int level);

// The designers' table of every level (Markdown): level, title, mechanics, the difficulty
// figure (and the share that wins with twice the deviations), the solution's time to win and
// the slowest physics step while replaying it (wall time of this machine).
std::string LevelTable(GameContext& context, const DifficultyOptions& options);

}  // namespace game
