#pragma once
// The reminder series: on the first start it schedules one local notification per text, each
// timed from that start by kDelayHours (day 1, day 3, then day 7 and every second day
// up to day 29); the first two carry the "Reward" type. Once every text has been handed over
// ("Stopnotification" 1) later starts neither cancel nor schedule. When a "Reward"
// notification opened the app, the notification-reward page opens 2 s (game time) after
// creation. Reaches the device through sluice::LocalNotifications::Current(); without one it
// only logs.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class ReminderSeries : public sluice::ComponentOf<ReminderSeries> {
  public:
    static constexpr float kRewardPageDelay = 2;
    static constexpr int kRewardNotifications = 2;  // the first ones carry "Reward"
    static constexpr std::array<int, 14> kDelayHours{24,  72,  168, 216, 264, 312, 360,
                                                     408, 456, 504, 552, 600, 648, 696};

    static inline ReminderSeries* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    // Scene data.
    std::vector<std::string> reminderTexts;  // in series order
    std::string productName;                 // every notification's title

    // The notification being scheduled.
    int delayHours = 0;
    std::string content;
    int notificationIndex = 0;

    void OnCreated() override;
    void OnDestroyed() override;

    void SetNotifications(const std::string& NotificationType);
    void OpenRewardPage();
};

}  // namespace game
