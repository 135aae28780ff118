#include "screens/ResultPages.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/manager/AdManager.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "level_play/timer/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/settings/StoredSettings.h"
#include "progression/MenuPages.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/PageTools.h"
#include "screens/SoundManager.h"
#include "screens/UIHandlerBase.h"
#include "screens/UiHandler.h"

namespace game {

using pagetools::Activate;
using pagetools::RoundHalfEven;
using sluice::Ref;
using sluice::SceneObject;
using sluice::Vec3;

namespace {
int StoredBest() {
    return sluice::StoredSettings::GetInt(SaveKeys::bestScore.name, SaveKeys::bestScore.def);
}

void StoreBestScore() {
    if (StoredBest() < GameManager::play.Score)
        sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, GameManager::play.Score);
}

// The level's stars on the level selection: only ever more.
void StoreBestStars(int level, int stars) {
    const std::string key = SaveKeys::LevelStarsKey(level);
    if (sluice::StoredSettings::GetInt(key, 0) < stars) sluice::StoredSettings::SetInt(key, stars);
}
}  // namespace

// --- The complete page ---

void ResultPages::ShowScores(UIHandlerBase& ui) {
    ui.StartRoutine(ui.ShowScoresSequence(), "ShowScores");
}

void ResultPages::SettleWin() {
    if (winSettled_) return;
    winSettled_ = true;
    GameManager::play.Score = sluice::Random::Between(50, 100);
    GameManager::play.coinsCollected = RoundHalfEven(GameManager::play.Score * 1.5);
    StoreManager::AddCoins(GameManager::play.coinsCollected);
    StoreBestScore();
    StoreBestStars(LevelSelectionHandler::currentLevel,
                   std::clamp(UIHandlerBase::starsCollected, 0, 3));
    game::UiHandler::UnlockAfterWin();
}

void ResultPages::AttemptStarted() {
    winSettled_ = false;
    completeShown_ = false;
    failPaid_ = false;
}

sluice::Routine ResultPages::ShowScoresSequence(UIHandlerBase& ui) {
    SettleWin();  // a page shown without a win before it (a developer key) settles it here
    // Shown again (back from the chest page): the same figures, nothing flies or pays again.
    const bool again = completeShown_;
    completeShown_ = true;
    // Laid out before the page's first frame; the figures then move from there. Shown again,
    // the progress displays keep what they showed: the counters behind them moved on when the
    // fish bar filled, and a second climb would empty a full bar and lose the new-fish page.
    if (!again) ui.LayOutProgressStart();
    co_await sluice::WaitSeconds(0.5f);
    ui.StartRoutine(ui.ShowStars(), "ShowStars");
    if (!again) {
        ui.StartRoutine(ui.ShowBossLevelProgress(), "ShowBossLevelProgress");
        ui.StartRoutine(ui.CalcFishProgress(), "CalcFishProgress");
    }
    co_await sluice::WaitSeconds(2);
    if (!textfields.empty()) {
        ui.CountUp(static_cast<float>(GameManager::play.Score), 2, 1, &UIHandlerBase::OnUpdateVal);
        ui.CountUp(static_cast<float>(GameManager::play.coinsCollected), 2, 2,
                   &UIHandlerBase::OnUpdateCash);
        ui.CountUp(static_cast<float>(game::Timer::TimeSpent()), 1.5f, 2.5f,
                   &UIHandlerBase::OnFlipUpdate);
    }
    if (GameManager::play.isBossLevel) {
        GameManager::play.isBossLevel = false;
    } else if (!again) {
        ui.CollectCoinAnimation();
    }
}

sluice::Routine ResultPages::ShowStars() {
    co_await sluice::WaitSeconds(1);
    for (int i = 0; i < UIHandlerBase::starsCollected && i < static_cast<int>(starAnimators.size());
         ++i) {
        if (sluice::AnimationController* anim = starAnimators[static_cast<std::size_t>(i)].Get()) {
            SceneObject* star = anim->sceneObject();
            star->Activate(true);
            anim->SetEnabled(true);
            // The star's animation shows its image; animations here do not switch components.
            if (auto* img = star->Get<sluice::Image>()) img->SetEnabled(true);
            if (pagetools::EffectsAudible()) pagetools::PlayOwnSound(*star);
        }
        co_await sluice::WaitSeconds(0.5f);
    }
}

void ResultPages::ResetLCStars() {
    for (const auto& ref : starAnimators) {
        sluice::AnimationController* anim = ref.Get();
        if (!anim) continue;
        SceneObject* star = anim->sceneObject();
        if (auto* img = star->Get<sluice::Image>()) img->SetEnabled(false);
        anim->SetEnabled(false);
        std::vector<sluice::ParticleEffect*> effects;
        star->GetAllInChildren<sluice::ParticleEffect>(effects, true);
        for (auto* fx : effects)
            if (fx->sceneObject() != star) fx->Stop();
    }
}

// The coins were credited when the level was won; this is when the flight lands on the wallet.
sluice::Routine ResultPages::AddCoins(UIHandlerBase&) {
    co_await sluice::WaitSeconds(2);
    SettleWin();
}

void ResultPages::CollectCoinAnimation(UIHandlerBase& ui) {
    SceneObject* templ = coinRef.Get();
    sluice::UiRect* from = pagetools::RectOf(creationPoint);
    sluice::UiRect* to = pagetools::RectOf(destinationPoint);
    for (int k = 0; templ && k < 10; ++k) {
        SceneObject* coin = sluice::Clone(*templ, templ->parent());
        coin->Activate(true);
        sluice::UiRect* rt = coin->Get<sluice::UiRect>();
        const Vec3 scatter = sluice::Random::InUnitBall() * 5.0f;
        if (rt && from) rt->anchorOffset = pagetools::AnchoredPosOver(*rt, *from) + scatter.xy();
        sluice::Transform& t = coin->transform();
        sluice::ScaleFrom(t, Vec3{0, 0, 0}, sluice::Random::Between(0.25f, 0.6f));
        const float moveAfter = sluice::Random::Between(0.4f, 0.8f) + 0.5f;
        if (rt && to)
            sluice::SlideTo(*rt, pagetools::AnchoredPosOver(*rt, *to), 1)
                .StartAfter(moveAfter)
                .EaseWith(sluice::Ease::InBack);
        if (auto* img = coin->Get<sluice::Image>()) sluice::FadeTo(*img, 0, 1).StartAfter(1);
        if (!SoundManager::muted) pagetools::PlayOwnSound(*coin, 2 + 0.1f * static_cast<float>(k));
        sluice::Destroy(coin, 3);
    }
    ui.StartRoutine(ui.AddCoins(), "AddCoins");
}

void ResultPages::WriteFigure(int field, int value, bool seconds) {
    pagetools::Write(textfields, static_cast<std::size_t>(field),
                     std::to_string(value) + (seconds ? " Sec" : ""));
}

// The coin figure shows the final count throughout its count-up.
void ResultPages::WriteCoins(int field) {
    pagetools::Write(textfields, static_cast<std::size_t>(field),
                     std::to_string(GameManager::play.coinsCollected));
}

// --- The fail page and the continue offer ---

// The fail page shows twice the last won level's score and half of that in coins. The score
// is not doubled in place (each fail page would double it again, and paying it out again on
// every return to the page made failing pay more than winning), and an attempt pays once.
void ResultPages::ShowFailScores(UIHandlerBase& ui) {
    const long long doubled = 2LL * std::max(GameManager::play.Score, 0);
    const int shown = static_cast<int>(std::min<long long>(doubled, UIHandlerBase::kMaxFailScore));
    GameManager::play.coinsCollected = shown / 2;
    if (!textfields.empty()) {
        ui.CountUp(static_cast<float>(shown), 2, 0.5f, &UIHandlerBase::OnUpdateVal2);
        ui.CountUp(static_cast<float>(GameManager::play.coinsCollected), 2, 0.5f,
                   &UIHandlerBase::OnUpdateCash2);
        ui.CountUp(static_cast<float>(game::Timer::TimeSpent()), 2, 0.5f,
                   &UIHandlerBase::OnFlipUpdate2);
    }
    if (failPaid_) return;
    failPaid_ = true;
    StoreManager::AddCoins(GameManager::play.coinsCollected);
    if (StoredBest() < shown) sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, shown);
}

void ResultPages::CountDown(UIHandlerBase& ui) {
    if (!startTimer) return;
    timerVal -= sluice::GameClock::frameTime();
    if (failTimer) failTimer->fillLevel = timerVal / 5;
    if (failTimer2) failTimer2->fillLevel = timerVal / 5;
    if (timerTxt) timerTxt->text = std::to_string(sluice::Clamp(RoundHalfEven(timerVal), 0, 10));
    if (timerVal <= 0 && continueBtn) continueBtn->interactable = false;
    if (timerVal <= -2) {
        startTimer = false;
        ui.CancelCall("Fail");
        ui.StartRoutine(ui.ShowRetryPage(0), "ShowRetryPage");
    }
    Activate(tapButton, true);
    Activate(resumeBtn, false);
}

void ResultPages::Fail(UIHandlerBase& ui) {
    ++ui.totalFails;
    startTimer = true;
    if (ui.totalFails % 2 == 1) {
        ui.ContinueGame();
        return;
    }
    pagetools::EnableCanvasOf("RCCCanvas", false);
    ui.ShowPageFun(LevelPage::kFishOrOffer, 0);
    for (const auto& t : TryAgainTypes) Activate(t, false);
    if (!TryAgainTypes.empty()) Activate(TryAgainTypes[0], true);
}

void ResultPages::CancelTimer() {
    startTimer = false;
    timerVal = 5;
}

sluice::Routine ResultPages::ShowRetryPage(UIHandlerBase& ui, int delaySeconds) {
    Activate(skipLevel, ui.totalFails >= 3 && LevelSelectionHandler::currentLevel >= 2);
    co_await sluice::WaitSeconds(static_cast<float>(delaySeconds));
    ui.ShowPageFun(LevelPage::kLevelFail, 0);
    ui.ShowFailScores();
    pagetools::EnableCanvasOf("RCCCanvas", false);
    if (AdManager::Instance)
        AdManager::Instance->RunActions(AdManager::LFPage, LevelSelectionHandler::currentLevel + 1,
                                        StoredBest());
}

void ResultPages::ContinueGame(UIHandlerBase& ui) {
    startTimer = false;
    timerVal = 5;
    ++ui.totalContinues;
    if (UIHandlerBase::Instance) UIHandlerBase::Instance->ShowPageFun(LevelPage::kInGame, 0);
    // The offer and the fail page hid the in-game display; play goes on, so it comes back.
    pagetools::EnableCanvasOf("RCCCanvas", true);
    GameManager::ResetPlayerToSavePoint();
}

void ResultPages::VideoContinue(UIHandlerBase& ui) {
    if (!AdManager::Instance) {
        ui.ContinueGame();
        return;
    }
    // The controller may be gone when the video ends, so the callback checks its reference first;
    // a video without reward changes nothing.
    Ref<UIHandlerBase> self(&ui);
    AdManager::Instance->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (UIHandlerBase* s = self.Get(); s && rewarded) s->ContinueGame();
    });
}

// --- Leaving ---

void ResultPages::Retry() {
    ++UIHandlerBase::totalRetrys;
    // The time scale is global, so a stopped or slowed clock would otherwise carry over into the
    // menu.
    sluice::GameClock::SetTimeScale(1);
    UIHandlerBase::StartPageIndex = MenuPage::kUpgrade;
    pagetools::DestroyLoadingPage();
    sluice::Engine::Current().scenes().Load("Menu");
}

void ResultPages::OnlyRetry() {
    ++UIHandlerBase::totalRetrys;
    sluice::GameClock::SetTimeScale(1);
    auto& scenes = sluice::Engine::Current().scenes();
    // Reloads the active scene instead of the menu, and leaves the loading page in place, unlike
    // Retry and GoMenu.
    scenes.Load(scenes.activeSceneName());
    UIHandlerBase::StartPageIndex = LevelPage::kInGame;
    if (AdManager::Instance)
        AdManager::Instance->RunActions(AdManager::LF, LevelSelectionHandler::currentLevel,
                                        StoredBest());
}

void ResultPages::GoMenu() {
    UIHandlerBase::StartPageIndex = MenuPage::kHome;
    sluice::GameClock::SetTimeScale(1);
    pagetools::DestroyLoadingPage();
    sluice::Engine::Current().scenes().Load("Menu");
}

}  // namespace game
