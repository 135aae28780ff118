/*
 * Fills the component registry with tables that map a string to a method, one table for each
 * screen component class, so that a button or a delayed call can start a method knowing only its
 * name. Plain calls are entered as Action and routines as Sequence. The strings are the contract
 * with those callers: a C++ method can be renamed freely while its string stays, but a changed
 * string cuts off whoever still uses the old one. Lambdas stand in where a method's parameters
 * differ from what the named call supplies.
 */
#include "screens/ScreenComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/CommonUIActions.h"
#include "screens/LaunchGame.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/PageBackButton.h"
#include "screens/Settings.h"
#include "screens/SoundManager.h"
#include "screens/UIBase.h"
#include "screens/UIHandlerBase.h"
#include "screens/UiHandler.h"

namespace game {

namespace {
// A settings toggle's button: flips the toggle, then applies it.
template <void (Settings::*apply)(sluice::AnimationController&)>
auto Toggle(sluice::Ref<sluice::AnimationController> Settings::*toggle) {
    // The member pointer is captured, not an animator, so the reference is looked up in the
    // pressed page at the time of the press. The apply method is a template argument, fixed for
    // each registered entry.
    return [toggle](Settings& s) {
        // With an empty reference nothing happens at all: no flip, no change of sound and no
        // stored value.
        if (sluice::AnimationController* a = (s.*toggle).Get()) {
            // The flip must come first, because the apply method reads the animator's new state.
            // With sounds on, a press turns "isOn" from true to false; OnOffSounds then reads
            // false, disables the sounds and stores 0. In the other order it would apply the state
            // being left.
            s.OnOrOFF(*a);
            (s.*apply)(*a);
        }
    };
}
}  // namespace

void RegisterScreenComponents(sluice::ComponentRegistry& registry) {
    // "ShowScores" is entered twice: the Action is the plain call that starts the sequence, and
    // the Sequence is the routine itself. The result pages start "ShowStars", "AddCoins" and
    // "ShowRetryPage" under these same names and cancel a pending "Fail" by name, so the strings
    // must agree with theirs. Default(0) follows ShowRetryPage, whose routine takes a delay in
    // seconds. ShowPage fixes its second argument at 0, and ShowFishBtn turns its number into a
    // bool: 0 is false, anything else true.
    registry.RegisterOperations<UIHandlerBase>("UIHandlerBase")
        .Action("ShowPage", [](UIHandlerBase& u, int page) { u.ShowPage(page, 0); })
        .Action("PauseGame", &UIHandlerBase::PauseGame)
        .Action("ResumeGame", &UIHandlerBase::ResumeGame)
        .Action("FadeOutGame", &UIHandlerBase::FadeOutGame)
        .Action("FadeInGame", &UIHandlerBase::FadeInGame)
        .Action("HideScreenOpen", &UIHandlerBase::HideScreenOpen)
        .Action("ShowBossIntroIfIs", &UIHandlerBase::ShowBossIntroIfIs)
        .Action("HideBossIntro", &UIHandlerBase::HideBossIntro)
        .Action("HideLevelTitle", &UIHandlerBase::HideLevelTitle)
        .Action("ShowLevelHintNow", &UIHandlerBase::ShowLevelHintNow)
        .Action("HideLevelHint", &UIHandlerBase::HideLevelHint)
        .Action("SoundOn", &UIHandlerBase::SoundOn)
        .Action("SoundOff", &UIHandlerBase::SoundOff)
        .Action("CheckSoundBtn", &UIHandlerBase::CheckSoundBtn)
        .Action("ShowScores", &UIHandlerBase::ShowScores)
        .Sequence("ShowScores", &UIHandlerBase::ShowScoresSequence)
        .Action("ResetLCStars", &UIHandlerBase::ResetLCStars)
        .Action("CollectCoinAnimation", &UIHandlerBase::CollectCoinAnimation)
        .Action("ShowFailScores", &UIHandlerBase::ShowFailScores)
        .Action("Fail", &UIHandlerBase::Fail)
        .Action("ShowFail", &UIHandlerBase::ShowFail)
        .Action("cancelTimer", &UIHandlerBase::cancelTimer)
        .Sequence("ShowRetryPage", &UIHandlerBase::ShowRetryPage)
        .Default(0)
        .Action("ContinueGame", &UIHandlerBase::ContinueGame)
        .Action("VideoContinue", &UIHandlerBase::VideoContinue)
        .Action("Retry", &UIHandlerBase::Retry)
        .Action("OnlyRetry", &UIHandlerBase::OnlyRetry)
        .Action("GoMenu", &UIHandlerBase::GoMenu)
        .Action("ShowStoredKeys", &UIHandlerBase::ShowStoredKeys)
        .Action("CollectAKey", &UIHandlerBase::CollectAKey)
        .Action("ShowFishBtn", [](UIHandlerBase& u, int on) { u.ShowFishBtn(on != 0); })
        .Action("ShowFishSelection", &UIHandlerBase::ShowFishSelection)
        .Action("ShowFishSelectionFromFishUnlock", &UIHandlerBase::ShowFishSelectionFromFishUnlock)
        .Action("CloseFishSelection", &UIHandlerBase::CloseFishSelection)
        .Action("CheckInGameUiActive", &UIHandlerBase::CheckInGameUiActive)
        .Action("ShowStar", &UIHandlerBase::ShowStar)
        .Action("HideStars", &UIHandlerBase::HideStars)
        .Action("ShowScoreInGame", &UIHandlerBase::ShowScoreInGame)
        .Sequence("ShowStars", &UIHandlerBase::ShowStars)
        .Sequence("AddCoins", &UIHandlerBase::AddCoins)
        .Sequence("ShowBossLevelProgress", &UIHandlerBase::ShowBossLevelProgress)
        .Sequence("CalcFishProgress", &UIHandlerBase::CalcFishProgress)
        .Sequence("StarFillEffect", &UIHandlerBase::StarFillEffect);

    // OnSkip is the one routine in this table and so is entered as a Sequence; the other entries
    // are plain calls.
    registry.RegisterOperations<UiHandler>("UiHandler")
        .Action("NextLevel", &UiHandler::NextLevel)
        .Action("OnNextFun", &UiHandler::OnNextFun)
        .Action("SkipLevel", &UiHandler::SkipLevel)
        .Action("ResetGame", &UiHandler::ResetGame)
        .Action("ShowMenu", &UiHandler::ShowMenu)
        .Action("ExitGame", &UiHandler::ExitGame)
        .Action("OpenLink", &UiHandler::OpenLink)
        .Action("HideHelp", &UiHandler::HideHelp)
        .Sequence("OnSkip", &UiHandler::OnSkip);

    registry.RegisterOperations<CommonUIActions>("CommonUIActions")
        .Action("ShowMoreGames", &CommonUIActions::ShowMoreGames);

    registry.RegisterOperations<UIBase>("UIBase")
        .Action("TweenInAllElements", &UIBase::TweenInAllElements)
        .Action("TweenOutAllElements", &UIBase::TweenOutAllElements)
        .Action("ScaleAllElements", &UIBase::ScaleAllElements)
        .Action("OnCompleteTween", &UIBase::OnCompleteTween)
        .Action("ScaleLoopObjects", &UIBase::ScaleLoopObjects)
        .Action("StopScaleLoopObjects", &UIBase::StopScaleLoopObjects)
        .Action("ActiveButtons", &UIBase::ActiveButtons)
        .Action("DeActiveButtons", &UIBase::DeActiveButtons)
        .Action("CalcTotalPageDelayToSettle", &UIBase::CalcTotalPageDelayToSettle);

    // PlayBgM takes a loop flag and a delay, which the named call does not supply, so the lambda
    // fixes them: looped, starting without delay. In the same way playButtonSound always asks for
    // clip 0 of the first effect player.
    registry.RegisterOperations<SoundManager>("SoundManager")
        .Action("EnableMusic", &SoundManager::EnableMusic)
        .Action("DisableMusic", &SoundManager::DisableMusic)
        .Action("EnableSounds", &SoundManager::EnableSounds)
        .Action("DisableSounds", &SoundManager::DisableSounds)
        .Action("PlayBgM", [](SoundManager& m) { m.PlayBgM(true, 0); })
        .Action("StopBgM", &SoundManager::StopBgM)
        .Action("stopBikeSound", &SoundManager::stopBikeSound)
        .Action("StopSource2", &SoundManager::StopSource2)
        .Action("playButtonSound", [](SoundManager& m) { m.playButtonSound(0); });

    registry.RegisterOperations<LaunchGame>("LaunchGame")
        .Sequence("LoadGame", &LaunchGame::LoadGame);

    registry.RegisterOperations<LevelSelectionHandler>("LevelSelectionHandler")
        .Action("RefreshVisualButtons", &LevelSelectionHandler::RefreshVisualButtons)
        .Action("SetSlider", &LevelSelectionHandler::SetSlider)
        .Action("AdClick", &LevelSelectionHandler::AdClick)
        .Action("PlayLevel", &LevelSelectionHandler::PlayLevel)
        .Action("HideLockedNote", &LevelSelectionHandler::HideLockedNote);

    // PageBackButton passes this same string to its button's AddNamed, so the two must change
    // together.
    registry.RegisterOperations<PageBackButton>("PageBackButton")
        .Action("DisableBtn", &PageBackButton::DisableBtn);

    // Each toggle entry pairs an apply method with the animator that shows the same setting. A
    // mixed pair would flip one switch on the page while changing and storing according to another
    // setting.
    registry.RegisterOperations<Settings>("Settings")
        .Action("PrivacyPolicyClicked", &Settings::PrivacyPolicyClicked)
        .Action("ToggleSounds", Toggle<&Settings::OnOffSounds>(&Settings::soundBtn))
        .Action("ToggleMusic", Toggle<&Settings::OnOffMuisc>(&Settings::musicBtn))
        .Action("ToggleVibration", Toggle<&Settings::OnOffVibration>(&Settings::vibrationBtn));
}

}  // namespace game
