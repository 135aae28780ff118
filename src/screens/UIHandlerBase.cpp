/*
 * Controls which page of the scene is open and what goes with it: music, ad actions, fades, boss
 * intro, level title and hint. Page requests start the PageSwitch routine, which closes the open
 * pages, waits, opens the new one and then picks music and ads by scene and index. Timed steps are
 * scheduled by method name, and the title and hint cancel their earlier calls before scheduling
 * new ones. Result figures and in-game displays are passed on to results and display, which often
 * receive this controller so they can act through it.
 */
#include "screens/UIHandlerBase.h"

#include <algorithm>
#include <cmath>

#include "ads/manager/AdManager.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelInfo.h"
#include "level_play/session/LevelPages.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/settings/StoredSettings.h"
#include "progression/MenuPages.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"
#include "screens/ActionArgs.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/SoundManager.h"
#include "screens/UIBase.h"

using game::AdManager;
using game::LevelInfo;
using game::SoundManager;
namespace SaveKeys = game::SaveKeys;

namespace game {

namespace {

using sluice::Ref;
using sluice::SceneObject;

// Lets callers switch objects the scene may not have set; an empty reference is passed over.
void Activate(const Ref<SceneObject>& o, bool on) {
    if (o) o->Activate(on);
}

}  // namespace

// --- Lifecycle ---

void UIHandlerBase::ResetStatics() {
    // Statics outlive each controller, so they are put back by hand to the values they are
    // declared with. A static added to the class needs its line here as well.
    Instance = nullptr;
    StartPageIndex = 0;
    GameSceneName = "MainGame_Canon_2";
    lcIndex = game::LevelPage::kLevelComplete;
    lfIndex = game::LevelPage::kLevelFail;
    preLf = game::LevelPage::kFishOrOffer;
    starsCollected = 0;
    showFishUnlockOnLc = false;
    skinIndex = 0;
    totalRetrys = 0;
}

void UIHandlerBase::OnCreated() {
    Instance = this;
    CheckSoundBtn();
}

void UIHandlerBase::BeforeFirstFrame() {
    // Starts the routine directly, so an override of ShowPageFun is not called for the first page.
    StartRoutine(PageSwitch(StartPageIndex, 0), "ShowPageFun");
    if (sluice::Engine::Current().scenes().activeSceneName() == GameSceneName && testVideoButton)
        testVideoButton->sceneObject()->Activate(false);
    totalFails = 0;
    sluice::Log::SetDebugEnabled(false);
}

void UIHandlerBase::OnDestroyed() {
    // Another controller may have put itself in Instance before this one is destroyed; its pointer
    // must not be cleared.
    if (Instance == this) Instance = nullptr;
}

// Looks for GameSceneName anywhere in the active scene's name, so a name that merely contains
// "MainGame_Canon_2" counts as the level scene too.
bool UIHandlerBase::InLevelScene() {
    return sluice::Engine::Current().scenes().activeSceneName().find(GameSceneName) !=
           std::string::npos;
}

int UIHandlerBase::BestScore() {
    return sluice::StoredSettings::GetInt(SaveKeys::bestScore.name, SaveKeys::bestScore.def);
}

// The manager set on this controller wins over the shared one. The result can still be null, which
// is why PageSwitch tests it before each use.
SoundManager* UIHandlerBase::Sounds() const {
    return _soundManager ? _soundManager.Get() : SoundManager::Instance;
}

// --- Pages ---

void UIHandlerBase::ShowPage(int index, float delaySeconds) {
    ShowPageFun(index, delaySeconds);
}

void UIHandlerBase::ShowPageFun(int index, float _delay) {
    StartRoutine(PageSwitch(index, _delay), "ShowPageFun");
}

// The index is recorded and the open pages are closed before the range check and the wait. An
// index of -1 therefore closes everything, opens nothing and leaves currentPageIndex at -1, with
// no change of music or ads.
sluice::Routine UIHandlerBase::PageSwitch(int index, float _delay) {
    currentPageIndex = index;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SceneObject* page = pages[i].Get();
        if (!page || !page->activeOwn()) continue;
        // A UIBase page stays active while its exit plays and switches itself off at the end; any
        // other page goes off at once.
        if (auto* ui = page->Get<UIBase>())
            ui->TweenOutAllElements();
        else
            page->Activate(false);
        // If several pages were active, the one with the highest index is remembered. If none was,
        // the earlier value stays.
        lastPageIndex = static_cast<int>(i);
    }
    if (index < 0 || index >= static_cast<int>(pages.size())) co_return;
    co_await sluice::WaitSeconds(_delay);
    // The page coming in draws over the others, so a page leaving never shows through it.
    if (SceneObject* shown = pages[static_cast<std::size_t>(index)].Get())
        for (const auto& other : pages)
            if (other && other.Get() != shown) shown->MoveAfter(other.Get());
    Activate(pages[static_cast<std::size_t>(index)], true);

    // Fetched after the wait, so no pointer is held across it while the objects could change or go
    // away.
    SoundManager* sound = Sounds();
    AdManager* ads = AdManager::Instance;
    const int level = LevelSelectionHandler::currentLevel;
    // The same number stands for different pages in the level scene and the menu, so the scene has
    // to be known before the index means anything.
    if (InLevelScene()) {
        switch (index) {
            case game::LevelPage::kInGame:
                // Runs each time the in-game page opens, including when ResumeGame brings it back
                // after a pause.
                totalContinues = 0;
                if (sound) sound->PlayBgOf(0, true, 0);
                break;
            case game::LevelPage::kLevelFail:
                if (sound) sound->PlayBgOf(1, false, 0);
                break;
            case game::LevelPage::kLevelComplete:
                if (sound) sound->PlayBgOf(2, false, 0);
                if (ads) ads->RunActions(AdManager::LCPage, level, BestScore());
                break;
            case game::LevelPage::kFishOrOffer:
                if (ads) ads->RunActions(AdManager::Upgrade, level, 0);
                if (sound) sound->StopBgM();
                break;
            // Pages without a case, the pause page among them, leave the current music playing and
            // report nothing to the ad manager.
            default:
                break;
        }
    } else {
        switch (index) {
            case game::MenuPage::kHome:
                totalContinues = 0;
                if (sound) sound->PlayBgOf(0, true, 0);
                if (ads) ads->RunActions(AdManager::Menu, level, 0);
                break;
            case game::MenuPage::kHowToPlay:
                if (sound) sound->PlayBgOf(1, true, 0);
                break;
            case game::MenuPage::kLevelSelection:
                if (sound) sound->PlayBgOf(1, false, 0);
                if (ads) ads->RunActions(AdManager::LvlSelection, level, BestScore());
                break;
            case game::MenuPage::kUpgrade:
                if (ads) ads->RunActions(AdManager::Upgrade, level, BestScore());
                break;
            default:
                break;
        }
    }
}

void UIHandlerBase::PauseGame() {
    // The flag is set before the page is requested, so the game counts as paused while the switch
    // is still under way.
    GameManager::play.isPause = true;
    ShowPageFun(game::LevelPage::kPause, 0);
}

void UIHandlerBase::ResumeGame() {
    GameManager::play.isPause = false;
    ShowPageFun(game::LevelPage::kInGame, 0);
}

void UIHandlerBase::FadeOutGame() {
    if (!fadeAnimator) return;
    // The animator is enabled and its object activated before the trigger is fired. HideScreenOpen
    // then takes the full-screen overlay away 1.7 seconds later, so it does not stay over the
    // page.
    fadeAnimator->SetEnabled(true);
    fadeAnimator->sceneObject()->Activate(true);
    if (fadeAnimator->enabled()) fadeAnimator->FireTrigger("out");
    CallLater("HideScreenOpen", 1.7f);
}

void UIHandlerBase::FadeInGame() {
    if (fadeAnimator) {
        fadeAnimator->sceneObject()->Activate(true);
        fadeAnimator->SetEnabled(true);
        if (fadeAnimator->enabled()) fadeAnimator->FireTrigger("in");
        CallLater("HideScreenOpen", 2);
    }
    // Outside the animator check on purpose of order: the boss intro is still considered one
    // second later in a scene that has no fade overlay.
    CallLater("ShowBossIntroIfIs", 1);
}

void UIHandlerBase::HideScreenOpen() {
    if (fadeAnimator) fadeAnimator->sceneObject()->Activate(false);
}

void UIHandlerBase::ShowBossIntroIfIs() {
    // Without a GameManager or a current level there is no info, and the intro is skipped.
    const LevelInfo* info = GameManager::Instance ? GameManager::Instance->getCLevel() : nullptr;
    if (info && info->isBossLevel && bossIntro) {
        bossIntro->Activate(true);
        CallLater("HideBossIntro", 2);
    }
}

void UIHandlerBase::HideBossIntro() {
    Activate(bossIntro, false);
}

void UIHandlerBase::ShowLevelTitle(const std::string& title) {
    sluice::Text* text = levelTitleTxt.Get();
    if (!text) return;
    // The previous title's timer and fade must go first. With one title shown at 0 seconds and
    // another at 3, the old timer would otherwise start fading the new title at 3.5, half a second
    // after it appeared.
    CancelCall("HideLevelTitle");
    sluice::Engine::Current().tweens().StopTweensOf(static_cast<const sluice::Component*>(text));
    text->text = title;
    // A fade that was stopped or completed leaves the text partly or wholly transparent.
    text->color.a = 1;
    // An empty title hides the label and schedules nothing.
    text->sceneObject()->Activate(!title.empty());
    if (!title.empty()) CallLater("HideLevelTitle", 3.5f);
}

void UIHandlerBase::ShowLevelHint(int level, const std::string& hint) {
    // Any earlier hint is dropped first, whether waiting or on screen, so calling this with an
    // empty hint simply clears it. A level whose hint has been shown before also stops here, after
    // the clearing.
    CancelCall("ShowLevelHintNow");
    CancelCall("HideLevelHint");
    Activate(levelHint, false);
    pendingHintLevel_ = 0;
    if (hint.empty() || !levelHint || !levelHintTxt) return;
    if (PrefsCodec::GetBool(SaveKeys::LevelHintKey(level), false)) return;
    levelHintTxt->text = hint;
    pendingHintLevel_ = level;
    // Once play is armed, as the tutorial hints are.
    CallLater("ShowLevelHintNow", 1);
}

void UIHandlerBase::ShowLevelHintNow() {
    // Zero means no hint is waiting, which makes a stray call by name harmless to the saved flags.
    if (pendingHintLevel_ <= 0) return;
    Activate(levelHint, true);
    // Marked as seen only when the panel is really switched on. A hint cancelled during the
    // one-second wait will be offered again the next time.
    PrefsCodec::SetBool(SaveKeys::LevelHintKey(pendingHintLevel_), true);
    pendingHintLevel_ = 0;
    CallLater("HideLevelHint", kLevelHintSeconds);
}

void UIHandlerBase::HideLevelHint() {
    Activate(levelHint, false);
}

void UIHandlerBase::HideLevelTitle() {
    sluice::Text* text = levelTitleTxt.Get();
    if (!text || !text->sceneObject()->activeOwn()) return;
    // The fade's callback holds a reference instead of the raw pointer, because the text may be
    // destroyed during the 0.6 seconds. Counting the 3.5 seconds before it, a title is gone after
    // about 4.1.
    sluice::Ref<sluice::Text> ref(text);
    sluice::FadeTo(*text, 0, 0.6f).WhenDone([ref] {
        if (sluice::Text* t = ref.Get()) t->sceneObject()->Activate(false);
    });
}

void UIHandlerBase::SoundOn() {
    if (SoundManager* s = SoundManager::Instance) {
        s->EnableSounds();
        s->EnableMusic();
    }
    // Comes after the manager calls because the buttons are drawn from the shared muted flag. With
    // no manager the buttons are still refreshed, from the flag as it stands.
    CheckSoundBtn();
}

void UIHandlerBase::SoundOff() {
    if (SoundManager* s = SoundManager::Instance) {
        s->DisableMusic();
        s->DisableSounds();
    }
    CheckSoundBtn();
}

// The two objects get opposite states from one flag, so exactly one of them is on when both are
// set. musicMuted plays no part.
void UIHandlerBase::CheckSoundBtn() {
    Activate(soundOn, !SoundManager::muted);
    Activate(soundOff, SoundManager::muted);
}

// --- Result pages ---

void UIHandlerBase::ShowScores() {
    results.ShowScores(*this);
}

// Waits for the after time, then passes the receiver whole numbers rising from 0 to the target
// over the duration; 12.5 on the way is handed over as 13. The tween works in float, which holds
// whole numbers exactly up to 16,777,216, well above kMaxFailScore. The reference guards against
// the controller being gone when a step arrives.
void UIHandlerBase::CountUp(float to, float duration, float after,
                            void (UIHandlerBase::*receiver)(int)) {
    Ref<UIHandlerBase> self(this);
    sluice::ValueTo(*this, 0, to, duration, [self, receiver](float v) {
        if (UIHandlerBase* s = self.Get()) (s->*receiver)(static_cast<int>(std::lround(v)));
    }).StartAfter(after);
}

void UIHandlerBase::SettleWin() {
    results.SettleWin();
}

void UIHandlerBase::AttemptStarted() {
    results.AttemptStarted();
}

sluice::Routine UIHandlerBase::ShowScoresSequence() {
    return results.ShowScoresSequence(*this);
}

sluice::Routine UIHandlerBase::ShowStars() {
    return results.ShowStars();
}

void UIHandlerBase::ResetLCStars() {
    results.ResetLCStars();
}

sluice::Routine UIHandlerBase::AddCoins() {
    return results.AddCoins(*this);
}

void UIHandlerBase::CollectCoinAnimation() {
    results.CollectCoinAnimation(*this);
}

void UIHandlerBase::ShowFailScores() {
    results.ShowFailScores(*this);
}

// This and the five methods below have the signature CountUp needs for its receiver. The first
// argument tells results which figure to write, 1 to 3 for the first trio and 4 to 6 for the
// second.
void UIHandlerBase::OnUpdateVal(int val) {
    results.WriteFigure(1, val, false);
}
// The counted value is ignored: WriteCoins gets only the figure's number, so the count serves just
// to time the updates.
void UIHandlerBase::OnUpdateCash(int) {
    results.WriteCoins(2);
}
void UIHandlerBase::OnFlipUpdate(int val) {
    results.WriteFigure(3, val, true);
}
void UIHandlerBase::OnUpdateVal2(int val) {
    results.WriteFigure(4, val, false);
}
void UIHandlerBase::OnUpdateCash2(int) {
    results.WriteCoins(5);
}
void UIHandlerBase::OnFlipUpdate2(int val) {
    results.WriteFigure(6, val, true);
}

// Gives results its per-frame step; CountDown is called every time, so it is for results to decide
// whether a countdown is running.
void UIHandlerBase::EveryFrame() {
    results.CountDown(*this);
}

void UIHandlerBase::Fail() {
    results.Fail(*this);
}

// The text is accepted but not used; the call does the same as Fail.
void UIHandlerBase::ShowFail(const std::string&) {
    Fail();
}

void UIHandlerBase::cancelTimer() {
    results.CancelTimer();
}

sluice::Routine UIHandlerBase::ShowRetryPage(int val) {
    return results.ShowRetryPage(*this, val);
}

void UIHandlerBase::ContinueGame() {
    results.ContinueGame(*this);
}

void UIHandlerBase::VideoContinue() {
    results.VideoContinue(*this);
}

void UIHandlerBase::Retry() {
    results.Retry();
}

void UIHandlerBase::OnlyRetry() {
    results.OnlyRetry();
}

void UIHandlerBase::GoMenu() {
    results.GoMenu();
}

// --- In-game displays ---

void UIHandlerBase::ShowStoredKeys() {
    display.ShowStoredKeys();
}

// Starts the routine itself, so callers need not handle it. CollectAKeySequence only builds it,
// and is kept separate because this method returns nothing.
void UIHandlerBase::CollectAKey(int indx) {
    StartRoutine(CollectAKeySequence(indx), "CollectAKey");
}

sluice::Routine UIHandlerBase::CollectAKeySequence(int indx) {
    return display.CollectAKey(*this, indx);
}

// Returns the display's routine without starting it on this controller, unlike CollectAKey;
// running it is up to the caller.
sluice::Routine UIHandlerBase::ShowBossLevelProgress() {
    return display.ShowBossLevelProgress();
}

void UIHandlerBase::LayOutProgressStart() {
    display.LayOutProgressStart();
}

sluice::Routine UIHandlerBase::CalcFishProgress() {
    return display.CalcFishProgress();
}

float UIHandlerBase::GetFishFillAmound() const {
    return display.FishFill();
}

void UIHandlerBase::ShowFishBtn(bool _action) {
    display.ShowFishBtn(_action);
}

void UIHandlerBase::ShowFishSelection() {
    display.ShowFishSelection(*this);
}

void UIHandlerBase::ShowFishSelectionFromFishUnlock() {
    display.ShowFishSelectionFromFishUnlock(*this);
}

void UIHandlerBase::CloseFishSelection() {
    display.CloseFishSelection(*this);
}

void UIHandlerBase::CheckInGameUiActive() {
    display.CheckInGameUiActive(*this);
}

void UIHandlerBase::ShowStar(int i) {
    display.ShowStar(i);
}

sluice::Routine UIHandlerBase::StarFillEffect() {
    return display.StarFillEffect();
}

void UIHandlerBase::HideStars() {
    display.HideStars(*this);
}

void UIHandlerBase::ShowScoreInGame(const std::string& str) {
    display.ShowScoreInGame(*this, str);
}

// --- Bindings by name ---

}  // namespace game
