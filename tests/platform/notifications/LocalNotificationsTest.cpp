// The desktop notification service: the schedule in the data folder survives a restart,
// opening from a notification takes it off the schedule, and a broken file reads as empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/DataFolder.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/time/ManualLocalClock.h"

namespace {

namespace fs = std::filesystem;

class LocalNotificationsTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep the folders of tests running at the same time apart.
    LocalNotificationsTest()
        : root_(fs::temp_directory_path() /
                ("sluice-notifications-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          folder_(root_),
          previous_(sluice::LocalClock::SetCurrent(&clock_)) {}
    ~LocalNotificationsTest() override {
        // The previous clock goes back first, because clock_ is destroyed with this fixture and
        // must not stay the current one.
        sluice::LocalClock::SetCurrent(previous_);
        fs::remove_all(root_);
    }
    static sluice::NotificationRequest Request(int id, std::int64_t hours, std::string data) {
        sluice::NotificationRequest r;
        r.id = id;
        r.delaySeconds = hours * 3600;
        // The leading space is deliberate input: it accounts for the third space before "reminder"
        // in the expected listing.
        r.message = " reminder " + std::to_string(id);
        r.callbackData = std::move(data);
        return r;
    }

    fs::path root_;
    sluice::DataFolder folder_;
    // Declared before previous_, because members are initialised in this order and the initialiser
    // of previous_ already hands out this clock's address.
    sluice::ManualLocalClock clock_{{2024, 1, 31, 20, 0, 0}};
    sluice::LocalClock* previous_;
};

TEST_F(LocalNotificationsTest, TheScheduleSurvivesARestartWithItsDueTimes) {
    {
        sluice::LocalNotifications service(&folder_);
        ASSERT_TRUE(service.Schedule(Request(5, 24, "Reward")));
        ASSERT_TRUE(service.Schedule(Request(6, 72, "General")));
    }
    // An hour passes between the two services. The first entry stays due at 20:00, 24 hours after
    // it was scheduled, so the stored due time is used and not the delay counted again from the
    // restart.
    clock_.Advance(3600);
    sluice::LocalNotifications again(&folder_);
    ASSERT_EQ(again.scheduled().size(), 2u);
    EXPECT_EQ(again.scheduled()[0].due.ToText(), "2024-02-01 20:00:00");
    EXPECT_EQ(again.scheduled()[1].request.callbackData, "General");
    EXPECT_EQ(again.Listing(clock_.Now()),
              "5  2024-02-01 20:00:00  [Reward]   reminder 5\n"
              "6  2024-02-03 20:00:00  [General]   reminder 6\n");
}

TEST_F(LocalNotificationsTest, OpeningFromANotificationTakesItOffTheSchedule) {
    sluice::LocalNotifications service(&folder_);
    service.Schedule(Request(5, 24, "Reward"));
    // An id that isn't scheduled returns false and leaves openedWith empty.
    EXPECT_FALSE(service.OpenFrom(9));
    EXPECT_FALSE(service.openedWith());
    ASSERT_TRUE(service.OpenFrom(5));
    EXPECT_EQ(service.openedWith()->request.callbackData, "Reward");
    // A second service reads the folder while the first is still alive, so the removal must have
    // been written by OpenFrom itself and not on destruction.
    EXPECT_TRUE(sluice::LocalNotifications(&folder_).scheduled().empty());
}

TEST_F(LocalNotificationsTest, CancelAllEmptiesTheStoredSchedule) {
    sluice::LocalNotifications service(&folder_);
    service.Schedule(Request(5, 24, "Reward"));
    service.CancelAll();
    EXPECT_TRUE(sluice::LocalNotifications(&folder_).scheduled().empty());
    EXPECT_EQ(service.Listing(clock_.Now()), "(none)\n");
}

TEST_F(LocalNotificationsTest, RequestsOutOfRangeAreRefused) {
    // Made without a folder, so the schedule is held in memory alone.
    sluice::LocalNotifications service;
    EXPECT_FALSE(service.Schedule(Request(-1, 24, "")));
    EXPECT_FALSE(service.Schedule(Request(1, 24 * 401, "")));
    EXPECT_TRUE(service.scheduled().empty());
}

TEST_F(LocalNotificationsTest, ABrokenFileReadsAsAnEmptySchedule) {
    // Three depths of damage: text that isn't JSON, a list that is a number, and a well-formed
    // entry whose due time can't be read.
    for (const char* text : {"not json", "{\"scheduled\": 3}",
                             "{\"scheduled\": [{\"id\": 1, \"due\": \"yesterday\"}]}"}) {
        ASSERT_TRUE(folder_.WriteAllBytes(sluice::LocalNotifications::kFileName, text));
        EXPECT_TRUE(sluice::LocalNotifications(&folder_).scheduled().empty()) << text;
    }
}

// Numbers out of a field's range read as the field's default (an id out of range drops the
// entry), never as a wrapped or undefined value: the sanitizer build aborted on every start.
TEST_F(LocalNotificationsTest, NumbersTooBigForTheirFieldReadAsItsDefault) {
    // Shared by all three entries and valid, so that a dropped entry can be put down to its id.
    const std::string due = "\"due\": \"2024-02-01 20:00:00\", \"delaySeconds\": 3600";
    // 4294967296 is 2 to the power 32 and would wrap to 0, a plausible id, in a 32-bit int; 1e20
    // is too big even for 64 bits.
    const std::string text = "{\"scheduled\": [{\"id\": 4294967296, " + due + "}, {\"id\": 1e20, " +
                             due + "}, {\"id\": 7, " + due +
                             ", \"lightOnMs\": 1e20, \"lightOffMs\": -9999999999, "
                             "\"vibrationPatternMs\": [100, 1e30], "
                             "\"lightColor\": [1e300, 0, 0, 1]}]}";
    ASSERT_TRUE(folder_.WriteAllBytes(sluice::LocalNotifications::kFileName, text));
    sluice::LocalNotifications service(&folder_);
    ASSERT_EQ(service.scheduled().size(), 1u) << "the two entries with a bad id are dropped";
    const sluice::NotificationRequest& r = service.scheduled()[0].request;
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.lightOnMs, 0);
    EXPECT_EQ(r.lightOffMs, 0);
    // One bad element discards the whole pattern, the valid 100 included.
    EXPECT_TRUE(r.vibrationPatternMs.empty());
    EXPECT_EQ(r.lightColor.r, sluice::Color{}.r);
}

}  // namespace
