/*
 * Drives the level scene's in-game figures: keys, progress dots, the fish bar, the way in and out
 * of the fish page, stars and the score text. The animated parts are coroutines that pause between
 * steps, so a flying copy is tested again after each wait. Methods share state through
 * GameManager::play and through UIHandlerBase::showFishUnlockOnLc, which CalcFishProgress sets
 * when the bar fills and CloseFishSelection reads and clears to choose how play resumes.
 */
#include "screens/InGameDisplay.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "level_play/target/WaterTrigger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/render/Camera.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/PageTools.h"
#include "screens/ScreenSounds.h"
#include "screens/UIHandlerBase.h"

namespace game {

using pagetools::Activate;
using pagetools::AnchoredPosOver;
using pagetools::RectOf;
using sluice::Ref;
using sluice::SceneObject;
using sluice::Vec2;

namespace {

SceneObject* Root(SceneObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

// The water target of the running level, in viewport coordinates of the main camera.
Vec2 WaterTargetViewport() {
    // The session's destination point is preferred, then the first WaterTrigger found; with no
    // target or no camera the centre of the view is used.
    SceneObject* target = nullptr;
    if (GameManager::Instance) target = GameManager::Instance->destinationPoint.Get();
    if (!target)
        if (auto* trigger = sluice::FindFirst<WaterTrigger>()) target = trigger->sceneObject();
    sluice::Camera* cam = sluice::Camera::Current();
    if (!target || !cam) return {0.5f, 0.5f};
    return cam->WorldToViewport(target->transform().position()).xy();
}

// A copy of a template under the root of `under`, anchored at a viewport point.
SceneObject* FlyingCopy(const SceneObject& templ, const sluice::UiRect* under, Vec2 viewport) {
    // Anchors are fractions of the parent's rectangle, so the copy hangs under the topmost object,
    // where viewport fractions are not measured against some nested panel.
    SceneObject* parent = Root(under ? under->sceneObject() : templ.parent());
    SceneObject* copy = sluice::Clone(templ, parent);
    if (auto* rt = copy->Get<sluice::UiRect>()) {
        rt->anchorLow = viewport;
        rt->anchorHigh = viewport;
    }
    // The template may be kept switched off, so the copy is switched on explicitly.
    copy->Activate(true);
    return copy;
}

// The green disc may be built switched off: lighting switches it on as well.
void LightDot(const Ref<sluice::UiRect>& dot, bool on) {
    if (!dot) return;
    SceneObject* green = dot->sceneObject()->FindInChildren("Green", true);
    if (!green) return;
    green->Activate(on);
    if (auto* img = green->Get<sluice::Image>()) img->SetEnabled(on);
}

std::string Percent(float v) {
    char buf[32];
    // Seven significant digits without trailing zeros: 25 gives "25%" and 12.5 gives "12.5%".
    std::snprintf(buf, sizeof buf, "%.7g%%", static_cast<double>(v));
    return buf;
}

}  // namespace

// --- Keys ---

void InGameDisplay::ShowStoredKeys() {
    for (const auto& k : keys) Activate(k, false);
    const int n =
        sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name, SaveKeys::keysCollected.def);
    // A stored count larger than the row just lights every key.
    for (int i = 0; i < n && i < static_cast<int>(keys.size()); ++i)
        Activate(keys[static_cast<std::size_t>(i)], true);
}

sluice::Routine InGameDisplay::CollectAKey(UIHandlerBase& ui, int slot) {
    if (!keyRef) co_return;
    Ref<SceneObject> copy = FlyingCopy(*keyRef, keyOrgPoint.Get(), WaterTargetViewport());
    PlayCue(ui.Sounds(), ScreenSounds::kKeyCollected);
    co_await sluice::WaitSeconds(1.5f);
    // An unknown slot still gets the copy, sound and scaling, but the copy does not slide and no
    // key is lit.
    const bool known = slot >= 0 && slot < static_cast<int>(keys.size());
    sluice::UiRect* target = known ? RectOf(keys[static_cast<std::size_t>(slot)]) : nullptr;
    if (copy) {
        if (auto* rt = copy->Get<sluice::UiRect>(); rt && target)
            sluice::SlideTo(*rt, AnchoredPosOver(*rt, *target), 1);
        sluice::ScaleTo(copy->transform(), 1.0f, 1);
    }
    co_await sluice::WaitSeconds(1);
    // The copy goes just as the real key in the row is switched on, so the flying key seems to
    // settle into its slot.
    if (copy) sluice::Destroy(copy.Get());
    if (known) Activate(keys[static_cast<std::size_t>(slot)], true);
}

// --- Progress ---

sluice::Routine InGameDisplay::ShowBossLevelProgress() {
    const int c = LevelSelectionHandler::currentLevel;
    const int b = GameManager::play.bossLevel;
    // Position within the boss cycle: level 7 with a boss every 5 gives 2, so two dots are lit
    // below. A bossLevel of 0 must not reach the division.
    const int d = b != 0 ? c % b : 0;
    Activate(bossEffectImg.Get(), false);
    co_await sluice::WaitSeconds(1);

    // First level of the current group of five: level 7 gives 7 / 5 * 5 + 1 = 6, while level 10
    // divides evenly and takes 10 - 4 = 6 instead of 11.
    const int start = c % 5 != 0 ? (c / 5) * 5 + 1 : c - 4;
    if (bossProgressStartCount) bossProgressStartCount->text = std::to_string(start);
    if (b == 5) {
        Activate(bossSet1, true);
        Activate(bossSet2, false);
        for (const auto& dot : bossProgressDots) LightDot(dot, false);
        for (int i = 0; i < d && i < static_cast<int>(bossProgressDots.size()); ++i)
            LightDot(bossProgressDots[static_cast<std::size_t>(i)], true);
    }
    // On the last level of a group the remainder for a cycle of 5 is 0, so the loop above lit
    // nothing; here the whole row is lit.
    if (c % 5 == 0) {
        for (const auto& dot : bossProgressDots) LightDot(dot, false);
        for (const auto& dot : bossProgressDots) LightDot(dot, true);
    }
    Activate(bossEffectImg.Get(), false);
    // True on the level before a multiple of b: with b = 5 that is 4, 9, 14 and so on. Level 24 is
    // also a multiple of 8 and gets the bonus picture, the others named here the boss picture.
    if (b != 0 && (c + 1) % b == 0) {
        Activate(bossEffectImg.Get(), true);
        if (progressEndImg) progressEndImg->sprite = c % 8 == 0 ? bonusImg : bossImg;
        if (b == 5)
            for (std::size_t i = 0; i + 1 < bossProgressDots.size(); ++i)
                LightDot(bossProgressDots[i], true);
        GameManager::play.isBossLevel = true;
    }
    if (c % 5 == 0) GameManager::play.completesForChest = 0;
    co_await sluice::WaitSeconds(1);
}

// Puts the row and the bar in their starting state without waiting: no dots lit, the bar empty,
// and the text at the share reached before this completion.
void InGameDisplay::LayOutProgressStart() {
    const int c = LevelSelectionHandler::currentLevel;
    const int start = c % 5 != 0 ? (c / 5) * 5 + 1 : c - 4;
    if (bossProgressStartCount) bossProgressStartCount->text = std::to_string(start);
    for (const auto& dot : bossProgressDots) LightDot(dot, false);
    Activate(bossEffectImg.Get(), false);
    const int n = GameManager::play.completesCount;
    if (fishProgressBar) fishProgressBar->fillLevel = 0;
    // n - 1 leaves out the current completion: with n = 3 and a target of 4 the text reads 50%.
    if (fishProgressTxt)
        fishProgressTxt->text = Percent(static_cast<float>(n - 1) / levelsTarget * 100);
}

sluice::Routine InGameDisplay::CalcFishProgress() {
    const int n = GameManager::play.completesCount;
    float fill = 0;
    if (fishProgressBar) fishProgressBar->fillLevel = 0;
    if (fishProgressTxt)
        fishProgressTxt->text = Percent(static_cast<float>(n - 1) / levelsTarget * 100);
    co_await sluice::WaitSeconds(1);
    // The goal counts the current completion, so n = 3 of 4 fills to about 0.75. The bar grows
    // from empty by 0.4 per second of frame time, about 2.5 seconds for a full one.
    const float goal = static_cast<float>(n) / levelsTarget;
    while (fill < goal && fill < 1) {
        fill = std::min(1.0f, fill + 0.4f * sluice::GameClock::frameTime());
        if (fishProgressBar) fishProgressBar->fillLevel = fill;
        if (fishProgressTxt)
            fishProgressTxt->text = std::to_string(static_cast<int>(fill * 100)) + "%";
        co_await sluice::EndOfFrame();
    }
    // A full bar makes one more fish available in the stored settings and restarts the count at 1.
    // The flag tells CloseFishSelection that the fish page belongs to an unlock.
    if (fill >= 1) {
        const int have = sluice::StoredSettings::GetInt(SaveKeys::fishesAvailable.name,
                                                        SaveKeys::fishesAvailable.def);
        sluice::StoredSettings::SetInt(SaveKeys::fishesAvailable.name, have + 1);
        GameManager::play.completesCount = 1;
        UIHandlerBase::showFishUnlockOnLc = true;
    }
}

float InGameDisplay::FishFill() const {
    return fishProgressBar ? fishProgressBar->fillLevel : 0;
}

// --- The fish selection ---

void InGameDisplay::ShowFishBtn(bool on) {
    Activate(FishBtn, on);
}

// Play stops while the page is open; the second branch of CloseFishSelection starts it again.
void InGameDisplay::ShowFishSelection(UIHandlerBase& ui) {
    ui.ShowPageFun(LevelPage::kFishOrOffer, 0);
    GameManager::play.gameActive = false;
}

// Switches the two pages directly and not through ShowPageFun. Whether play was already active
// must be noted before it is stopped, since CloseFishSelection restores it from that note.
void InGameDisplay::ShowFishSelectionFromFishUnlock(UIHandlerBase& ui) {
    if (ui.pages.size() > LevelPage::kFishUnlock) Activate(ui.pages[LevelPage::kFishUnlock], false);
    if (ui.pages.size() > LevelPage::kFishOrOffer)
        Activate(ui.pages[LevelPage::kFishOrOffer], true);
    armedBehindFishPage_ = GameManager::play.gameActive;
    GameManager::play.gameActive = false;
}

void InGameDisplay::CloseFishSelection(UIHandlerBase& ui) {
    if (UIHandlerBase::showFishUnlockOnLc) {
        if (ui.pages.size() > LevelPage::kFishOrOffer)
            Activate(ui.pages[LevelPage::kFishOrOffer], false);
        UIHandlerBase::showFishUnlockOnLc = false;
        // The level set up behind the pages was armed already: play may go on (otherwise
        // its own arming, a moment later, lets the in-game display come back).
        if (armedBehindFishPage_) GameManager::play.gameActive = true;
        armedBehindFishPage_ = false;
        ui.CallRepeating("CheckInGameUiActive", 2, 1);
    } else {
        // Opened from the fish button, the page simply gives way to the in-game page and play
        // resumes at once.
        ui.ShowPageFun(LevelPage::kInGame, 1);
        GameManager::play.gameActive = true;
    }
}

void InGameDisplay::CheckInGameUiActive(UIHandlerBase& ui) {
    // Checks made while play is stopped return before the counter, so the repeating call goes on
    // until play is active; from the second counted check on it cancels itself.
    if (!GameManager::play.gameActive) return;
    ui.ShowPageFun(LevelPage::kInGame, 0);
    ++timesChecked;
    if (timesChecked > 1) ui.CancelCall("CheckInGameUiActive");
}

// --- Stars and score ---

void InGameDisplay::ShowStar(int i) {
    // An index outside the row or an empty slot is ignored, so callers need not check how many
    // stars the scene has.
    if (i < 0 || i >= static_cast<int>(stars.size()) || !stars[static_cast<std::size_t>(i)]) return;
    sluice::Image* image = stars[static_cast<std::size_t>(i)].Get();
    SceneObject* star = image->sceneObject();
    star->Activate(true);
    image->fillLevel = 1;  // a shown star is a whole one
    std::vector<sluice::ParticleEffect*> effects;
    star->GetAllInChildren<sluice::ParticleEffect>(effects, true);
    for (auto* fx : effects)
        if (fx->sceneObject() != star) fx->Play();
    sluice::PunchScale(star->transform(), {3, 3, 3}, 0.5f, 1, 2).SetBackwards();
    if (pagetools::EffectsAudible()) pagetools::PlayOwnSound(*star);
}

sluice::Routine InGameDisplay::StarFillEffect() {
    if (!starPieceRef) co_return;
    Ref<SceneObject> piece = FlyingCopy(*starPieceRef, keyOrgPoint.Get(), WaterTargetViewport());
    co_await sluice::WaitSeconds(delay + 0.1f);
    // The piece flies to the second star, index 1; without that star it stays where it appeared
    // and is removed after the same wait.
    sluice::UiRect* target =
        stars.size() > 1 && stars[1] ? stars[1]->sceneObject()->Get<sluice::UiRect>() : nullptr;
    if (piece)
        if (auto* rt = piece->Get<sluice::UiRect>(); rt && target)
            sluice::SlideTo(*rt, AnchoredPosOver(*rt, *target), 0.5f);
    co_await sluice::WaitSeconds(0.5f);
    if (piece) sluice::Destroy(piece.Get());
}

// Clears the shared star count together with both displays, here and on the controller, so that
// none shows stars the count no longer holds.
void InGameDisplay::HideStars(UIHandlerBase& ui) {
    UIHandlerBase::starsCollected = 0;
    for (const auto& s : stars) Activate(s.Get(), false);
    ui.ResetLCStars();
}

void InGameDisplay::ShowScoreInGame(UIHandlerBase& ui, const std::string& text) {
    pagetools::Write(ui.results.textfields, 0, text);
}

}  // namespace game
