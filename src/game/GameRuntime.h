#pragma once
// One run of the game: the engine with physics, the saved progress, the components, level
// maps and scenes, and the sound output. Window and headless runs both start from it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "game/BuildSettings.h"
#include "game/GameSetup.h"
#include "platform/ads/AdSandboxPlan.h"
#include "platform/core/Engine.h"
#include "platform/net/WebClient.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Toast.h"

namespace sluice {
class AdSandbox;
class Analytics;
class AudioOutput;
class DataFolder;
class InAppReview;
class LocalNotifications;
}  // namespace sluice

namespace game {

struct RuntimeOptions {
    std::filesystem::path assets;
    // The player's data folder (saved progress); empty: the default one. Tests and demos pass
    // a folder of their own so the player's progress is never touched.
    std::filesystem::path dataDir;
    bool memoryStore = false;  // keep the progress in memory only (sessions, tests)
    bool headless = true;
    double frameSeconds = 1.0 / 60.0;
    bool developerKeys = false;   // L completes the level, Delete shows the hints again
    bool debugLog = true;         // debug lines in the log (a player's window run: only --dev)
    BuildOverrides overrides;     // hosts given on the command line, --offline
    sluice::WebClientConfig web;  // timeouts and caps of the run's web requests
    // The sandbox ad networks' plan: this one when set; else the file given (--ad-sandbox);
    // else the data folder's ad_sandbox.json; else every network fills.
    std::optional<sluice::AdSandboxPlan> adPlan;
    std::filesystem::path adPlanFile;
    // Start as if opened from the scheduled notification with this id; -1: not.
    int openedFromNotification = -1;
    // The random seed (chest prizes, scores): fixed for tests, replays and sessions, so their
    // results never change; play passes one from the clock (PlaySeed). The run logs it.
    std::uint64_t seed = 1;
    // Headless: the run's own sound mix is written to this WAV file when set.
    std::filesystem::path recordAudio;
};

// The seed of a run the player plays: the one given (--seed, to play a run again), else one
// from the clock's reading `now` (nanoseconds), so that runs differ.
std::uint64_t PlaySeed(std::optional<std::uint64_t> given, std::uint64_t now);
// The same from the system clock.
std::uint64_t PlaySeed(std::optional<std::uint64_t> given);

// Process-wide play state back to that of a fresh start of the game (a new run in the same
// process: tests, designer runs, sessions): every owning class resets its own statics with its
// ResetStatics, and level play is linked to the screens. Every runtime and every test fixture
// starts with it.
void ResetProcessState();

class GameRuntime {
  public:
    explicit GameRuntime(const RuntimeOptions& options);
    ~GameRuntime();

    sluice::Engine& engine() { return engine_; }
    GameContext& context() { return context_; }
    // The scene the game opens with.
    void LoadFirstScene();

    // Said while the saved progress waits to open, and once it has.
    static constexpr const char* kSaveWaitNotice =
        "Progress cannot be saved right now. Keep playing: it is saved as soon as it can be.";
    static constexpr const char* kSavedAgainNotice = "Progress is saved again.";
    static constexpr float kSaveWaitNoticeSeconds = 3600;

  private:
    void ShowSaveState();

    GameContext context_;
    const sluice::AssetReader* previousAssets_ = nullptr;  // Current() before this run's
    sluice::Engine engine_;
    sluice::PhysicsSystem physics_;
    std::shared_ptr<sluice::AudioOutput> audio_;
    // The run's web client and persistent data folder (none for a run kept in memory only).
    std::unique_ptr<sluice::WebClient> web_;
    std::unique_ptr<sluice::DataFolder> dataFolder_;
    // The run's sandbox ad networks and analytics service.
    std::unique_ptr<sluice::AdSandbox> ads_;
    std::unique_ptr<sluice::Analytics> analytics_;
    // The run's in-app review and local notifications (the schedule in the data folder).
    std::unique_ptr<sluice::InAppReview> review_;
    std::unique_ptr<sluice::LocalNotifications> notifications_;
    sluice::Ref<sluice::Toast> saveNotice_;
    bool saveNoticeShown_ = false;
};

}  // namespace game
