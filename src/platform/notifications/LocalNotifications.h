#pragma once
// Local reminder notifications, as this machine can have them: the schedule is kept in the
// data folder ("notifications.json"; in memory when the run has no data folder), each entry
// with its due local time (LocalClock::Current() at scheduling plus the delay). The app asks
// three things of it: schedule one notification with its parameters, cancel every one the app
// scheduled, and which notification (if any) opened the app. `sluice --notifications` prints
// the schedule; `sluice --opened-from-notification ID` starts the game as if opened from one.
//
// The schedule file is outside input: it is read with a size cap, entries that do not fit are
// dropped with a log line, and a broken file reads as an empty schedule.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/time/LocalDateTime.h"

namespace sluice {

class DataFolder;

enum class NotificationImportance { kDefault, kHigh, kMax };

// Everything the app hands over for one notification.
struct NotificationRequest {
    int id = 0;                     // 0 .. 2147483646
    std::int64_t delaySeconds = 0;  // from now; 0 .. 400 days
    std::string title;
    std::string message;
    bool sound = true;
    bool vibrate = false;
    std::vector<int> vibrationPatternMs;
    std::string tickerText;
    bool light = false;
    int lightOnMs = 0;
    int lightOffMs = 0;
    Color lightColor{};
    std::string smallIcon;  // the service's own icon name
    Color smallIconColor{};
    std::string largeIcon;     // an app resource name
    std::string callbackData;  // handed back when this notification opens the app
    bool exactTiming = false;
    NotificationImportance importance = NotificationImportance::kDefault;
};

struct ScheduledNotification {
    NotificationRequest request;
    LocalDateTime due;
};

class LocalNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr std::size_t kMaxScheduled = 64;
    static constexpr std::int64_t kMaxDelaySeconds = 400LL * 24 * 3600;

    // Reads the schedule kept in folder (not owned; null: in memory only).
    explicit LocalNotifications(DataFolder* folder = nullptr);

    // The service game code uses; null when the run has none. Not owned.
    static LocalNotifications* Current();
    static LocalNotifications* SetCurrent(LocalNotifications* service);

    // Adds one; false (nothing kept, a log line) for an id or delay out of range or a full
    // schedule. An entry with the same id is replaced.
    bool Schedule(const NotificationRequest& request);
    // Removes every notification the app scheduled.
    void CancelAll();

    // The notification that opened the app in this run.
    const std::optional<ScheduledNotification>& openedWith() const { return opened_; }
    // This run was opened from the scheduled notification with that id: it leaves the
    // schedule (it has been shown) and becomes openedWith(). False when none has that id.
    bool OpenFrom(int id);

    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    // One line per notification, by due time: id, due time, "Reward"-style callback data and
    // the message; "(none)" when empty. Entries due before now are marked "(due)".
    std::string Listing(const LocalDateTime& now) const;

    int scheduleCalls() const { return scheduleCalls_; }
    int cancelCalls() const { return cancelCalls_; }

  private:
    void Load();
    void Save() const;
    DataFolder* folder_;
    std::vector<ScheduledNotification> scheduled_;
    std::optional<ScheduledNotification> opened_;
    int scheduleCalls_ = 0;
    int cancelCalls_ = 0;
};

}  // namespace sluice
