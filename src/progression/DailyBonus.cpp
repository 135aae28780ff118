/*
 * Works out from two stored settings, the last claim's moment and the next schedule index, whether
 * a claim is due and what it pays. CheckDailyCoins and AddDailyCoins take the same branches, but
 * the second also moves the index on and restarts the timer. The methods are static and read the
 * settings afresh, so callers need no live component.
 */
#include "progression/DailyBonus.h"

#include "platform/Log.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/LocalClock.h"
#include "progression/SaveKeys.h"

namespace game {

using sluice::StoredSettings;

namespace {
sluice::LocalDateTime Now() {
    return sluice::LocalClock::Current().Now();
}
}  // namespace

void DailyBonus::ResetStatics() {
    lastTime = {};
    Instance = nullptr;
}

void DailyBonus::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

bool DailyBonus::HasStoredTime() {
    return StoredSettings::HasKey(SaveKeys::dailyTimer.name);
}

std::int64_t DailyBonus::GetFromLastTimer() {
    if (!HasStoredTime()) {
        sluice::Log::Debug("Not saved time..");
        return 0;
    }
    const auto stored =
        sluice::LocalDateTime::Parse(StoredSettings::GetString(SaveKeys::dailyTimer.name, ""));
    // Damaged text counts as a claim just made: nothing is paid until a day from now.
    if (!stored) {
        StartTimer();
        return 0;
    }
    return Now().SecondsSinceEpoch() - stored->SecondsSinceEpoch();
}

void DailyBonus::StartTimer() {
    lastTime = Now();
    StoredSettings::SetString(SaveKeys::dailyTimer.name, lastTime.ToText());
}

int DailyBonus::DaysPassed() {
    if (!HasStoredTime()) StartTimer();
    const std::int64_t span = GetFromLastTimer();
    return static_cast<int>(span / kDaySeconds);
}

int DailyBonus::GetCurrentDay() {
    return StoredSettings::GetInt(SaveKeys::dayKey.name, SaveKeys::dayKey.def);
}

int DailyBonus::CheckDailyCoins() {
    const int d = GetCurrentDay();
    if (d > kDays - 1) return 0;
    if (!HasStoredTime()) return dayCoins[0];
    // The d >= 0 test keeps a negative stored day from turning into a huge index in the cast.
    if (GetFromLastTimer() >= kDaySeconds && d >= 0) return dayCoins[static_cast<std::size_t>(d)];
    return 0;
}

int DailyBonus::AddDailyCoins() {
    const int d = GetCurrentDay();
    if (d > kDays - 1) return 0;
    // With no stored moment the schedule starts from its first entry whatever the index says, so
    // the next index is 1.
    if (!HasStoredTime()) {
        StoredSettings::SetInt(SaveKeys::dayKey.name, 1);
        StartTimer();
        return dayCoins[0];
    }
    if (GetFromLastTimer() >= kDaySeconds && d >= 0) {
        StoredSettings::SetInt(SaveKeys::dayKey.name, d + 1);
        StartTimer();
        return dayCoins[static_cast<std::size_t>(d)];
    }
    return 0;
}

std::int64_t DailyBonus::SecondsUntilNextClaim() {
    if (GetCurrentDay() > kDays - 1) return -1;
    if (!HasStoredTime()) return 0;
    // A clock moved back one hour gives a span of -3600, so 86400 + 3600 = 90000 seconds are left,
    // more than a day.
    const std::int64_t left = kDaySeconds - GetFromLastTimer();
    return left > 0 ? left : 0;
}

}  // namespace game
