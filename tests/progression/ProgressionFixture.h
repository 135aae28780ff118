#pragma once
// An engine with one empty scene, a memory store, and stand-ins for the ad manager and the
// screens that record what the progression pages ask of them. Frames are 1/60 s of game time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "progression/ProgressionAds.h"
#include "progression/ProgressionScreens.h"
#include "progression/StoreManager.h"

namespace progression_test {

using namespace game;

// A store that keeps what each commit made durable: the save a kill right after that commit
// would leave for the next start. Commits without writes since the last one add nothing.
class CommitRecorder : public sluice::SettingsStore {
  public:
    int GetInt(std::string_view key, int def) override { return now_.GetInt(key, def); }
    void SetInt(std::string_view key, int value) override {
        now_.SetInt(key, value);
        dirty_ = true;
    }
    std::string GetString(std::string_view key, std::string_view def) override {
        return now_.GetString(key, def);
    }
    void SetString(std::string_view key, std::string_view value) override {
        now_.SetString(key, value);
        dirty_ = true;
    }
    bool HasKey(std::string_view key) override { return now_.HasKey(key); }
    void Commit() override {
        if (dirty_) saves.push_back(now_);
        dirty_ = false;
    }

    std::vector<sluice::MemorySettingsStore> saves;

  private:
    sluice::MemorySettingsStore now_;
    bool dirty_ = false;
};

// Answers every video at once with `watched` (or keeps it pending while `hold` is set).
class FakeAds : public ProgressionAds {
  public:
    bool present = true;
    bool watched = true;
    bool hold = false;
    int videos = 0;
    bool menuAd = false;
    bool sessionPopup = false;
    int videoCoins = 0;
    RewardType videoType = RewardType::Coins;
    std::vector<std::string> toasts;
    // Callbacks kept back while hold is set. Nothing here calls or clears them, so a test answers
    // a video itself by calling the entry.
    std::vector<VideoCallback> pending;

    bool Present() const override { return present; }
    void ShowRewardVideoWithCallback(VideoCallback cb) override {
        ++videos;
        if (hold)
            pending.push_back(std::move(cb));
        else if (cb)
            cb(watched);
    }
    bool IsMenuAdLoaded() const override { return menuAd; }
    bool SessionPopupOpened() const override { return sessionPopup; }
    void SetSessionPopupOpened() override { sessionPopup = true; }
    int RewardToWatchAnotherVideo() const override { return 100; }
    void ShowToast(const std::string& m) override { toasts.push_back(m); }
    void UpgradeUnlockPopupCheckDone() override {}
    int VideoRewardCoins() const override { return videoCoins; }
    RewardType VideoRewardType() const override { return videoType; }
};

class FakeScreens : public ProgressionScreens {
  public:
    bool paused = false;
    int cannonSetups = 0, fishClosed = 0, backFromChest = 0;
    std::vector<int> pages;

    void SetPause(bool p) override { paused = p; }
    void SetupCannon() override { ++cannonSetups; }
    void CloseFishSelection() override { ++fishClosed; }
    void ShowPage(int index) override { pages.push_back(index); }
    void ShowLCUIFromChest() override { ++backFromChest; }
    bool EffectsAudible() const override { return false; }
    int LevelsToNextFish() const override { return levelsToNextFish; }
    int levelsToNextFish = 3;
    // Stands for an engagement popup: shown while its object is active.
    const sluice::Component* engagementPopup = nullptr;
    bool EngagementPopupShown() const override {
        return engagementPopup && engagementPopup->sceneObject()->activeInTree();
    }
};

class ProgressionTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ProgressionTest() {
        // Comes before the installs, so that the reset cannot undo them.
        game::ResetProcessState();
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
        ProgressionAds::Install(&ads);
        ProgressionScreens::Install(&screens);
        // A fixed seed makes random draws the same on every run.
        sluice::Random::Seed(7);
        engine.scenes().Register("s", 0, [](sluice::Scene&) {});
        engine.scenes().Load("s");
        engine.Tick();
    }
    ~ProgressionTest() override {
        ProgressionAds::Install(nullptr);
        ProgressionScreens::Install(nullptr);
        // The event is static, so subscribers left by this test's objects would otherwise be
        // called after the engine is gone.
        StoreManager::coinsUpdatedEvent = CoinsUpdatedEvent();
    }

    // Runs frames for about that many seconds of game time.
    void Run(double seconds) {
        // The 0.5 rounds to the nearest frame: 0.9 s gives 54 frames even if the division comes
        // out slightly below 54.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    static int Coins() { return StoreManager::GetCoins(); }

    // From here on every frame ends with a commit, as in the game, recorded by the returned
    // store (which starts empty: set the scene up after this call).
    CommitRecorder& RecordCommits() {
        auto recorder = std::make_unique<CommitRecorder>();
        CommitRecorder& r = *recorder;
        sluice::StoredSettings::Install(std::move(recorder));
        StoreManager::totalCoins = 0;
        engine.AddFrameEndHook([] { sluice::StoredSettings::EndFrame(); });
        return r;
    }
    // The next start after a kill that left this save (the wallet's cache forgotten too).
    static void RestartFrom(const sluice::MemorySettingsStore& save) {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>(save));
        StoreManager::totalCoins = 0;
    }

    sluice::Engine engine;
    FakeAds ads;
    FakeScreens screens;
};

}  // namespace progression_test
