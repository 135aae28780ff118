// A run played while the saved progress could not be opened meets the save once it opens:
// what the run earned is added, progress keeps its furthest point, nothing the player owned
// is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"
#include "progression/SaveMerge.h"
#include "progression/UpgradeHandler.h"

using namespace game;

namespace progression_test {
namespace {

using Value = sluice::MemorySettingsStore::Value;

// The key chooses the rule by which a saved and a played value are joined, so the table pairs keys
// with values that tell the rules apart.
TEST(SaveMerge, TheRunAddsWhatItEarnedAndKeepsTheFurthestProgress) {
    struct Case {
        const char* key;
        Value stored, played, merged;
    };
    // Coins and sessions add up, as in 10694 + 150 = 10844, and a coin sum past the int range
    // stops at 2147483647. Progress takes the larger side, a setting such as musicIsOn takes the
    // run's value, and a saved text where a number belongs gives way to the run's 150.
    const Case cases[] = {
        {"totalCoins", 10694, 150, 10844},
        {"totalCoins", 2147483000, 5000, 2147483647},
        {"SessionCount", 41, 1, 42},
        {"challangesDone", 4, 2, 4},
        {"challangesDone", 4, 6, 6},
        {"_bestScore", 97, 60, 97},
        {"_fishesAvail", 3, 1, 3},
        {"DayKey", 5, 1, 5},
        {"levelStars_7", 3, 2, 3},
        {"levelStars_7", 1, 3, 3},
        {"musicIsOn", 1, 0, 0},
        {"IsGotWelcomeGift", std::string("true"), std::string("true"), std::string("true")},
        {"totalCoins", std::string("odd"), 150, 150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergePlayedIntoSave(c.key, &c.stored, c.played), c.merged) << c.key;
    }
    const Value played = 7;
    // A null saved value means the key was not in the save, and the played value is taken as it
    // is.
    EXPECT_EQ(MergePlayedIntoSave("totalCoins", nullptr, played), played) << "nothing saved";
}

class SaveMergeFish : public ProgressionTest {};

TEST_F(SaveMergeFish, AFishOwnedInTheSaveOrInTheRunIsOwned) {
    // The save owns fish 0, 2 and 9, the run 0 and 1. The run's list has only three entries, so
    // the missing ones must count as not owned and must not cut off fish 9.
    PrefsCodec::SetBoolArray("a",
                             {true, false, true, false, false, false, false, false, false, true});
    PrefsCodec::SetBoolArray("b", {true, true, false});
    const Value stored = sluice::StoredSettings::GetString("a", "");
    const Value played = sluice::StoredSettings::GetString("b", "");
    const Value merged = MergePlayedIntoSave(SaveKeys::charactersBought.name, &stored, played);
    // Written back to the store because LoadUnlocks reads from there, which also proves that the
    // merged text can still be decoded.
    sluice::StoredSettings::SetString(SaveKeys::charactersBought.name,
                                      std::get<std::string>(merged));
    const std::vector<bool> owned = UpgradeHandler::LoadUnlocks();
    const std::vector<bool> want = {true,  true,  true,  false, false,
                                    false, false, false, false, true};
    EXPECT_EQ(owned, want);
}

}  // namespace
}  // namespace progression_test
