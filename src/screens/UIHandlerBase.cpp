#include "screens/UIHandlerBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/manager/AdManager.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelInfo.h"
#include "level_play/target/WaterTrigger.h"
#include "level_play/timer/Timer.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/render/Camera.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"
#include "screens/ActionArgs.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/SoundManager.h"
#include "screens/UIBase.h"

namespace BaseGame {

namespace {

using sluice::Ref;
using sluice::SceneObject;
using sluice::Vec2;
using sluice::Vec3;

void Activate(const Ref<SceneObject>& o, bool on) {
    if (o) o->Activate(on);
}

void Activate(sluice::Component* c, bool on) {
    if (c) c->sceneObject()->Activate(on);
}

// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

bool EffectsAudible() {
    return SoundManager::obj && !SoundManager::ismutesound;
}

void PlayOwnSound(SceneObject& o, float after = 0) {
    if (auto* source = o.Get<sluice::AudioSource>()) {
        if (after > 0)
            source->PlayDelayed(after);
        else
            source->Play();
    }
}

SceneObject* Root(SceneObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

sluice::UiRect* RectOf(const Ref<SceneObject>& o) {
    return o ? o->Get<sluice::UiRect>() : nullptr;
}

// The anchored position that puts rt's centre over target's centre.
Vec2 AnchoredPosOver(const sluice::UiRect& rt, const sluice::UiRect& target) {
    return rt.anchorOffset + (target.CanvasRect().Center() - rt.CanvasRect().Center());
}

// The water target of the running level, in viewport coordinates of the main camera.
Vec2 WaterTargetViewport() {
    SceneObject* target = nullptr;
    if (GameManager::Instance) target = GameManager::Instance->destinationPoint.Get();
    if (!target)
        if (auto* trigger = sluice::FindFirst<WaterTrigger>()) target = trigger->sceneObject();
    sluice::Camera* cam = sluice::Camera::main();
    if (!target || !cam) return {0.5f, 0.5f};
    return cam->WorldToViewportPoint(target->transform().position()).xy();
}

// A copy of a template under the root of `under`, anchored at a viewport point.
SceneObject* FlyingCopy(const SceneObject& templ, const sluice::UiRect* under, Vec2 viewport) {
    SceneObject* parent = Root(under ? under->sceneObject() : templ.parent());
    SceneObject* copy = sluice::Clone(templ, parent);
    if (auto* rt = copy->Get<sluice::UiRect>()) {
        rt->anchorMin = viewport;
        rt->anchorMax = viewport;
    }
    copy->Activate(true);
    return copy;
}

void EnableCanvasOf(std::string_view objectName, bool on) {
    if (SceneObject* o = sluice::Engine::Current().Find(objectName, true))
        if (auto* canvas = o->Get<sluice::Canvas>()) canvas->SetEnabled(on);
}

void DisableCanvasOf(std::string_view objectName) {
    EnableCanvasOf(objectName, false);
}

void DestroyLoadingPage() {
    if (SceneObject* o = sluice::Engine::Current().Find("LoadingPage", true)) sluice::Destroy(o);
}

// The green disc may be built switched off: lighting switches it on as well.
void LightDot(const Ref<sluice::UiRect>& dot, bool on) {
    if (!dot) return;
    SceneObject* green = dot->sceneObject()->FindInChildren("Green", true);
    if (!green) return;
    green->Activate(on);
    if (auto* img = green->Get<sluice::Image>()) img->SetEnabled(on);
}

}  // namespace

// --- Lifecycle ---

void UIHandlerBase::ResetStatics() {
    Instance = nullptr;
    StartPageIndex = 0;
    GameSceneName = "MainGame_Canon_2";
    lcIndex = 2;
    lfIndex = 1;
    preLf = 3;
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
    StartRoutine(PageSwitch(StartPageIndex, 0), "ShowPageFun");
    if (sluice::Engine::Current().scenes().activeSceneName() == GameSceneName && testVideoButton)
        testVideoButton->sceneObject()->Activate(false);
    totalFails = 0;
    sluice::Log::SetDebugEnabled(false);
}

void UIHandlerBase::OnDestroyed() {
    SettleCoins();  // NEXT or MENU before the credit was due
    if (Instance == this) Instance = nullptr;
}

bool UIHandlerBase::InLevelScene() {
    return sluice::Engine::Current().scenes().activeSceneName().find(GameSceneName) !=
           std::string::npos;
}

int UIHandlerBase::BestScore() {
    return sluice::StoredSettings::GetInt(SaveKeys::bestScore.name, SaveKeys::bestScore.def);
}

SoundManager* UIHandlerBase::Sounds() const {
    return _soundManager ? _soundManager.Get() : SoundManager::obj;
}

// --- Pages ---

void UIHandlerBase::ShowPage(int index, float delaySeconds) {
    ShowPageFun(index, delaySeconds);
}

void UIHandlerBase::ShowPageFun(int index, float _delay) {
    StartRoutine(PageSwitch(index, _delay), "ShowPageFun");
}

sluice::Routine UIHandlerBase::PageSwitch(int index, float _delay) {
    currentPageIndex = index;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SceneObject* page = pages[i].Get();
        if (!page || !page->activeOwn()) continue;
        if (auto* ui = page->Get<UIBase>())
            ui->TweenOutAllElements();
        else
            page->Activate(false);
        lastPageIndex = static_cast<int>(i);
    }
    if (index < 0 || index >= static_cast<int>(pages.size())) co_return;
    co_await sluice::WaitSeconds(_delay);
    Activate(pages[static_cast<std::size_t>(index)], true);

    SoundManager* sound = Sounds();
    AdManager* ads = AdManager::Instance;
    const int level = LevelSelectionHandler::currentLevel;
    if (InLevelScene()) {
        switch (index) {
            case 0:
                totalContinues = 0;
                if (sound) sound->PlayBgOf(0, true, 0);
                break;
            case 1:
                if (sound) sound->PlayBgOf(1, false, 0);
                break;
            case 2:
                if (sound) sound->PlayBgOf(2, false, 0);
                if (ads) ads->RunActions(AdManager::LCPage, level, BestScore());
                break;
            case 3:
                if (ads) ads->RunActions(AdManager::Upgrade, level, 0);
                if (sound) sound->StopBgM();
                break;
            default:
                break;
        }
    } else {
        switch (index) {
            case 0:
                totalContinues = 0;
                if (sound) sound->PlayBgOf(0, true, 0);
                if (ads) ads->RunActions(AdManager::Menu, level, 0);
                break;
            case 1:
                if (sound) sound->PlayBgOf(1, true, 0);
                break;
            case 4:
                if (sound) sound->PlayBgOf(1, false, 0);
                if (ads) ads->RunActions(AdManager::LvlSelection, level, BestScore());
                break;
            case 5:
                if (ads) ads->RunActions(AdManager::Upgrade, level, BestScore());
                break;
            default:
                break;
        }
    }
}

void UIHandlerBase::PauseGame() {
    GameManager::isPause = true;
    ShowPageFun(4, 0);
}

void UIHandlerBase::ResumeGame() {
    GameManager::isPause = false;
    ShowPageFun(0, 0);
}

void UIHandlerBase::FadeOutGame() {
    if (!fadeAnimator) return;
    fadeAnimator->SetEnabled(true);
    fadeAnimator->sceneObject()->Activate(true);
    if (fadeAnimator->enabled()) fadeAnimator->SetTrigger("out");
    CallLater("HideScreenOpen", 1.7f);
}

void UIHandlerBase::FadeInGame() {
    if (fadeAnimator) {
        fadeAnimator->sceneObject()->Activate(true);
        fadeAnimator->SetEnabled(true);
        if (fadeAnimator->enabled()) fadeAnimator->SetTrigger("in");
        CallLater("HideScreenOpen", 2);
    }
    CallLater("ShowBossIntroIfIs", 1);
}

void UIHandlerBase::HideScreenOpen() {
    if (fadeAnimator) fadeAnimator->sceneObject()->Activate(false);
}

void UIHandlerBase::ShowBossIntroIfIs() {
    const LevelInfo* info = GameManager::Instance ? GameManager::Instance->getCLevel() : nullptr;
    if (info && info->isBossLevel && bossIntro) {
        bossIntro->Activate(true);
        CallLater("HideBossIntro", 2);
    }
}

void UIHandlerBase::HideBossIntro() {
    Activate(bossIntro, false);
}

void UIHandlerBase::SoundOn() {
    if (SoundManager* s = SoundManager::obj) {
        s->EnableSounds();
        s->EnableMusic();
    }
    CheckSoundBtn();
}

void UIHandlerBase::SoundOff() {
    if (SoundManager* s = SoundManager::obj) {
        s->DisableMusic();
        s->DisableSounds();
    }
    CheckSoundBtn();
}

void UIHandlerBase::CheckSoundBtn() {
    Activate(sounOn, !SoundManager::ismutesound);
    Activate(soundOff, SoundManager::ismutesound);
}

// --- Result pages ---

void UIHandlerBase::ShowScores() {
    StartRoutine(ShowScoresSequence(), "ShowScores");
}

void UIHandlerBase::CountUp(float to, float duration, float after,
                            void (UIHandlerBase::*receiver)(int)) {
    Ref<UIHandlerBase> self(this);
    sluice::ValueTo(*this, 0, to, duration, [self, receiver](float v) {
        if (UIHandlerBase* s = self.Get()) (s->*receiver)(static_cast<int>(std::lround(v)));
    }).SetDelay(after);
}

void UIHandlerBase::DrawScore() {
    GameManager::Score = sluice::Random::Range(50, 100);
    scoreDrawn_ = true;
}

void UIHandlerBase::SettleCoins() {
    if (!coinsOwed_) return;
    coinsOwed_ = false;
    if (!scoreDrawn_) DrawScore();
    GameManager::coinsCollected = RoundHalfEven(GameManager::Score * 1.5);
    StoreManager::AddCoins(GameManager::coinsCollected, false);
    if (BestScore() < GameManager::Score)
        sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, GameManager::Score);
}

sluice::Routine UIHandlerBase::ShowScoresSequence() {
    SettleCoins();  // a page shown again settles the one before it first
    coinsOwed_ = true;
    scoreDrawn_ = false;
    co_await sluice::WaitSeconds(0.5f);
    DrawScore();
    StartRoutine(ShowStars(), "ShowStars");
    StartRoutine(ShowBossLevelProgress(), "ShowBossLevelProgress");
    StartRoutine(CalcFishProgress(), "CalcFishProgress");
    co_await sluice::WaitSeconds(2);
    GameManager::coinsCollected = RoundHalfEven(GameManager::Score * 1.5);
    if (!textfields.empty()) {
        CountUp(static_cast<float>(GameManager::Score), 2, 1, &UIHandlerBase::OnUpdateVal);
        CountUp(static_cast<float>(GameManager::coinsCollected), 2, 2,
                &UIHandlerBase::OnUpdateCash);
        CountUp(static_cast<float>(Timer::TimeSpent()), 1.5f, 2.5f, &UIHandlerBase::OnFlipUpdate);
    }
    if (GameManager::isBossLevel) {
        GameManager::isBossLevel = false;
        StartRoutine(AddCoins(), "AddCoins");
    } else {
        CollectCoinAnimation();
    }
    if (BestScore() < GameManager::Score)
        sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, GameManager::Score);
}

sluice::Routine UIHandlerBase::ShowStars() {
    co_await sluice::WaitSeconds(1);
    for (int i = 0; i < starsCollected && i < static_cast<int>(starAnimators.size()); ++i) {
        if (sluice::Animator* anim = starAnimators[static_cast<std::size_t>(i)].Get()) {
            SceneObject* star = anim->sceneObject();
            star->Activate(true);
            anim->SetEnabled(true);
            // The star's animation shows its image; animations here do not switch components.
            if (auto* img = star->Get<sluice::Image>()) img->SetEnabled(true);
            if (EffectsAudible()) PlayOwnSound(*star);
        }
        co_await sluice::WaitSeconds(0.5f);
    }
}

void UIHandlerBase::ResetLCStars() {
    for (const auto& ref : starAnimators) {
        sluice::Animator* anim = ref.Get();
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

sluice::Routine UIHandlerBase::AddCoins() {
    co_await sluice::WaitSeconds(2);
    SettleCoins();
}

void UIHandlerBase::CollectCoinAnimation() {
    SceneObject* templ = coinRef.Get();
    sluice::UiRect* from = RectOf(creationPoint);
    sluice::UiRect* to = RectOf(destinatioPoint);
    for (int k = 0; templ && k < 10; ++k) {
        SceneObject* coin = sluice::Clone(*templ, templ->parent());
        coin->Activate(true);
        sluice::UiRect* rt = coin->Get<sluice::UiRect>();
        const Vec3 scatter = sluice::Random::InsideUnitSphere() * 5.0f;
        if (rt && from) rt->anchorOffset = AnchoredPosOver(*rt, *from) + scatter.xy();
        sluice::Transform& t = coin->transform();
        sluice::DOScaleFrom(t, Vec3{0, 0, 0}, sluice::Random::Range(0.25f, 0.6f));
        const float moveAfter = sluice::Random::Range(0.4f, 0.8f) + 0.5f;
        if (rt && to)
            sluice::DOAnchorPos(*rt, AnchoredPosOver(*rt, *to), 1)
                .SetDelay(moveAfter)
                .SetEase(sluice::Ease::InBack);
        if (auto* img = coin->Get<sluice::Image>()) sluice::DOFade(*img, 0, 1).SetDelay(1);
        if (!SoundManager::ismutesound) PlayOwnSound(*coin, 2 + 0.1f * static_cast<float>(k));
        sluice::Destroy(coin, 3);
    }
    StartRoutine(AddCoins(), "AddCoins");
}

void UIHandlerBase::ShowFailScores() {
    const long long doubled = 2LL * std::max(GameManager::Score, 0);
    GameManager::Score = static_cast<int>(std::min<long long>(doubled, kMaxFailScore));
    GameManager::coinsCollected = GameManager::Score / 2;
    if (!textfields.empty()) {
        CountUp(static_cast<float>(GameManager::Score), 2, 0.5f, &UIHandlerBase::OnUpdateVal2);
        CountUp(static_cast<float>(GameManager::coinsCollected), 2, 0.5f,
                &UIHandlerBase::OnUpdateCash2);
        CountUp(static_cast<float>(Timer::TimeSpent()), 2, 0.5f, &UIHandlerBase::OnFlipUpdate2);
    }
    StoreManager::AddCoins(GameManager::coinsCollected, false);
    if (BestScore() < GameManager::Score)
        sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, GameManager::Score);
}

namespace {
void Write(const std::vector<Ref<sluice::Text>>& fields, std::size_t i, const std::string& s) {
    if (i < fields.size() && fields[i]) fields[i]->text = s;
}
}  // namespace

void UIHandlerBase::OnUpdateVal(int val) {
    Write(textfields, 1, std::to_string(val));
}
// The coin figure shows the final count throughout its count-up.
void UIHandlerBase::OnUpdateCash(int) {
    Write(textfields, 2, std::to_string(GameManager::coinsCollected));
}
void UIHandlerBase::OnFlipUpdate(int val) {
    Write(textfields, 3, std::to_string(val) + " Sec");
}
void UIHandlerBase::OnUpdateVal2(int val) {
    Write(textfields, 4, std::to_string(val));
}
void UIHandlerBase::OnUpdateCash2(int) {
    Write(textfields, 5, std::to_string(GameManager::coinsCollected));
}
void UIHandlerBase::OnFlipUpdate2(int val) {
    Write(textfields, 6, std::to_string(val) + " Sec");
}

void UIHandlerBase::EveryFrame() {
    if (!startTimer) return;
    timerVal -= sluice::Time::deltaTime();
    if (failtimer) failtimer->fillLevel = timerVal / 5;
    if (failTimer2) failTimer2->fillLevel = timerVal / 5;
    if (timerTxt) timerTxt->text = std::to_string(sluice::Clamp(RoundHalfEven(timerVal), 0, 10));
    if (timerVal <= 0 && continueBtn) continueBtn->interactable = false;
    if (timerVal <= -2) {
        startTimer = false;
        CancelCall("Fail");
        StartRoutine(ShowRetryPage(0), "ShowRetryPage");
    }
    Activate(tapbtn, true);
    Activate(resumeBtn, false);
}

void UIHandlerBase::Fail() {
    ++totalFails;
    startTimer = true;
    if (totalFails % 2 == 1) {
        ContinueGame();
        return;
    }
    DisableCanvasOf("RCCCanvas");
    ShowPageFun(3, 0);
    for (const auto& t : TryAgainTypes) Activate(t, false);
    if (!TryAgainTypes.empty()) Activate(TryAgainTypes[0], true);
}

void UIHandlerBase::ShowFail(const std::string&) {
    Fail();
}

void UIHandlerBase::cancelTimer() {
    startTimer = false;
    timerVal = 5;
}

sluice::Routine UIHandlerBase::ShowRetryPage(int val) {
    Activate(skipLevel, totalFails >= 3 && LevelSelectionHandler::currentLevel >= 2);
    co_await sluice::WaitSeconds(static_cast<float>(val));
    ShowPageFun(1, 0);
    ShowFailScores();
    DisableCanvasOf("RCCCanvas");
    if (AdManager::Instance)
        AdManager::Instance->RunActions(AdManager::LFPage, LevelSelectionHandler::currentLevel + 1,
                                        BestScore());
}

void UIHandlerBase::ContinueGame() {
    startTimer = false;
    timerVal = 5;
    ++totalContinues;
    if (Instance) Instance->ShowPageFun(0, 0);
    // The offer and the fail page hid the in-game display; play goes on, so it comes back.
    EnableCanvasOf("RCCCanvas", true);
    GameManager::ResetPlayerToSavePoint();
}

void UIHandlerBase::VideoContinue() {
    if (!AdManager::Instance) {
        ContinueGame();
        return;
    }
    Ref<UIHandlerBase> self(this);
    AdManager::Instance->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (UIHandlerBase* s = self.Get(); s && rewarded) s->ContinueGame();
    });
}

void UIHandlerBase::Retry() {
    ++totalRetrys;
    sluice::Time::SetTimeScale(1);
    StartPageIndex = 5;
    DestroyLoadingPage();
    sluice::Engine::Current().scenes().LoadScene("Menu");
}

void UIHandlerBase::OnlyRetry() {
    ++totalRetrys;
    sluice::Time::SetTimeScale(1);
    auto& scenes = sluice::Engine::Current().scenes();
    scenes.LoadScene(scenes.activeSceneName());
    StartPageIndex = 0;
    if (AdManager::Instance)
        AdManager::Instance->RunActions(AdManager::LF, LevelSelectionHandler::currentLevel,
                                        BestScore());
}

void UIHandlerBase::GoMenu() {
    StartPageIndex = 0;
    sluice::Time::SetTimeScale(1);
    DestroyLoadingPage();
    sluice::Engine::Current().scenes().LoadScene("Menu");
}

// --- In-game displays ---

void UIHandlerBase::ShowStoredKeys() {
    for (const auto& k : keys) Activate(k, false);
    const int n =
        sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name, SaveKeys::keysCollected.def);
    for (int i = 0; i < n && i < static_cast<int>(keys.size()); ++i)
        Activate(keys[static_cast<std::size_t>(i)], true);
}

void UIHandlerBase::CollectAKey(int indx) {
    StartRoutine(CollectAKeySequence(indx), "CollectAKey");
}

sluice::Routine UIHandlerBase::CollectAKeySequence(int indx) {
    if (!keyRef) co_return;
    Ref<SceneObject> copy = FlyingCopy(*keyRef, keyOrgPoint.Get(), WaterTargetViewport());
    if (SoundManager* s = Sounds()) s->PlaySource4Clip(3, 0);
    co_await sluice::WaitSeconds(1.5f);
    const bool known = indx >= 0 && indx < static_cast<int>(keys.size());
    sluice::UiRect* target = known ? RectOf(keys[static_cast<std::size_t>(indx)]) : nullptr;
    if (copy) {
        if (auto* rt = copy->Get<sluice::UiRect>(); rt && target)
            sluice::DOAnchorPos(*rt, AnchoredPosOver(*rt, *target), 1);
        sluice::DOScale(copy->transform(), 1.0f, 1);
    }
    co_await sluice::WaitSeconds(1);
    if (copy) sluice::Destroy(copy.Get());
    if (known) Activate(keys[static_cast<std::size_t>(indx)], true);
}

sluice::Routine UIHandlerBase::ShowBossLevelProgress() {
    const int c = LevelSelectionHandler::currentLevel;
    const int b = GameManager::bossLevel;
    const int d = b != 0 ? c % b : 0;
    Activate(bossEffectImg.Get(), false);
    co_await sluice::WaitSeconds(1);

    const int start = c % 5 != 0 ? (c / 5) * 5 + 1 : c - 4;
    if (bossProgressStartCount) bossProgressStartCount->text = std::to_string(start);
    if (b == 5) {
        Activate(bossSet1, true);
        Activate(bossSet2, false);
        for (const auto& dot : bossProgressDots) LightDot(dot, false);
        for (int i = 0; i < d && i < static_cast<int>(bossProgressDots.size()); ++i)
            LightDot(bossProgressDots[static_cast<std::size_t>(i)], true);
    }
    if (c % 5 == 0) {
        for (const auto& dot : bossProgressDots) LightDot(dot, false);
        for (const auto& dot : bossProgressDots) LightDot(dot, true);
    }
    Activate(bossEffectImg.Get(), false);
    if (b != 0 && (c + 1) % b == 0) {
        Activate(bossEffectImg.Get(), true);
        if (progressEndImg) progressEndImg->sprite = c % 8 == 0 ? bonusImg : bossImg;
        if (b == 5)
            for (std::size_t i = 0; i + 1 < bossProgressDots.size(); ++i)
                LightDot(bossProgressDots[i], true);
        GameManager::isBossLevel = true;
    }
    if (c % 5 == 0) GameManager::completesForChest = 0;
    co_await sluice::WaitSeconds(1);
}

namespace {
std::string Percent(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g%%", static_cast<double>(v));
    return buf;
}
}  // namespace

sluice::Routine UIHandlerBase::CalcFishProgress() {
    const int n = GameManager::completesCount;
    float fill = 0;
    if (fishProgressBar) fishProgressBar->fillLevel = 0;
    if (fishProgressTxt)
        fishProgressTxt->text = Percent(static_cast<float>(n - 1) / levelsTarget * 100);
    co_await sluice::WaitSeconds(1);
    const float goal = static_cast<float>(n) / levelsTarget;
    while (fill < goal && fill < 1) {
        fill = std::min(1.0f, fill + 0.4f * sluice::Time::deltaTime());
        if (fishProgressBar) fishProgressBar->fillLevel = fill;
        if (fishProgressTxt)
            fishProgressTxt->text = std::to_string(static_cast<int>(fill * 100)) + "%";
        co_await sluice::EndOfFrame();
    }
    if (fill >= 1) {
        const int have = sluice::StoredSettings::GetInt(SaveKeys::fishesAvailable.name,
                                                        SaveKeys::fishesAvailable.def);
        sluice::StoredSettings::SetInt(SaveKeys::fishesAvailable.name, have + 1);
        GameManager::completesCount = 1;
        showFishUnlockOnLc = true;
    }
}

float UIHandlerBase::GetFishFillAmound() const {
    return fishProgressBar ? fishProgressBar->fillLevel : 0;
}

void UIHandlerBase::ShowFishBtn(bool _action) {
    Activate(FishBtn, _action);
}

void UIHandlerBase::ShowFishSelection() {
    ShowPageFun(3, 0);
    GameManager::gameActive = false;
}

void UIHandlerBase::ShowFishSelectionFromFishUnlock() {
    if (pages.size() > 6) Activate(pages[6], false);
    if (pages.size() > 3) Activate(pages[3], true);
    GameManager::gameActive = false;
}

void UIHandlerBase::CloseFishSelection() {
    if (showFishUnlockOnLc) {
        if (pages.size() > 3) Activate(pages[3], false);
        showFishUnlockOnLc = false;
        CallRepeating("CheckIngameUiActive", 2, 1);
    } else {
        ShowPageFun(0, 1);
        GameManager::gameActive = true;
    }
}

void UIHandlerBase::CheckIngameUiActive() {
    if (!GameManager::gameActive) return;
    ShowPageFun(0, 0);
    ++timesChecked;
    if (timesChecked > 1) CancelCall("CheckIngameUiActive");
}

void UIHandlerBase::ShowStar(int i) {
    if (i < 0 || i >= static_cast<int>(stars.size()) || !stars[static_cast<std::size_t>(i)]) return;
    SceneObject* star = stars[static_cast<std::size_t>(i)]->sceneObject();
    star->Activate(true);
    stars[static_cast<std::size_t>(i)]->fillLevel = 1;  // a shown star is a whole one
    std::vector<sluice::ParticleEffect*> effects;
    star->GetAllInChildren<sluice::ParticleEffect>(effects, true);
    for (auto* fx : effects)
        if (fx->sceneObject() != star) fx->Play();
    sluice::DOPunchScale(star->transform(), {3, 3, 3}, 0.5f, 1, 2).SetBackwards();
    if (EffectsAudible()) PlayOwnSound(*star);
}

sluice::Routine UIHandlerBase::StarFillEffect() {
    if (!starPeiceRef) co_return;
    Ref<SceneObject> piece = FlyingCopy(*starPeiceRef, keyOrgPoint.Get(), WaterTargetViewport());
    co_await sluice::WaitSeconds(delay + 0.1f);
    sluice::UiRect* target =
        stars.size() > 1 && stars[1] ? stars[1]->sceneObject()->Get<sluice::UiRect>() : nullptr;
    if (piece)
        if (auto* rt = piece->Get<sluice::UiRect>(); rt && target)
            sluice::DOAnchorPos(*rt, AnchoredPosOver(*rt, *target), 0.5f);
    co_await sluice::WaitSeconds(0.5f);
    if (piece) sluice::Destroy(piece.Get());
}

void UIHandlerBase::HideStars() {
    starsCollected = 0;
    for (const auto& s : stars) Activate(s.Get(), false);
    ResetLCStars();
}

void UIHandlerBase::ShowScoreIngame(const std::string& str) {
    Write(textfields, 0, str);
}

// --- Bindings by name ---

}  // namespace BaseGame
