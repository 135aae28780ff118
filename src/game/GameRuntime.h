#pragma once
// One run of the game: the engine with physics, the saved progress, the components, level
// maps and scenes, and the sound output. Window and headless runs both start from it.
#include <filesystem>
#include <memory>

#include "game/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace sluice {
class AudioOutput;
}

namespace game {

struct RuntimeOptions {
    std::filesystem::path assets;
    // The player's data folder (saved progress); empty: the default one. Tests and demos pass
    // a folder of their own so the player's progress is never touched.
    std::filesystem::path dataDir;
    bool memoryStore = false;  // keep the progress in memory only (sessions, tests)
    bool headless = true;
    double frameSeconds = 1.0 / 60.0;
};

// Process-wide play state back to that of a fresh start of the game (a new run in the same
// process: tests, designer runs, sessions).
void ResetProcessState();

class GameRuntime {
  public:
    explicit GameRuntime(const RuntimeOptions& options);
    ~GameRuntime();

    sluice::Engine& engine() { return engine_; }
    GameContext& context() { return context_; }
    // The scene the game opens with.
    void LoadFirstScene();

  private:
    GameContext context_;
    sluice::Engine engine_;
    sluice::PhysicsSystem physics_;
    std::shared_ptr<sluice::AudioOutput> audio_;
};

}  // namespace game
