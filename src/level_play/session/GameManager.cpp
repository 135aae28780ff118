/*
 * Runs a level attempt from choosing its root to handing over to a result page. OnCreated calls
 * InitLevel, which starts BeginGame to arm play; callers then end the attempt through
 * LevelComplete or FailBecause, and won_ and levelCompleted_ decide which of those requests still
 * count. Steps that need time are routines. The static play counters outlive the object, so chest,
 * boss and bonus choices build up from level to level. Screen calls check for installed screens
 * first, so the session also runs without them.
 */
#include "level_play/session/GameManager.h"

#include <string>

#include "level_play/session/LevelAds.h"
#include "level_play/session/LevelPages.h"
#include "level_play/session/LevelPlayTime.h"
#include "level_play/session/SessionCannon.h"
#include "level_play/session/SessionHints.h"
#include "level_play/session/SessionTarget.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"
#include "platform/physics/Physics.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"

namespace game {

namespace {

int StoredKeys() {
    return sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name,
                                          SaveKeys::keysCollected.def);
}

void Show(const sluice::Ref<sluice::SceneObject>& o, bool on) {
    if (o) o->Activate(on);
}

// The level being played; 1 without screens.
int CurrentLevel() {
    const game::LevelScreens* screens = game::LevelScreens::Current();
    return screens ? screens->CurrentLevel() : 1;
}

void ResetStars() {
    if (game::LevelScreens* screens = game::LevelScreens::Current()) screens->SetStarsCollected(0);
}

}  // namespace

void GameManager::ResetStatics() {
    Instance = nullptr;
    play = PlayState{};
}

// InitLevel has to come before LevelStarted, because it stores the chosen level in the screens and
// CurrentLevel reads it back from there.
void GameManager::OnCreated() {
    Instance = this;
    sluice::Physics::IgnoreLayerContacts(game::Layers::kFreshWater, game::Layers::kFreshWater,
                                         true);
    sluice::Physics::IgnoreLayerContacts(game::Layers::kFreshWater, game::Layers::kCountedWater,
                                         true);
    InitLevel();
    ResetStars();
    if (game::LevelAds* ads = game::LevelAds::Current()) ads->LevelStarted(CurrentLevel());
    if (_waterType == WaterType::type1)
        sluice::Physics::IgnoreLayerContacts(game::Layers::kFreshWater, game::Layers::kPassedWater,
                                             true);
}

void GameManager::OnDestroyed() {
    // Another manager may already have taken over Instance, and its pointer must survive this
    // one's destruction.
    if (Instance == this) Instance = nullptr;
}

void GameManager::InitLevel() {
    int level = sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name, CurrentLevel());
    // A replay lasts only while it is behind the progress: with 12 stored, replayLevel 5 plays
    // level 5, while replayLevel 12 is cleared to 0 and level 12 is played as normal.
    if (play.replayLevel > 0 && play.replayLevel < level)
        level = play.replayLevel;
    else
        play.replayLevel = 0;  // caught up with the progress
    // Comes after the replay choice, so it wins over it, but before the range check, so a testing
    // level beyond the list is clamped too.
    if (testingLevel > 0) level = testingLevel;
    const int count = static_cast<int>(levelsList.size());
    // A damaged store must not pick a level that does not exist.
    if (count > 0 && (level < 1 || level > count)) {
        const int clamped = sluice::Clamp(level, 1, count);
        sluice::Log::Warning("level ", level, " is outside 1..", count, "; playing level ",
                             clamped);
        level = clamped;
    }
    game::LevelScreens* u = ui();
    if (u) u->SetCurrentLevel(level);
    play.isPause = false;
    game::LevelPlayTime::timeSpend = 0;
    // A new attempt: nothing decided yet, and no stars left from the level before (the
    // cannon's out-of-water check reads them), also when the scene is not reloaded.
    levelCompleted_ = false;
    won_ = false;
    if (u) u->AttemptStarted();
    ResetStars();

    for (auto& root : levelsList) Show(root, false);
    for (auto& root : bLevelsList) Show(root, false);
    sluice::SceneObject* root = nullptr;
    // With an empty list the level was not clamped; the root then stays null, and the steps below
    // must cope with a null root and null info.
    if (level >= 1 && level <= count) root = levelsList[static_cast<std::size_t>(level - 1)].Get();
    activeRoot_ = root;
    if (root)
        root->Activate(true);
    else
        sluice::Log::Error("no level root for level ", level);

    if (u) u->ShowLevelLabel("LEVEL " + std::to_string(level));

    StartRoutine(BeginGame(), "BeginGame");

    if (u) u->ShowStoredKeys();
    currentFHandler = sluice::FindFirst<FishesHandler>();
    if (u) {
        u->FadeInGame();
        u->ShowFishBtn(true);
    }

    currentLvlInfo = root ? root->Get<LevelInfo>() : nullptr;
    LevelInfo* info = currentLvlInfo.Get();
    if (info && bgCam) bgCam->backgroundColor = info->levelBgColor;
    if (u) u->ShowLevelTimer(info && info->timerLevel);
    if (u && info && info->isBossLevel && !play.isBonusLevel) u->UseBossTune();
    if (u) u->ShowLevelTitle(info ? info->title : std::string());
    if (u) u->ShowLevelHint(level, info ? info->hint : std::string());

    for (auto& fx : EnviEffects) Show(fx, false);
    if (info) {
        const int env = static_cast<int>(info->_environmentType);
        // EnvironmentType::none is 3, so with a list of three effects it falls outside and all of
        // them stay off.
        if (env >= 0 && env < static_cast<int>(EnviEffects.size()))
            Show(EnviEffects[static_cast<std::size_t>(env)], true);
    }

    // SessionTarget is found by its interface, so the cast crosses over to the component to reach
    // its scene object; a null result stays null.
    auto* target = dynamic_cast<sluice::Component*>(sluice::FindFirst<game::SessionTarget>());
    destinationPoint = target ? target->sceneObject() : nullptr;
}

// Gives the new level a second on screen, then lets its target set up its water levels before
// gameActive opens play. Hints come last, when play is already armed.
sluice::Routine GameManager::BeginGame() {
    co_await sluice::WaitSeconds(1);
    if (sluice::SceneObject* root = ActiveRoot())
        if (auto* target = root->GetInChildren<game::SessionTarget>())
            target->InitLevelWaterLevels();
    play.gameActive = true;
    if (auto* hints = dynamic_cast<game::SessionHints*>(_helpHandler.Get())) hints->ShowHelps();
}

void GameManager::EveryFrame() {
    // The fish button goes at the first press above the bottom fifth of the screen height: on 1000
    // pixels, a y of 200 or less leaves it showing.
    if (sluice::Input::PointerPressed() && play.gameActive &&
        sluice::Input::pointerPosition().y >
            0.2f * static_cast<float>(sluice::Engine::Current().screenHeight())) {
        if (game::LevelScreens* u = ui()) u->ShowFishBtn(false);
    }
    if (play.developerKeys && sluice::Input::KeyPressed(sluice::Key::L) && Instance)
        Instance->StartRoutine(Instance->LevelComplete(), "LevelComplete");
}

void GameManager::EveryPhysicsStep() {
    // A timed level's own timer counts its time; every other level would show the time of
    // the last timed level (or 1 s) on its result page.
    const game::LevelPlayTime* timer = game::LevelPlayTime::countingTimer;
    const bool timerCounts = timer && timer->CountsPlayTime();
    if (play.gameActive && !play.isPause && !timerCounts)
        game::LevelPlayTime::timeSpend += sluice::GameClock::frameTime();
}

// From here on FailBecause is ignored for this attempt, even if LevelComplete comes much later.
// The won_ check keeps SettleWin to one call per attempt; InitLevel clears it.
void GameManager::DeclareWon() {
    if (won_) return;
    won_ = true;
    if (game::LevelScreens* u = ui()) u->SettleWin();
}

sluice::Routine GameManager::LevelComplete() {
    if (levelCompleted_) co_return;
    levelCompleted_ = true;
    // Does nothing if the caller has already declared the win; otherwise it settles the result
    // before the waits below.
    DeclareWon();
    play.isPause = true;
    ++play.totalCompletes;
    ++play.completesCount;
    ++play.completesForChest;
    ++play.completesForChest2;
    ++play.completesForUpgrade;

    // The first test also guards the modulo against zero. With chestToOpenLevels at 5, the fifth
    // completion earns a key and the count restarts from 0.
    if (play.chestToOpenLevels > 0 && play.totalCompletes % play.chestToOpenLevels == 0) {
        play.totalCompletes = 0;
        sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name,
                                       sluice::Clamp(StoredKeys() + 1, 0, 3));
        // Keys stop at 3, so k is 1 to 3 and k - 1 is a valid icon index; a player who already has
        // three sees the last icon again.
        const int k = StoredKeys();
        if (game::LevelScreens* u = ui()) u->CollectAKey(k - 1);
        co_await sluice::WaitSeconds(2);
    }

    // The prompt's callback may run after this manager is gone, so it holds a Ref and checks it.
    // The result page is started either by the callback or, with no ads link or a false return,
    // directly here.
    sluice::Ref<GameManager> self(this);
    game::LevelAds* ads = game::LevelAds::Current();
    if (!ads || !ads->HoldResultForRatePrompt(CurrentLevel() + 1, [self] {
            if (GameManager* s = self.Get()) s->StartRoutine(s->ShowLCUI(), "ShowLCUI");
        }))
        StartRoutine(ShowLCUI(), "ShowLCUI");
}

void GameManager::ShowResultButtons(bool bossBtn, bool bonusBtn) {
    if (game::LevelScreens* u = ui()) u->ShowResultButtons(bossBtn, bonusBtn, StoredKeys() > 2);
}

sluice::Routine GameManager::ShowLCUI() {
    if (game::LevelScreens* u = ui()) u->FadeOutGame();
    // The level stays drawn until the complete page covers it (its backdrop is opaque from
    // its first frame): switched off a moment after the page came, never before.
    co_await sluice::WaitSeconds(1.5f);
    // The screens are looked up again after each wait, since the installed pointer may have
    // changed meanwhile.
    if (game::LevelScreens* u = ui()) {
        u->ShowPageFun(game::LevelPage::kLevelComplete, 0);
        u->ShowScores();
    }
    co_await sluice::WaitSeconds(kLevelOffAfterPage);
    DisableLevels();
    const int next = CurrentLevel() + 1;
    // With bossLevel at 5, next levels 5, 10 and 15 offer the boss button, and 10 and 20 the bonus
    // button as well. A bossLevel of 0 turns both off.
    ShowResultButtons(play.bossLevel > 0 && next % play.bossLevel == 0,
                      play.bossLevel > 0 && next % (2 * play.bossLevel) == 0);
}

// The same hand-over as ShowLCUI with a shorter wait, but the buttons depend on the completion
// counters instead of the next level's number.
sluice::Routine GameManager::ShowLCUIFromChest() {
    if (game::LevelScreens* u = ui()) u->FadeOutGame();
    co_await sluice::WaitSeconds(0.2f);
    if (game::LevelScreens* u = ui()) {
        u->ShowPageFun(game::LevelPage::kLevelComplete, 0);
        u->ShowScores();
    }
    co_await sluice::WaitSeconds(kLevelOffAfterPage);
    DisableLevels();
    ShowResultButtons(play.bossLevel > 0 && play.completesForChest % play.bossLevel == 0,
                      play.completesForChest2 % 8 == 0);
}

void GameManager::FailBecause(FailReason reason) {
    // Later reasons overwrite earlier ones while the attempt is still open, so LastFailReason
    // gives the latest.
    if (levelCompleted_ || won_) return;  // a won attempt cannot fail any more
    failReason_ = reason;
    play.isPause = true;
    play.gameActive = false;
    if (game::LevelScreens* u = ui()) u->ShowPage(game::LevelPage::kLevelFail, 0.3f);
    if (PrefsCodec::GetBool(SaveKeys::vibration.name, SaveKeys::vibration.def))
        if (game::LevelScreens* u = ui()) u->Vibrate(200);
}

// Static, so it works through Instance and leaves the pause untouched when there is no active
// root. Targets must drop their failed state as well as cannons being refilled before play is
// armed again.
void GameManager::ResetPlayerToSavePoint() {
    GameManager* session = Instance;
    sluice::SceneObject* root = session ? session->ActiveRoot() : nullptr;
    if (!root) return;
    std::vector<game::SessionCannon*> cannons;
    root->GetAllInChildren(cannons);
    for (game::SessionCannon* cannon : cannons) cannon->Refill();
    std::vector<game::SessionTarget*> targets;
    root->GetAllInChildren(targets);
    for (game::SessionTarget* target : targets) target->SetFailed(false);
    play.isPause = false;
    play.gameActive = true;
}

void GameManager::SetupCannon() {
    if (auto* cannon = sluice::FindFirst<game::SessionCannon>()) cannon->SetupCannonSkins();
}

// Hides the roots without clearing activeRoot_, so ActiveRoot still returns the level just played.
void GameManager::DisableLevels() {
    for (auto& root : levelsList) Show(root, false);
}

void GameManager::RemoveKeys() {
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, 0);
}

void GameManager::BonusLevelComplete() {
    if (sluice::SceneObject* canvasObject = sluice::Engine::Current().Find("RCCCanvas"))
        if (auto* canvas = canvasObject->Get<sluice::Canvas>()) canvas->SetEnabled(false);
    play.isPause = true;
    if (game::LevelScreens* u = ui()) u->ShowPage(game::LevelPage::kBonusResult, 1);
}

}  // namespace game
