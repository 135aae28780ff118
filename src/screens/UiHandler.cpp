/*
 * Moves the player on from a finished, failed or skipped level by changing shared state and then
 * reloading the active scene. NextLevel asks the ad manager about an upgrade popup and leads to
 * OnNextFun, which picks the coming-soon popup, a bonus replay, a fish page or a plain reload.
 * LevelSelectionHandler holds the current and unlocked levels, GameManager::play the pause, replay
 * and bonus state. Each reload here comes after StartPageIndex is set, and unlocked progress is
 * stored before the reload too.
 */
#include "screens/UiHandler.h"

#include <algorithm>
#include <memory>

#include "ads/manager/AdManager.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "platform/ads/AdSandbox.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Toast.h"
#include "progression/MenuPages.h"
#include "progression/SaveKeys.h"
#include "progression/UpgradeHandler.h"
#include "screens/ActionArgs.h"
#include "screens/LevelSelectionHandler.h"

using game::AdManager;
namespace SaveKeys = game::SaveKeys;

namespace game {

namespace {

void ReloadActiveScene() {
    auto& scenes = sluice::Engine::Current().scenes();
    scenes.Load(scenes.activeSceneName());
}

int StoredBest() {
    return sluice::StoredSettings::GetInt(SaveKeys::bestScore.name, SaveKeys::bestScore.def);
}

void StoreProgress(int unlocked) {
    sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, unlocked);
}

}  // namespace

void UiHandler::OnCreated() {
    UIHandlerBase::OnCreated();
    if (auto* canvas = sceneObject()->Get<sluice::Canvas>()) canvas->SetEnabled(true);
}

void UiHandler::OnBecameActive() {
    if (normalTimer) normalTimer->Activate(false);
}

// With no GameManager the count is 0, so OnNextFun takes the coming-soon path for any level from 0
// up and UnlockAfterWin unlocks nothing.
int UiHandler::LevelCount() {
    return GameManager::Instance ? static_cast<int>(GameManager::Instance->levelsList.size()) : 0;
}

// There is no upper bound in here: UnlockAfterWin and OnSkip compare with LevelCount first. The
// stored count replaces the one in memory before anything is compared, so the store decides.
void UiHandler::UnlockNext() {
    const int level = LevelSelectionHandler::currentLevel;
    int& unlocked = LevelSelectionHandler::unlockedLevels;
    unlocked = sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name,
                                              SaveKeys::levelsCompleted.def);
    if (GameManager::play.replayLevel > 0) {
        // A replayed level opens at most the one after it (never one not yet played), and
        // play moves on to the one after it, not to the furthest one.
        unlocked = std::max(unlocked, level + 1);
        GameManager::play.replayLevel = level + 1;
    } else if (level >= unlocked - 1) {
        // Only a level at the edge of the stored progress adds one: with 5 stored, finishing level
        // 5 stores 6, while level 3 leaves 5.
        ++unlocked;
    }
    StoreProgress(unlocked);
}

void UiHandler::UnlockAfterWin() {
    if (LevelSelectionHandler::currentLevel < LevelCount()) UnlockNext();
}

void UiHandler::ReportLevelComplete() {
    if (!AdManager::Instance) return;
    AdManager::Instance->RunActions(AdManager::LC, LevelSelectionHandler::currentLevel,
                                    StoredBest());
    AdManager::Instance->ShowLCMoreGames();
}

void UiHandler::NextLevel() {
    if (!AdManager::Instance) {
        OnNextFun();
        return;
    }
    sluice::Ref<UiHandler> self(this);
    AdManager::Instance->CheckUpgradeUnlockPopup(LevelSelectionHandler::currentLevel + 1, [self] {
        // The callback keeps a Ref instead of a bare this and tests it, so an answer that finds
        // the handler gone does nothing.
        if (UiHandler* s = self.Get()) s->OnNextFun();
    });
}

void UiHandler::OnNextFun() {
    const int level = LevelSelectionHandler::currentLevel;
    if (level >= LevelCount()) {
        if (comingSoonPopup) comingSoonPopup->Activate(true);
        return;
    }
    SettleWin();  // unlocked when the level was won; here only if it was not settled yet
    sluice::GameClock::SetTimeScale(1);
    for (int bonus : bonusTriggerLevels) {
        if (level != bonus) continue;
        // The bonus state is set first because OnlyRetry reloads the scene. Going through the
        // retry also raises totalRetrys and runs the LF actions, ahead of the LC actions reported
        // next.
        GameManager::play.isBonusLevel = true;
        GameManager::play.bonusLevelIndex = 0;
        StartPageIndex = game::LevelPage::kInGame;
        OnlyRetry();
        ReportLevelComplete();
        return;
    }
    ReportLevelComplete();
    UIHandlerBase* ui = Instance ? Instance : this;
    // A full bar (1 or more) is spent by setting completesForUpgrade to 0. This branch does not
    // reload: it shows a fish page over the scene and has the GameManager set the level up in
    // place.
    if (ui->GetFishFillAmound() >= 1) {
        GameManager::play.completesForUpgrade = 0;
        // The fish-unlock page shows which fish the bar earned; its CHOOSE opens the fish
        // page. With every fish already available the fish page opens at once.
        const bool newFish =
            game::UpgradeHandler::FishesAvailable() < game::UpgradeHandler::kFishCount;
        ShowPageFun(newFish ? game::LevelPage::kFishUnlock : game::LevelPage::kFishOrOffer, 0);
        StartPageIndex = game::LevelPage::kInGame;
        if (GameManager::Instance) GameManager::Instance->InitLevel();
    } else {
        StartPageIndex = game::LevelPage::kInGame;
        ReloadActiveScene();
    }
}

void UiHandler::OnlyRetry() {
    ++totalRetrys;
    StartPageIndex = game::LevelPage::kInGame;
    sluice::GameClock::SetTimeScale(1);
    if (AdManager::Instance)
        AdManager::Instance->RunActions(AdManager::LF, LevelSelectionHandler::currentLevel,
                                        StoredBest());
    ReloadActiveScene();
}

void UiHandler::SkipLevel() {
    // Shared with the callback, which may run after this method has returned and its locals are
    // gone.
    auto answered = std::make_shared<bool>(false);
    if (AdManager::Instance) {
        sluice::Ref<UiHandler> self(this);
        AdManager::Instance->ShowRewardVideoWithCallback([self, answered](bool rewarded) {
            *answered = true;
            if (UiHandler* s = self.Get(); s && rewarded) s->StartRoutine(s->OnSkip(), "OnSkip");
        });
    }
    // No video came on screen and none answered: say so rather than leave SKIP dead.
    const sluice::AdSandbox* sandbox = sluice::AdSandbox::Current();
    // Only an answer given during the call above counts here; a later one is covered by the
    // sandbox still showing its ad. An early refusal (rewarded false) also counts as answered and
    // brings no toast. With no AdManager the toast shows at once.
    if (!*answered && !(sandbox && sandbox->Showing())) sluice::Toast::Show(kNoVideoToSkip);
}

sluice::Routine UiHandler::OnSkip() {
    if (LevelSelectionHandler::currentLevel >= LevelCount()) co_return;
    // Stored before the two-second notice, so the unlock is kept even if the routine does not get
    // as far as the reload.
    UnlockNext();
    sluice::GameClock::SetTimeScale(1);
    StartPageIndex = game::LevelPage::kInGame;
    if (lvlSkippedInfo) lvlSkippedInfo->Activate(true);
    co_await sluice::WaitSeconds(2);
    ReloadActiveScene();
}

void UiHandler::ResetGame() {
    LevelSelectionHandler::unlockedLevels = 0;
    StoreProgress(1);
    StartPageIndex = game::LevelPage::kInGame;
    ReloadActiveScene();
}

// Game time stands still until something sets the scale back to 1: ResumeGame does, and so do
// OnNextFun, OnlyRetry, OnSkip, ShowMenu and ExitGame, which can leave the pause page by another
// way.
void UiHandler::PauseGame() {
    GameManager::play.isPause = true;
    ShowPageFun(game::LevelPage::kPause, 0);
    sluice::GameClock::SetTimeScale(0);
}

void UiHandler::ResumeGame() {
    ShowPageFun(game::LevelPage::kInGame, 0);
    GameManager::play.isPause = false;
    sluice::GameClock::SetTimeScale(1);
}

void UiHandler::ShowMenu() {
    if (Instance) Instance->ShowPageFun(game::LevelPage::kInGame, 0.5f);
    sluice::GameClock::SetTimeScale(1);
}

void UiHandler::ExitGame() {
    StartRoutine(ShowRetryPage(0), "ShowRetryPage");
    sluice::GameClock::SetTimeScale(1);
}

void UiHandler::OpenLink(const std::string& _appId) {
    OpenUrl(storeDetailsAddress + _appId);
}

void UiHandler::HideHelp() {
    if (helpPanel) helpPanel->Activate(false);
}

}  // namespace game
