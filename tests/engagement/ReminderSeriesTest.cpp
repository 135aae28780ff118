// The reminder series on the first and later starts, and the reward page after a start from
// a reward notification.
#include <gtest/gtest.h>

#include "EngagementFixture.h"
#include "engagement/NotificationRewardHandler.h"
#include "engagement/ReminderSeries.h"
#include "platform/time/ManualLocalClock.h"

using namespace game;

namespace engagement_test {
namespace {

// Hours() measures due times from this moment, and the manual clock starts at it, so the expected
// hours do not depend on the day the test runs.
const sluice::LocalDateTime kStart{2024, 3, 1, 9, 30, 0};

// Replaces the current local clock with a manual one for the length of a test and puts the earlier
// one back at the end, before the manual clock is destroyed.
class ReminderSeriesTest : public EngagementTest {
  protected:
    ReminderSeriesTest() : previous_(sluice::LocalClock::SetCurrent(&clock_)) {}
    ~ReminderSeriesTest() override { sluice::LocalClock::SetCurrent(previous_); }

    // Hours from the start to each scheduled notification, in schedule order.
    std::vector<std::int64_t> Hours() const {
        // The division drops any part of an hour: a notification due 86400 seconds after the start
        // gives 24, and so would one due a few minutes later.
        std::vector<std::int64_t> hours;
        for (const auto& n : notifications.scheduled())
            hours.push_back((n.due.SecondsSinceEpoch() - kStart.SecondsSinceEpoch()) / 3600);
        return hours;
    }
    // A ReminderSeries of its own with these texts, created now.
    void StartSeries(std::vector<std::string> texts) {
        sluice::SceneObject* holder = engine.CreateObject("Series");
        // The holder is switched off while the component is added, so the series cannot start
        // before its texts are set. Switching the holder on at the end is what starts it.
        holder->Activate(false);
        auto* series = engine.CreateObject("ReminderSeries 2", holder)->Add<ReminderSeries>();
        series->reminderTexts = std::move(texts);
        holder->Activate(true);
    }
    // A key that was never stored reads as 0, the same as a stored 0.
    static int Stored(std::string_view key) { return sluice::StoredSettings::GetInt(key, 0); }

    // Must stay declared before previous_: members are initialised in this order, and previous_ is
    // set by a call that hands out this clock's address.
    sluice::ManualLocalClock clock_{kStart};
    sluice::LocalClock* previous_;
};

TEST_F(ReminderSeriesTest, FirstStartSchedulesTheWholeSeriesAndMarksItDone) {
    Start();
    // In days these are 1, 3 and 7, then every second day up to 29, which makes 14 notifications.
    EXPECT_EQ(Hours(), (std::vector<std::int64_t>{24, 72, 168, 216, 264, 312, 360, 408, 456, 504,
                                                  552, 600, 648, 696}));
    std::vector<std::string> kinds;
    for (const auto& n : notifications.scheduled()) kinds.push_back(n.request.callbackData);
    EXPECT_EQ(kinds[0], "Reward");
    EXPECT_EQ(kinds[1], "Reward");
    // With the two rewards at the front, twelve general ones account for all 14.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "General"), 12);
    const auto& first = notifications.scheduled().front().request;
    EXPECT_EQ(first.title, "Sluice");
    EXPECT_EQ(first.message[0], ' ');
    EXPECT_EQ(first.vibrationPatternMs, std::vector<int>(6, 500));
    EXPECT_EQ(Stored("Notificationtimerindex"), 14);
    EXPECT_EQ(Stored("Stopnotification"), 1);
}

TEST_F(ReminderSeriesTest, SecondStartNeitherCancelsNorSchedules) {
    // Stores exactly what a finished first start leaves behind, as checked in the test before this
    // one.
    sluice::StoredSettings::SetInt("Notificationtimerindex", 14);
    sluice::StoredSettings::SetInt("Stopnotification", 1);
    Start();
    EXPECT_EQ(notifications.cancelCalls(), 0);
    EXPECT_EQ(notifications.scheduleCalls(), 0);
}

// Saved progress that could not be opened yet (another program's lock, a full disk) reads as
// empty; the schedule an earlier start made is kept, not replaced by a first start's.
TEST_F(ReminderSeriesTest, WhileTheSaveWaitsToOpenTheScheduleIsLeftAlone) {
    // Works as an empty store in memory but reports that it is still waiting to open, so its zero
    // index must not be taken for a first start.
    class WaitingStore : public sluice::MemorySettingsStore {
      public:
        bool IsWaitingToOpen() const override { return true; }
    };
    sluice::StoredSettings::Install(std::make_unique<WaitingStore>());
    Start();
    EXPECT_EQ(notifications.cancelCalls(), 0);
    EXPECT_EQ(notifications.scheduleCalls(), 0);
    EXPECT_EQ(Stored("Notificationtimerindex"), 0);
}

TEST_F(ReminderSeriesTest, WithThreeTextsTheSeriesIsDaysOneThreeAndSevenThenStops) {
    sluice::StoredSettings::SetInt("Stopnotification", 1);  // the scene's own series is done
    Start();
    // Lifted only after Start, so the scene's own series stays idle and everything scheduled comes
    // from the series made below. The index is still 0, so that series begins at day one.
    sluice::StoredSettings::SetInt("Stopnotification", 0);
    StartSeries({"a", "b", "c"});
    EXPECT_EQ(Hours(), (std::vector<std::int64_t>{24, 72, 168}));
    EXPECT_EQ(Stored("Stopnotification"), 1);
    EXPECT_EQ(Stored("Notificationtimerindex"), 3);
}

TEST_F(ReminderSeriesTest, MoreTextsThanDelaysNeverFinishTheSeries) {
    sluice::StoredSettings::SetInt("Stopnotification", 1);
    Start();
    sluice::StoredSettings::SetInt("Stopnotification", 0);
    StartSeries(std::vector<std::string>(15, "x"));
    // Fifteen texts meet 14 delays: 14 get scheduled, one text is left over, and the stop flag
    // stays 0. That is why a later start still runs the series and cancels what was there.
    EXPECT_EQ(notifications.scheduled().size(), 14u);
    EXPECT_EQ(Stored("Stopnotification"), 0);
    StartSeries(std::vector<std::string>(15, "x"));  // the next start cancels, adds nothing
    EXPECT_TRUE(notifications.scheduled().empty());
}

struct OpenedCase {
    const char* name;
    const char* callbackData;
    bool rewardPage;
};

class OpenedFromTest : public ReminderSeriesTest,
                       public ::testing::WithParamInterface<OpenedCase> {};

TEST_P(OpenedFromTest, RewardNotificationsOpenTheRewardPageTwoSecondsAfterStart) {
    sluice::NotificationRequest r;
    r.id = 77;
    r.delaySeconds = 24 * 3600;
    r.callbackData = GetParam().callbackData;
    ASSERT_TRUE(notifications.Schedule(r));
    // The notification is opened before Start, so the game finds it already waiting when it comes
    // up.
    ASSERT_TRUE(notifications.OpenFrom(77));
    // Keeps the scene's own series from scheduling, so only the opened notification plays a part.
    sluice::StoredSettings::SetInt("Stopnotification", 1);
    Start();
    RunFor(1.9);
    // The page must still be closed at 1.9 seconds in every case, the reward one included. At 2.1
    // seconds only the callback data "Reward" has opened it.
    EXPECT_FALSE(NotificationRewardHandler::Instance->showing());
    RunFor(0.2);
    EXPECT_EQ(NotificationRewardHandler::Instance->showing(), GetParam().rewardPage);
}

INSTANTIATE_TEST_SUITE_P(Days, OpenedFromTest,
                         ::testing::Values(OpenedCase{"day_1_or_3_reward", "Reward", true},
                                           OpenedCase{"day_7_general", "General", false},
                                           OpenedCase{"no_callback_data", "", false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace engagement_test
