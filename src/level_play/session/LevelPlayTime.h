#pragma once
// The play time of the level on screen, for the result pages: a running level timer counts it
// on timed levels, the level session on the others.
namespace game {

class LevelPlayTime {
  public:
    virtual ~LevelPlayTime() = default;

    // Seconds of game time counted; 1 until a timer or a level resets it.
    static inline float timeSpend = 1;
    // The timer of the active level, or null. Not owned.
    static inline const LevelPlayTime* countingTimer = nullptr;

    static void ResetStatics() {
        timeSpend = 1;
        countingTimer = nullptr;
    }

    // Whether this timer counts the time now.
    virtual bool CountsPlayTime() const = 0;
};

}  // namespace game
