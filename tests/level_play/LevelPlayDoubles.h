#pragma once
// Level play's ports as the level-play tests fake them: screens and an ad framework that write
// down what level play asks, and the reset that installs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "level_play/LevelPlayComponents.h"
#include "level_play/LevelPlayState.h"
#include "level_play/MechanicsComponents.h"
#include "level_play/session/LevelAds.h"
#include "level_play/session/LevelScreens.h"
#include "platform/Log.h"
#include "platform/core/GameClock.h"
#include "platform/device/Vibrator.h"
#include "platform/scene/ComponentRegistry.h"
#include "progression/StoreManager.h"
#include "progression/UpgradeHandler.h"

namespace level_play_test {

using namespace game;

struct UiCall {
    std::string what;
    int arg = 0;
    double at = 0;
};

// The screens as level play sees them: writes down what the session asks, and when, and keeps
// the level, the stars and the displays' state it was last given.
class RecordingScreens : public game::LevelScreens {
  public:
    std::vector<UiCall> calls;
    std::string levelLabel;
    bool levelTimerShown = false;
    bool bossButton = false, bonusButton = false, chestButton = false;
    float starFill[3] = {0, 0, 0};
    int starPunches[3] = {0, 0, 0};
    int starsCollected = 0;
    int currentLevel = 1;
    std::vector<std::pair<int, double>> shownStars;  // index, game time
    std::vector<int> bonusCollected;                 // coins announced
    bool soundsMuted = false;

    void ShowPage(int index, float) override { Note("ShowPage", index); }
    void ShowPageFun(int index, float) override { Note("ShowPageFun", index); }
    void FadeInGame() override { Note("FadeInGame"); }
    void FadeOutGame() override { Note("FadeOutGame"); }
    void ShowLevelLabel(const std::string& label) override { levelLabel = label; }
    void ShowLevelTimer(bool on) override { levelTimerShown = on; }
    void ShowFishBtn(bool show) override { Note("ShowFishBtn", show ? 1 : 0); }
    void ShowResultButtons(bool boss, bool bonus, bool chest) override {
        bossButton = boss;
        bonusButton = bonus;
        chestButton = chest;
    }
    void ShowScores() override { Note("ShowScores"); }
    void SettleWin() override {}
    void AttemptStarted() override {}
    void ShowBonusCollected(int coins) override { bonusCollected.push_back(coins); }
    void ShowStoredKeys() override { Note("ShowStoredKeys"); }
    void CollectAKey(int index) override { Note("CollectAKey", index); }
    void ShowStar(int index) override { shownStars.emplace_back(index, sluice::GameClock::time()); }
    void PunchStar(int index) override { ++starPunches[Star(index)]; }
    void SetStarFill(int index, float fill) override { starFill[Star(index)] = fill; }
    int StarsCollected() const override { return starsCollected; }
    void SetStarsCollected(int stars) override { starsCollected = stars; }
    void PlaySound(SoundCue) override {}
    bool SoundsMuted() const override { return soundsMuted; }
    // The device's vibrator, as the real screens ask it.
    void Vibrate(int milliseconds) override { sluice::Vibrator::Vibrate(milliseconds); }
    int CurrentLevel() const override { return currentLevel; }
    void SetCurrentLevel(int level) override { currentLevel = level; }

    int Count(const std::string& what) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const UiCall& c) { return c.what == what; }));
    }
    const UiCall* First(const std::string& what) const {
        for (const auto& c : calls)
            if (c.what == what) return &c;
        return nullptr;
    }
    std::vector<int> Args(const std::string& what) const {
        std::vector<int> out;
        for (const auto& c : calls)
            if (c.what == what) out.push_back(c.arg);
        return out;
    }

  private:
    static std::size_t Star(int index) {
        EXPECT_TRUE(index >= 0 && index < 3) << "star " << index;
        return static_cast<std::size_t>(std::clamp(index, 0, 2));
    }
    void Note(std::string what, int arg = 0) {
        calls.push_back({std::move(what), arg, sluice::GameClock::time()});
    }
};

// The ad framework as level play sees it: holds the rate-prompt callback until the test
// releases it.
class RecordingAds : public game::LevelAds {
  public:
    std::vector<int> startedLevels;
    std::vector<int> ratePromptLevels;
    std::function<void()> pending;

    void LevelStarted(int level) override { startedLevels.push_back(level); }
    bool HoldResultForRatePrompt(int nextLevel, std::function<void()> showResult) override {
        ratePromptLevels.push_back(nextLevel);
        pending = std::move(showResult);
        return true;
    }
};

// Level play's own statics back to a fresh start, with the test doubles as its screens and
// no ad framework.
inline void ResetLevelPlay(game::LevelScreens* screens) {
    // The named operations of level play's components; filled once, kept for the process.
    static const bool operationsRegistered = [] {
        sluice::ComponentRegistry registry;
        game::RegisterLevelPlayComponents(registry);
        game::RegisterMechanicsComponents(registry);
        return true;
    }();
    (void)operationsRegistered;
    game::ResetLevelPlayState();
    StoreManager::ResetStatics();
    UpgradeHandler::ResetStatics();
    sluice::Log::SetDebugEnabled(true);
    game::LevelScreens::Install(screens);
    game::LevelAds::Install(nullptr);
}

}  // namespace level_play_test
