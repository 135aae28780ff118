#pragma once
// The countdown of a timed (bonus) level, shown as mm:ss on its text. When it runs out play
// stops, a bonus target's coins are credited and announced, and the level completes.
#include <chrono>
#include <string>

#include "level_play/session/LevelPlayTime.h"
#include "platform/core/Component.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"

namespace game {

class Timer : public sluice::ComponentOf<Timer>, public game::LevelPlayTime {
  public:
    int totalseconds = 0;
    sluice::Ref<sluice::Text> _timerTxt;
    std::chrono::seconds ts{0};        // countdown length
    std::chrono::seconds _newTime{0};  // time left
    bool timerActive = false;
    sluice::Tween tween;  // the warning pulse

    static inline Timer* Instance = nullptr;
    // timeSpend (LevelPlayTime): seconds counted; 1 until a timer exists, reset whenever one
    // is created.

    static constexpr int kWarnFrom = 5;  // seconds left

    void OnCreated() override;
    void BeforeFirstFrame() override;
    void EveryPhysicsStep() override;
    void OnDestroyed() override;
    bool CountsPlayTime() const override { return timerActive && IsActiveAndEnabled(); }

    // Time counted, to the nearest second (halves to even), for the result pages.
    static int TimeSpent();
    static void ResetStatics();
    void StartTimer();
    void StopTimer();
    // One count-up tick: adds the frame time and shows the time counted.
    void TimerRun();

    // "mm:ss" of a span, minutes within the hour as a time span shows them.
    static std::string Format(std::chrono::seconds span);

    // The clock ran out: pays a bonus target's coins, then completes the level.
    sluice::Routine Finish();

  private:
    void Show(std::chrono::seconds span);
};

}  // namespace game
