#pragma once
// The daily bonus: a claim made at least 24 hours after the last one earns the next entry of a
// fixed schedule, eight claims in all. Days run from the moment of the last claim, on the
// local clock (LocalClock::Current(), so tests set it), stored to the second in "_dailyTimer";
// "DayKey" is the next entry. A clock moved back pays nothing until it passes the stored moment
// by a day. Claims do not credit the wallet: callers pass the coins to StoreManager.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/time/LocalDateTime.h"

namespace game {

class DailyBonus : public sluice::ComponentOf<DailyBonus> {
  public:
    static constexpr int kDays = 8;
    static constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
    static constexpr std::array<int, kDays> dayCoins = {500, 500, 500, 500, 500, 500, 500, 500};

    static inline sluice::LocalDateTime lastTime;
    static inline DailyBonus* Instance = nullptr;
    static void ResetStatics();

    void OnCreated() override { Instance = this; }
    void OnDestroyed() override;

    // Seconds from the stored claim moment to now (negative when the clock went back); 0 when
    // none is stored.
    static std::int64_t GetFromLastTimer();
    // Records now as the last claim.
    static void StartTimer();
    // Whole days since the last claim; starts the timer when none is stored yet.
    static int DaysPassed();
    // What a claim would pay now; changes nothing.
    static int CheckDailyCoins();
    // Makes the claim; the coins earned, 0 when nothing is due.
    static int AddDailyCoins();
    // The stored "DayKey".
    static int GetCurrentDay();
    // Seconds until the next claim is due: 0 when one is due now, -1 when the schedule is used up.
    static std::int64_t SecondsUntilNextClaim();

  private:
    static bool HasStoredTime();
};

}  // namespace game
