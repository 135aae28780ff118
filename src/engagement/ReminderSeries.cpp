/*
 * Schedules the reminder texts as local notifications and routes a start from a reward
 * notification to its page. The position in the series lives in stored settings: SetNotifications
 * advances it after each accepted request, and the loop in OnCreated reads it afresh on each pass.
 * When the position reaches the number of texts, a stored stop flag ends scheduling for later
 * starts.
 */
#include "engagement/ReminderSeries.h"

#include <cstdint>

#include "engagement/NotificationRewardHandler.h"
#include "platform/Log.h"
#include "platform/core/Random.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/LocalClock.h"
#include "progression/SaveKeys.h"

namespace game {

namespace {

constexpr const char* kReward = "Reward";
constexpr const char* kGeneral = "General";

int StoredIndex() {
    return sluice::StoredSettings::GetInt(SaveKeys::notificationTimerIndex.name,
                                          SaveKeys::notificationTimerIndex.def);
}

// Identifiers come from a stream of their own, so that scheduling never moves the game's
// seeded random numbers.
int RandomId() {
    static sluice::Random::Stream stream(
        static_cast<std::uint64_t>(sluice::LocalClock::Current().Now().SecondsSinceEpoch()));
    // The remainder lies between 0 and 2147483646, so it fits a non-negative int.
    return static_cast<int>(stream.Next() % 2147483647u);
}

}  // namespace

void ReminderSeries::OnCreated() {
    Instance = this;
    sluice::LocalNotifications* service = sluice::LocalNotifications::Current();
    if (!service) {
        sluice::Log::Info("notifications: no notification service");
        return;
    }
    // Handled before the stop flag is checked, so a reward notification still opens its page once
    // the series is finished.
    if (const auto& opened = service->openedWith()) {
        if (opened->request.callbackData == kReward)
            CallLater("OpenRewardPage", kRewardPageDelay);
        else
            sluice::Log::Debug("notifications: opened from notification ", opened->request.id, " [",
                               opened->request.callbackData, "]");
    }
    if (sluice::StoredSettings::GetInt(SaveKeys::stopNotification.name,
                                       SaveKeys::stopNotification.def) == 1)
        return;
    // The schedule's position is in the saved progress: until it opens, the schedule made
    // by an earlier start is kept rather than replaced by a first start's.
    if (sluice::StoredSettings::IsWaitingToOpen()) {
        sluice::Log::Info("notifications: saved progress not open yet; schedule kept");
        return;
    }
    // Identifiers are random and not tied to a position in the series, so earlier requests are
    // cleared as a whole.
    service->CancelAll();
    const int texts = static_cast<int>(reminderTexts.size());
    const int delays = static_cast<int>(kDelayHours.size());
    // n only limits the number of passes; the stored index picks the text. With 14 texts and index
    // 0, the passes take 0 to 13. A refused request leaves the index alone, so the next pass tries
    // the same text again.
    for (int n = 0; n < texts; ++n) {
        const int i = StoredIndex();
        // Keeps a stored index outside either list from reaching the lookups below.
        if (i < 0 || i >= texts || i >= delays) continue;
        delayHours = kDelayHours[static_cast<std::size_t>(i)];
        content = reminderTexts[static_cast<std::size_t>(i)];
        notificationIndex = i;
        SetNotifications(i < kRewardNotifications ? kReward : kGeneral);
    }
}

void ReminderSeries::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

// Reads delayHours and content from the fields, so the caller must set both first.
void ReminderSeries::SetNotifications(const std::string& NotificationType) {
    sluice::LocalNotifications* service = sluice::LocalNotifications::Current();
    if (!service) return;
    sluice::NotificationRequest r;
    r.id = RandomId();
    // Hours to seconds: 72 h gives 259200.
    r.delaySeconds = static_cast<std::int64_t>(delayHours) * 3600;
    r.title = productName;
    r.message = " " + content;
    r.sound = true;
    r.vibrate = true;
    r.vibrationPatternMs = {500, 500, 500, 500, 500, 500};
    r.tickerText = "Ticker";
    r.light = true;
    r.lightOnMs = 1000;
    r.lightOffMs = 1000;
    r.lightColor = {1, 0, 0, 1};
    r.smallIcon = "bell";
    r.smallIconColor = {0, 0.5f, 0, 1};
    r.largeIcon = "app_icon";
    r.callbackData = NotificationType;
    r.exactTiming = false;
    r.importance = sluice::NotificationImportance::kMax;
    // Returning here leaves the stored position unchanged.
    if (!service->Schedule(r)) return;
    const int next = StoredIndex() + 1;
    sluice::StoredSettings::SetInt(SaveKeys::notificationTimerIndex.name, next);
    // With 14 texts, accepting index 13 makes next 14 and sets the stop flag.
    if (next >= static_cast<int>(reminderTexts.size()))
        sluice::StoredSettings::SetInt(SaveKeys::stopNotification.name, 1);
}

void ReminderSeries::OpenRewardPage() {
    // Instance is looked up only when the delayed call runs, so the page may be created after this
    // component.
    if (NotificationRewardHandler::Instance) NotificationRewardHandler::Instance->Open();
}

}  // namespace game
