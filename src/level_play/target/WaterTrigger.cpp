/*
 * Counts the liquid that enters a target and turns the count into the percent, the stars, the
 * boss's health bar and the end of the level. BeforeFirstFrame sets the star thresholds that the
 * later steps divide by, so it has to run before drops arrive. OnTriggerEntered then does the main
 * work: it sorts the drop by kind, adds to waterDropsFilled, refreshes the display and checks for
 * a win. The exact fill drives the stars and the liquid level, while the win is judged on
 * waterPercent, which comes from the rounded fill. A won target runs StarSequence, which hands the
 * level over to the session.
 */
#include "level_play/target/WaterTrigger.h"

#include <cmath>
#include <string>

#include "level_play/cannon/WaterCreator.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/session/SessionHints.h"
#include "platform/core/Engine.h"
#include "platform/render/LiquidLayer.h"
#include "platform/ui/Widgets.h"

namespace game {

using sluice::Vec3;

namespace {

// Without level screens these three helpers do nothing, so the target can count without a display.
void SetStarFill(int index, float fill) {
    if (game::LevelScreens* screens = game::LevelScreens::Current())
        screens->SetStarFill(index, fill);
}

void PunchStar(int index) {
    if (game::LevelScreens* screens = game::LevelScreens::Current()) screens->PunchStar(index);
}

void Play(game::SoundCue cue) {
    if (game::LevelScreens* screens = game::LevelScreens::Current()) screens->PlaySound(cue);
}

}  // namespace

void WaterTrigger::BeforeFirstFrame() {
    _waterCretr = sluice::FindFirst<WaterCreator>();
    const float total = static_cast<float>(totalWaterDrops);
    // Cumulative thresholds: at 20 units they are about 6.67, 13.33 and 20.
    starsDivs = {total / 3, total * 2 / 3, total};
    for (int i = 0; i < 3; ++i) SetStarFill(i, 0);
    if (_countTxt) _countTxt->text = std::to_string(0);
    // Boss and bonus targets, and those without a box, leave fill_ empty, so each use of it checks
    // first.
    if (!isboss && !isBonus)
        if (auto* box = sceneObject()->Get<sluice::BoxShape>()) {
            fill_ = sceneObject()->Add<sluice::LiquidFill>();
            fill_->size = box->size;
            fill_->offset = box->offset;
            fill_->kind = 11;
        }
    ShowFill();
}

void WaterTrigger::InitLevelWaterLevels() {
    waterDropsFilled = 0;
    ShowFill();
}

void WaterTrigger::ShowFill() {
    // Uses the exact fill, so the surface also moves on half units: 10.5 of 20 shows 0.525. A
    // total of zero shows empty instead of dividing by zero.
    if (sluice::LiquidFill* f = fill_.Get())
        f->level =
            totalWaterDrops > 0
                ? sluice::Clamp(waterDropsFilled / static_cast<float>(totalWaterDrops), 0.0f, 1.0f)
                : 0.0f;
}

void WaterTrigger::EveryFrame() {
    // The timer stands still while the cannon can pour. Otherwise the splash is stopped each time
    // more than 2 s have added up.
    if (_waterCretr && _waterCretr->canPour) return;
    timePassed += sluice::GameClock::frameTime();
    if (timePassed > 2) {
        if (splash) splash->Stop();
        timePassed = 0;
    }
}

void WaterTrigger::OnTriggerEntered(sluice::Shape& other) {
    sluice::SceneObject* drop = other.sceneObject();
    if (!drop) return;
    const sluice::Body* dropBody = drop->Get<sluice::Body>();
    // A drop without a liquid body is taken for water.
    const sluice::LiquidKind kind =
        dropBody && dropBody->liquid ? dropBody->liquidKind : sluice::LiquidKind::Water;
    if (kind == sluice::LiquidKind::Poison) {
        // Poison spoils the glass: the level is lost, whatever water it holds.
        Spoil();
        return;
    }
    if (isBonus) bonusCoins += 3;
    // Lava is not water, and coins fill only a bonus target.
    const bool counts =
        kind == sluice::LiquidKind::Water || (kind == sluice::LiquidKind::Coins && isBonus);

    // Both layers are accepted, because an Obstacle may have turned a drop into counted water
    // before it got here.
    if (counts &&
        (drop->layer == game::Layers::kFreshWater || drop->layer == game::Layers::kCountedWater)) {
        ++totalDrops;
        waterDropsFilled += WaterCreator::divideRate;
        if (splash && !splash->isPlaying()) {
            // Coins in a bonus glass glint gold; water splashes its own colour.
            if (kind != sluice::LiquidKind::Water) splash->color = sluice::SprayColorOf(kind);
            splash->Play();
        }
        drop->SetLayer(game::Layers::kCountedWater);
        if (sluice::LiquidFill* f = fill_.Get()) {
            const sluice::Body* body = drop->Get<sluice::Body>();
            f->Pour(drop->transform().position().xy(), body ? body->velocity() : sluice::Vec2{});
        }
        // Halves go to the even neighbour, as the display has always rounded.
        const int rounded =
            sluice::Clamp(static_cast<int>(std::nearbyint(waterDropsFilled)), 0, totalWaterDrops);
        if (isboss)
            ShowBossDamage(rounded);
        else
            ShowPercent(rounded);
        ShowFill();

        // Keep two of every seven drops in the target; the rest vanish shortly after.
        if (totalDrops >= 3) {
            // Drops 1 and 2 stay and 3 to 7 go; the seventh sets the count to 0, so the next one
            // is number 1 again.
            if (totalDrops >= 7) totalDrops = 0;
            sluice::Destroy(drop, 0.15f);
            Play(game::LevelSounds::kDropKept);
        }
        StartRoutine(FillStar(), "FillStar");
    }

    if (totalWaterDrops > 0 && waterPercent >= 100 && !isSuccess && !isFailed) {
        // Set before anything else, so later drops cannot start the sequence a second time.
        isSuccess = true;
        WaterTrigger* other2 = _otherWaterTrigger.Get();
        // With two destinations the first to fill only marks itself; the second finds that mark
        // and ends the level.
        if (!isMultipleDestinations || !other2 || other2->isSuccess) {
            StartRoutine(StarSequence(), "StarSequence");
            // A timed bonus level goes on collecting, so play stays active and no win is declared
            // yet.
            if (!CollectsUntilTimeOut()) {
                game::GameManager::play.gameActive = false;
                if (game::GameManager* session = game::GameManager::Instance) session->DeclareWon();
            }
        }
        if (rays) rays->Activate(true);
    }

    // The fill itself is not capped, so once it is over the total every further drop except poison
    // is removed on entry, even one that does not count.
    if (waterDropsFilled > static_cast<float>(totalWaterDrops)) sluice::Destroy(drop);
}

void WaterTrigger::Spoil() {
    // Only the first poison drop reports a failure, and a target already won cannot be lost. The
    // flag set below also bars a later win.
    if (isSuccess || isFailed) return;
    isFailed = true;
    if (game::GameManager* session = game::GameManager::Instance)
        session->FailBecause(game::FailReason::Poisoned);
}

void WaterTrigger::ShowBossDamage(int rounded) {
    // At 20 units each one is worth 5 percent, so a rounded fill of 20 gives the 100 that wins.
    waterPercent = rounded * 5;
    sluice::SceneObject* bar = bossHBar.Get();
    if (bar)
        bar->transform().SetLocalScale(
            {1 - static_cast<float>(rounded) / static_cast<float>(totalWaterDrops), 1, 1});
    sluice::SceneObject* target = boss.Get();
    if (target)
        if (auto* anim = target->Get<sluice::AnimationController>()) anim->FireTrigger("hurt");
    // At 20 units, 10 leave the bar at exactly 0.5 and nothing more happens; 11 bring it to 0.45
    // and the boss starts to pulse.
    if (!bar || bar->transform().localScale().x >= 0.5f) return;

    // The pulse repeats for ever, so the flag keeps later drops from stacking another on top.
    if (!bossDamaged && target) {
        sluice::Transform* t = &target->transform();
        sluice::Engine::Current()
            .tweens()
            .To(
                t, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); },
                t->localScale() * 1.2f, 0.5f)
            .Repeat(-1, sluice::RepeatMode::Yoyo);
    }
    bossDamaged = true;
    if (bar->transform().localScale().x <= 0 && target) {
        // The boss is deactivated below, so this check lets the effect play once although more
        // drops may follow.
        if (target->activeInTree())
            if (sluice::SceneObject* fx = bossDestroyEffect.Get()) {
                auto* effect = fx->Get<sluice::ParticleEffect>();
                if (!effect) effect = fx->GetInChildren<sluice::ParticleEffect>(true);
                if (effect) effect->Play();
            }
        target->Activate(false);
    }
}

void WaterTrigger::ShowPercent(int rounded) {
    waterPercent = rounded * 5;
    sluice::WorldText* text = _countTxt.Get();
    if (!text) return;
    text->text = std::to_string(waterPercent);
    // Drops come faster than a punch lasts, and a new one would start from a scale that is already
    // stretched.
    if (countTween_.IsPlaying()) return;
    sluice::Transform* t = &text->transform();
    countTween_ = sluice::Engine::Current()
                      .tweens()
                      .Punch(
                          t, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); },
                          {0.4f, 0.4f, 0.4f}, 0.2f, 1, 1)
                      .EaseWith(sluice::Ease::InBack);
}

sluice::Routine WaterTrigger::FillStar() {
    const float f = waterDropsFilled;
    // A fill at or above the last threshold matches no branch and keeps the current star.
    int star = currentStar;
    if (f < starsDivs[0])
        star = 0;
    else if (f < starsDivs[1])
        star = 1;
    else if (f < starsDivs[2])
        star = 2;
    if (star != currentStar) {
        // Punches the star being left, which has just been filled.
        PunchStar(currentStar);
        currentStar = star;
    }
    // No star follows the third to set off its punch, so it gets its own flag.
    if (f >= starsDivs[2] && !lastStarFilled) {
        PunchStar(2);
        lastStarFilled = true;
    }
    // Divides by the cumulative threshold, so the second star starts half full: at 20 units, a
    // fill of 10 shows it at 0.75.
    SetStarFill(currentStar, sluice::Clamp01(f / starsDivs[currentStar]));
    co_await sluice::WaitSeconds(1);
}

sluice::Routine WaterTrigger::StarSequence() {
    Play(game::LevelSounds::kTargetFull);
    if (game::LevelScreens* screens = game::LevelScreens::Current())
        screens->SetStarsCollected(currentStar + 1);
    co_await sluice::WaitSeconds(0.5f);
    Play(game::LevelSounds::kStarsWon);
    // The help handler may be empty or of another type; the cast then gives null and the hint step
    // is skipped.
    if (game::GameManager* session = game::GameManager::Instance)
        if (auto* help = dynamic_cast<game::SessionHints*>(session->_helpHandler.Get()))
            help->TapToWaterHelpValidation();
    co_await sluice::WaitSeconds(2);
    game::GameManager* session = game::GameManager::Instance;
    if (isFailed && !isSuccess) {
        if (session) session->LevelFail();
    } else if (isSuccess && session && !CollectsUntilTimeOut()) {
        // Run on the session, so the completion routine belongs to it and not to this target.
        session->StartRoutine(session->LevelComplete(), "LevelComplete");
    }
}

int WaterTrigger::StarsEarned() const {
    int stars = 0;
    // Counts thresholds reached by the exact fill, apart from the star on display: 14 of 20 passes
    // 6.67 and 13.33 and earns 2.
    for (float threshold : starsDivs) stars += waterDropsFilled >= threshold ? 1 : 0;
    return stars;
}

bool WaterTrigger::CollectsUntilTimeOut() const {
    const game::GameManager* session = game::GameManager::Instance;
    // Without a session this is false, so a bonus target then ends like an ordinary one.
    return isBonus && session && session->IsTimedLevel();
}

}  // namespace game
