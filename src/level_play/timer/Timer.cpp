/*
 * Runs a level's countdown and settles the level when it reaches zero. The physics step adds
 * elapsed time to the shared timeSpend, shows the whole seconds left and, at zero, stops the clock
 * and starts the Finish routine. Finish raises the star count, pays a bonus target's coins and
 * hands completion to the session. StartTimer must have set the length before a step can count,
 * which BeforeFirstFrame sees to.
 */
#include "level_play/timer/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/target/WaterTrigger.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "progression/StoreManager.h"

using namespace sluice;

namespace game {

namespace {
// Rounds to the nearest whole second, halves to even.
long long RoundSeconds(float s) {
    // llrint follows the current rounding mode, by default to nearest with ties to even: 2.5 gives
    // 2 and 3.5 gives 4.
    return std::llrint(static_cast<double>(s));
}
}  // namespace

void Timer::ResetStatics() {
    Instance = nullptr;
    LevelPlayTime::ResetStatics();
}

void Timer::OnCreated() {
    timeSpend = 0;
}

void Timer::BeforeFirstFrame() {
    Instance = this;
    countingTimer = this;
    _timerTxt = sceneObject()->Get<Text>();
    StartTimer();
}

// The shared pointers are cleared only while they still name this timer, so an old timer destroyed
// late cannot unhook its successor.
void Timer::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
    if (countingTimer == this) countingTimer = nullptr;
}

int Timer::TimeSpent() {
    Log::Debug("TimeSpent ", timeSpend);
    return static_cast<int>(RoundSeconds(timeSpend));
}

// Leaves timeSpend alone, so starting again after StopTimer carries on from the time already
// counted. Outside a timed level totalseconds keeps the value it had.
void Timer::StartTimer() {
    // Each timed level sets its own length.
    if (const GameManager* session = GameManager::Instance; session && session->IsTimedLevel())
        totalseconds = session->getCLevel()->timerSeconds;
    ts = std::chrono::seconds(totalseconds);
    timerActive = true;
}

void Timer::StopTimer() {
    timerActive = false;
}

void Timer::TimerRun() {
    timeSpend += GameClock::frameTime();
    Show(std::chrono::seconds(RoundSeconds(timeSpend)));
}

std::string Timer::Format(std::chrono::seconds span) {
    const long long total = std::llabs(span.count());
    char buf[16];
    // The sign is dropped and hours wrap: 75 seconds gives "01:15", and so does 3675.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", (total / 60) % 60, total % 60);
    return buf;
}

void Timer::Show(std::chrono::seconds span) {
    if (_timerTxt) _timerTxt->text = Format(span);
}

void Timer::EveryPhysicsStep() {
    if (!timerActive || GameManager::play.isPause) return;
    timeSpend += GameClock::frameTime();
    // Rounding the time spent ends a 30-second countdown at about 29.5 counted seconds, since 29.5
    // rounds to 30.
    _newTime = ts - std::chrono::seconds(RoundSeconds(timeSpend));
    Show(_newTime);
    if (_newTime <= std::chrono::seconds(0)) {
        // Cleared before Finish starts, so later steps return early and the result is settled
        // once.
        timerActive = false;
        const WaterTrigger* target = FindFirst<WaterTrigger>();
        Log::Debug("timer Finished successfully..", target && target->isBonus ? "true" : "false");
        GameManager::play.gameActive = false;
        StartRoutine(Finish(), "Finish");
    }
    // While a punch is running no other starts, so the 0.3-second pulses follow one another
    // instead of stacking their scales.
    if (_newTime <= std::chrono::seconds(kWarnFrom) && !tween.IsActive()) {
        Transform* t = _timerTxt ? &_timerTxt->transform() : &transform();
        tween = Engine::Current()
                    .tweens()
                    .Punch(
                        t, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); },
                        {0.4f, 0.4f, 0.4f}, 0.3f, 1, 1)
                    .EaseWith(Ease::InBack);
    }
}

Routine Timer::Finish() {
    GameManager* session = GameManager::Instance;
    const WaterTrigger* target = FindFirst<WaterTrigger>();
    // The result shows the stars the glass lit in play, though it was not filled.
    if (game::LevelScreens* screens = game::LevelScreens::Current(); screens && target)
        screens->SetStarsCollected(std::max(screens->StarsCollected(), target->StarsEarned()));
    if (target && target->isBonus) {
        const int coins = target->bonusCoins;
        Log::Debug("bonus collected ", coins);
        // The bonus coins, the level's result and its unlock are saved together.
        StoreManager::AddCoins(coins);
        if (session) session->DeclareWon();
        // The announcement is a page of its own and this timer's page goes away with it, so
        // the session completes the level once it has been seen.
        if (session) session->CallLater("LevelComplete", 2);
        if (game::LevelScreens* screens = game::LevelScreens::Current()) {
            screens->ShowPage(game::LevelPage::kBonusResult, 0);
            screens->ShowBonusCollected(coins);
        }
        // Leaves here because completion is already scheduled; falling through would start
        // LevelComplete a second time.
        co_return;
    }
    if (session) session->StartRoutine("LevelComplete");
}

}  // namespace game
