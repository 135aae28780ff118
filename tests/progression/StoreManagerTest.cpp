/*
 * Exercises the coin total through its static add, deduct and read calls, with an in-memory
 * settings store standing behind the "totalCoins" key. Tests that need a starting balance write
 * that key directly, then call StoreManager and compare the stored value, the getter and whatever
 * the subscribers saw. The total, the event and the installed store are process-wide, so the
 * fixture resets them around each test. Two parameterised suites share one case type and pin the
 * clamping of sums and differences to the range 0 to INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "../platform/settings/SettingsTestSupport.h"
#include "game/GameRuntime.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "progression/StoreManager.h"

using namespace game;

namespace {
using sluice::StoredSettings;
using sluice::testing::LogCapture;

class StoreManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::ResetProcessState();
        StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
    }
    void TearDown() override {
        // The event is static and outlives the test, while the handlers capture the test's locals
        // by reference. Leaving one registered would let a later test call into a dead stack
        // frame. Handles that a test already removed are removed here again, so Remove has to
        // tolerate a handle that is gone.
        for (auto h : handles_) StoreManager::coinsUpdatedEvent.Remove(h);
        StoredSettings::Install(nullptr);
        game::ResetProcessState();
    }
    CoinsUpdatedEvent::Handle Subscribe(CoinsUpdateStatus fn) {
        handles_.push_back(StoreManager::coinsUpdatedEvent.Add(std::move(fn)));
        return handles_.back();
    }
    // Bypasses StoreManager, so it raises no event and leaves the static totalCoins alone; the
    // next call has to pick the balance up from the store.
    static void SetStoredTotal(int coins) { StoredSettings::SetInt("totalCoins", coins); }

    std::vector<CoinsUpdatedEvent::Handle> handles_;
};

TEST_F(StoreManagerTest, FirstLaunchReadsZeroAndWritesNothingUntilTheFirstGrant) {
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_FALSE(StoredSettings::HasKey("totalCoins"));
    StoreManager::AddCoins(15);
    // The default of -1 tells a missing key from a stored 0, since a clamped total is never
    // negative.
    EXPECT_EQ(StoredSettings::GetInt("totalCoins", -1), 15);
}

// One row for both suites: start is the stored balance, amount is the argument passed, expected is
// the total afterwards.
struct Change {
    const char* name;
    int start;
    int amount;
    int expected;
};

class StoreManagerAdd : public StoreManagerTest, public ::testing::WithParamInterface<Change> {};

TEST_P(StoreManagerAdd, StoresTheClampedSum) {
    SetStoredTotal(GetParam().start);
    StoreManager::AddCoins(GetParam().amount);
    EXPECT_EQ(StoredSettings::GetInt("totalCoins", -1), GetParam().expected);
    // The cached static must match the store as well, or code reading the field directly would see
    // an old balance.
    EXPECT_EQ(StoreManager::totalCoins, GetParam().expected);
    EXPECT_EQ(StoreManager::GetCoins(), GetParam().expected);
}

// INT_MAX - 1 plus 10 does not fit in an int, so the clamp has to act before a plain int addition
// overflows. At the other end 20 + -30 is -10 and is stored as 0.
INSTANTIATE_TEST_SUITE_P(Cases, StoreManagerAdd,
                         ::testing::Values(Change{"FromZero", 0, 75, 75},
                                           Change{"Plain", 100, 50, 150},
                                           Change{"PastTheTop", INT_MAX - 1, 10, INT_MAX},
                                           Change{"TopPlusTop", INT_MAX, INT_MAX, INT_MAX},
                                           Change{"TopPlusNothing", INT_MAX, 0, INT_MAX},
                                           Change{"NegativeBelowZero", 20, -30, 0},
                                           Change{"MostNegative", 0, INT_MIN, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

class StoreManagerDeduct : public StoreManagerTest, public ::testing::WithParamInterface<Change> {};

TEST_P(StoreManagerDeduct, StoresTheClampedDifference) {
    SetStoredTotal(GetParam().start);
    StoreManager::DeductCoins(GetParam().amount);
    EXPECT_EQ(StoredSettings::GetInt("totalCoins", -1), GetParam().expected);
    EXPECT_EQ(StoreManager::GetCoins(), GetParam().expected);
}

// Deducting a negative amount adds: 5 - INT_MIN lies above INT_MAX and stops there. INT_MIN cannot
// be negated as an int, so deducting by adding -amount would fail on this row.
INSTANTIATE_TEST_SUITE_P(Cases, StoreManagerDeduct,
                         ::testing::Values(Change{"Plain", 500, 200, 300},
                                           Change{"ToZero", 200, 200, 0},
                                           Change{"PastZero", 10, 11, 0},
                                           Change{"TopFromZero", 0, INT_MAX, 0},
                                           Change{"MostNegative", 5, INT_MIN, INT_MAX},
                                           Change{"NegativeAtTheTop", INT_MAX, -1, INT_MAX}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreManagerTest, AddingZeroStillWritesAndRaisesTheEvent) {
    int raised = 0;
    Subscribe([&] { ++raised; });
    StoreManager::AddCoins(0);
    EXPECT_TRUE(StoredSettings::HasKey("totalCoins"));
    EXPECT_EQ(raised, 1);
}

TEST_F(StoreManagerTest, SubscribersSeeTheNewTotalAndRunOncePerSubscription) {
    SetStoredTotal(40);
    std::vector<int> seen;
    // Reading the total inside the handler proves that it is updated before the event is raised:
    // 40 + 10 gives 50 twice, then 50 - 5 gives 45 twice.
    auto record = [&] { seen.push_back(StoreManager::GetCoins()); };
    Subscribe(record);
    Subscribe(record);
    StoreManager::AddCoins(10);
    StoreManager::DeductCoins(5);
    EXPECT_EQ(seen, (std::vector<int>{50, 50, 45, 45}));
}

TEST_F(StoreManagerTest, RemovedSubscriberIsNotCalledAndOthersStay) {
    int a = 0, b = 0;
    auto ha = Subscribe([&] { ++a; });
    Subscribe([&] { ++b; });
    StoreManager::coinsUpdatedEvent.Remove(ha);
    StoreManager::AddCoins(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(StoreManagerTest, ASubscriberMayRemoveItselfWhileTheEventRuns) {
    int self = 0, other = 0;
    // The handle is known only once Subscribe returns, so the lambda captures the variable by
    // reference and reads it when the event runs.
    CoinsUpdatedEvent::Handle h = 0;
    h = Subscribe([&] {
        ++self;
        StoreManager::coinsUpdatedEvent.Remove(h);
    });
    Subscribe([&] { ++other; });
    StoreManager::AddCoins(1);
    StoreManager::AddCoins(1);
    EXPECT_EQ(self, 1);
    // Two calls mean the first raise still reached this subscriber although the one before it
    // removed itself midway.
    EXPECT_EQ(other, 2);
}

TEST_F(StoreManagerTest, OnlyAddCoinsLogs) {
    LogCapture log;
    StoreManager::AddCoins(25);
    StoreManager::DeductCoins(5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "-->> AddCoins 25");
}

}  // namespace
