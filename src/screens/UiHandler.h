#pragma once
// The level scene's UI controller: moving on to the next level (and unlocking it), retry,
// skipping a level after a rewarded video, pause and resume with game time held, resetting
// progress, and the help panel and store links.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/UIHandlerBase.h"

namespace game {

class UiHandler : public sluice::ComponentOf<UiHandler, UIHandlerBase> {
  public:
    // Moving on after these levels replays the scene through the retry path.
    std::vector<int> bonusTriggerLevels{10, 15};
    sluice::Ref<sluice::SceneObject> helpPanel;
    // The bonus-level result: its panel and the coin count on it.
    sluice::Ref<sluice::SceneObject> bonusCollectedPanel;
    sluice::Ref<sluice::Text> bonusText;
    sluice::Ref<sluice::SceneObject> comingSoonPopup, lvlSkippedInfo;
    sluice::Ref<sluice::SceneObject> normalTimer;  // hidden when a level starts

    // Put in front of an application id to open its store page.
    static inline std::string storeDetailsAddress =
        "https://play.google.com/store/apps/details?id=";

    void OnCreated() override;
    void OnBecameActive() override;

    void NextLevel();
    void OnNextFun();
    void OnlyRetry() override;
    void SkipLevel();
    static constexpr const char* kNoVideoToSkip = "No video available right now";
    sluice::Routine OnSkip();
    void ResetGame();
    void PauseGame() override;
    void ResumeGame() override;
    void ShowMenu();
    void ExitGame();
    void OpenLink(const std::string& _appId);
    void HideHelp();

    // A won level opens the one after it (nothing after the last level).
    static void UnlockAfterWin();

  private:
    // Reads the stored progress and unlocks the level after the current one if due.
    static void UnlockNext();
    static int LevelCount();
    void ReportLevelComplete();
};

}  // namespace game
