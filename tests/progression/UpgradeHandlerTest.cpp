// The fish page: availability, buying, video unlocks, the rising video-for-coins reward.
#include <string>
#include <utility>

#include "ProgressionFixture.h"
#include "platform/core/Engine.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Toast.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"
#include "progression/UpgradeHandler.h"

using namespace game;

namespace progression_test {
namespace {

using sluice::SceneObject;

// Builds a small fish page in the test engine. Stored values and ad settings that a test needs are
// set before Open, since opening is when the page reads them and fills its cells.
class FishPageTest : public ProgressionTest {
  protected:
    // A page of ten cells; cells listed in videoCells carry a "VideoBtn". Built inactive.
    UpgradeHandler* MakePage(std::vector<int> videoCells = {}) {
        root = engine.CreateObject("page");
        // Switched off before the component is added, so the page's activation waits for Open,
        // when its cells, texts and buttons are all wired.
        root->Activate(false);
        page = root->Add<UpgradeHandler>();
        SceneObject* grid = engine.CreateObject("grid", root);
        for (int i = 0; i < UpgradeHandler::kFishCount; ++i) {
            SceneObject* cell = engine.CreateObject("cell " + std::to_string(i), grid);
            engine.CreateObject("FishPrice", cell)->Add<sluice::Text>();
            engine.CreateObject("Fish", cell)->Add<sluice::Image>()->sprite.name =
                "fish_" + std::to_string(i);
            for (int v : videoCells)
                if (v == i) engine.CreateObject("VideoBtn", cell);
            // Cells go in by fish number: the same index picks the cell, its price and its stored
            // unlock flag.
            page->upgrades.emplace_back(cell);
        }
        page->lockFish = {"lock"};
        page->selectBtn = engine.CreateObject("select", root);
        page->fishBuyPriceTxt = engine.CreateObject("price", root)->Add<sluice::Text>();
        // Not handed to the page here; tests pass it to WatchToAddCoins, which locks it after the
        // last reward.
        videoButton = engine.CreateObject("video", root)->Add<sluice::Button>();
        return page;
    }
    // The extra frame lets work that waits for the first update finish before a test looks at the
    // cells.
    void Open() {
        root->Activate(true);
        engine.Tick(kFrame);
    }
    SceneObject* CellOf(int i) { return page->upgrades[static_cast<std::size_t>(i)].Get(); }
    std::string PriceText(int i) {
        return CellOf(i)->transform().Find("FishPrice")->sceneObject().Get<sluice::Text>()->text;
    }
    std::string Picture(int i) {
        return CellOf(i)->transform().Find("Fish")->sceneObject().Get<sluice::Image>()->sprite.name;
    }
    // The number is the highest fish index that can be bought, not a count: with 1, fish 1 can be
    // selected and fish 3 cannot.
    static void SetAvailable(int n) {
        sluice::StoredSettings::SetInt(SaveKeys::fishesAvailable.name, n);
    }
    // Reads the settings instead of the page, so a test sees just what was written back.
    static std::vector<bool> StoredUnlocks() {
        return PrefsCodec::GetBoolArray(SaveKeys::charactersBought.name, false, 0);
    }

    SceneObject* root = nullptr;
    UpgradeHandler* page = nullptr;
    sluice::Button* videoButton = nullptr;
};

TEST_F(FishPageTest, AFreshInstallOffersOnlyTheFirstFishAndLocksTheRestUnlessTheyHaveAVideo) {
    EXPECT_EQ(UpgradeHandler::totalUpgrades, 9) << "before any fish page";
    MakePage({4, 8});
    Open();
    EXPECT_EQ(UpgradeHandler::totalUpgrades, 10);
    EXPECT_EQ(PriceText(0), "WORN") << "the worn fish is marked";
    EXPECT_EQ(Picture(0), "fish_0");
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE("fish " + std::to_string(i));
        EXPECT_EQ(PriceText(i),
                  std::to_string(UpgradeHandler::prices[static_cast<std::size_t>(i)]));
        EXPECT_EQ(Picture(i), i == 4 || i == 8 ? "fish_" + std::to_string(i) : "lock");
    }
    EXPECT_TRUE(page->selectBtn->activeOwn()) << "fish 0 is owned";
    EXPECT_TRUE(screens.paused) << "the page holds play";
    const std::vector<bool> stored = StoredUnlocks();
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_TRUE(stored[0]);
    root->Activate(false);
    EXPECT_FALSE(screens.paused);
}

// Bought is worn at once, and the page stays open on it (it used to close and jump into the
// level half a second later).
TEST_F(FishPageTest, BuyingWithExactlyThePriceLeavesNothingAndWearsTheFish) {
    SetAvailable(2);
    StoreManager::AddCoins(2500);
    MakePage();
    Open();
    page->SelectFish(CellOf(2));
    EXPECT_EQ(UpgradeHandler::selectUpgrade, 2);
    EXPECT_EQ(page->fishBuyPriceTxt->text, "2500");
    EXPECT_FALSE(page->selectBtn->activeOwn()) << "not owned yet";
    page->BuyChar();
    EXPECT_EQ(Coins(), 0);
    Run(0.6);
    EXPECT_TRUE(StoredUnlocks()[2]);
    EXPECT_EQ(UpgradeHandler::WornFish(), 2);
    EXPECT_EQ(PriceText(2), "WORN");
    EXPECT_EQ(PriceText(0), "Select");
    EXPECT_GE(screens.cannonSetups, 1) << "the running level's cannon wears it";
    EXPECT_EQ(screens.fishClosed, 0) << "the page stays open";
    EXPECT_TRUE(page->selectBtn->activeOwn());
}

// A kill right after any commit of a purchase leaves the price and the fish together: the
// next start has 11500 coins and no fish, or 9500 and the fish, never the price without it.
TEST_F(FishPageTest, AKillAfterAnyCommitOfAPurchaseKeepsThePriceAndTheFishTogether) {
    CommitRecorder& recorder = RecordCommits();
    SetAvailable(1);
    StoreManager::AddCoins(11500);
    MakePage();
    Open();
    page->SelectFish(CellOf(1));
    const std::size_t beforeTap = recorder.saves.size();
    page->BuyChar();
    sluice::StoredSettings::EndFrame();  // the tap's frame ends with its commit
    ASSERT_EQ(recorder.saves.size(), beforeTap + 1);
    Run(1);
    const std::vector<sluice::MemorySettingsStore> saves = recorder.saves;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE("killed after commit " + std::to_string(i));
        RestartFrom(saves[i]);
        const bool owned = UpgradeHandler::LoadUnlocks()[1];
        EXPECT_EQ(Coins(), owned ? 9500 : 11500);
        EXPECT_EQ(owned, i >= beforeTap);
    }
}

TEST_F(FishPageTest, ShortOfCoinsTheFishStaysLockedAndTheCoinsStay) {
    SetAvailable(1);
    StoreManager::AddCoins(1999);
    MakePage();
    Open();
    page->SelectFish(CellOf(1));
    page->BuyChar();
    Run(0.6);
    EXPECT_EQ(Coins(), 1999);
    EXPECT_FALSE(StoredUnlocks()[1]);
    EXPECT_EQ(screens.fishClosed, 0);
}

TEST_F(FishPageTest, ATapBeyondTheAvailableFishChangesNothing) {
    SetAvailable(1);
    StoreManager::AddCoins(5000);
    MakePage();
    Open();
    page->SelectFish(CellOf(1));
    page->SelectFish(CellOf(3));
    EXPECT_EQ(UpgradeHandler::selectUpgrade, 1);
    EXPECT_EQ(page->fishBuyPriceTxt->text, "2000");
    EXPECT_EQ(ads.videos, 0);
}

TEST_F(FishPageTest, SelectingAnOwnedFishWearsItAndCloses) {
    SetAvailable(1);
    PrefsCodec::SetBoolArray(SaveKeys::charactersBought.name,
                             {true, true, false, false, false, false, false, false, false, false});
    sluice::StoredSettings::SetInt(SaveKeys::wornFish.name, 1);
    MakePage();
    Open();
    EXPECT_EQ(UpgradeHandler::selectUpgrade, 1) << "the page opens on the worn fish";
    EXPECT_EQ(PriceText(1), "WORN");
    page->SelectFish(CellOf(0));
    page->BuyChar();
    EXPECT_EQ(screens.fishClosed, 1);
    EXPECT_EQ(screens.cannonSetups, 1);
    EXPECT_EQ(UpgradeHandler::WornFish(), 0);
}

// A fish the progress has not made available says why a tap on it does nothing, counting the
// levels its bars still need (3 for the bar under way, then 4 a fish).
TEST_F(FishPageTest, ATapOnAFishNotYetAvailableSaysHowManyLevelsAreLeft) {
    SetAvailable(1);
    StoreManager::AddCoins(20000);
    MakePage();
    Open();
    for (const auto& [fish, says] :
         {std::pair{2, "Finish 3 more levels"}, std::pair{3, "Finish 7 more levels"}}) {
        page->SelectFish(CellOf(fish));
        const sluice::Toast* toast = sluice::FindFirst<sluice::Toast>(true);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->message(), says);
        EXPECT_EQ(UpgradeHandler::selectUpgrade, 0);
    }
    screens.levelsToNextFish = 1;
    page->SelectFish(CellOf(2));
    EXPECT_EQ(sluice::FindFirst<sluice::Toast>(true)->message(), "Finish 1 more level");
}

// The worn fish is stored: a level restart or a game restart builds a new page and a new
// cannon, and both still have it. A worn fish that is not owned (a damaged store) is fish 0.
TEST_F(FishPageTest, TheWornFishSurvivesANewPageAndARestart) {
    CommitRecorder& recorder = RecordCommits();
    SetAvailable(3);
    StoreManager::AddCoins(4000);
    MakePage();
    Open();
    page->SelectFish(CellOf(3));
    page->BuyChar();
    Run(0.1);
    ASSERT_EQ(UpgradeHandler::WornFish(), 3);
    ASSERT_FALSE(recorder.saves.empty());
    RestartFrom(recorder.saves.back());
    UpgradeHandler::ResetStatics();
    MakePage();
    Open();
    EXPECT_EQ(UpgradeHandler::WornFish(), 3);
    EXPECT_EQ(UpgradeHandler::selectUpgrade, 3);
    EXPECT_EQ(PriceText(3), "WORN");
    sluice::StoredSettings::SetInt(SaveKeys::wornFish.name, 5);
    EXPECT_EQ(UpgradeHandler::WornFish(), 0);
}

TEST_F(FishPageTest, AVideoCellUnlocksItsFishOnlyAfterAWatchedVideo) {
    MakePage({4});
    Open();
    ads.watched = false;
    page->SelectFish(CellOf(4));
    Run(0.1);
    EXPECT_FALSE(StoredUnlocks()[4]) << "a skipped video unlocks nothing";
    ads.watched = true;
    page->SelectFish(CellOf(4));
    Run(0.1);
    EXPECT_TRUE(StoredUnlocks()[4]);
    EXPECT_EQ(ads.videos, 2);
    EXPECT_FALSE(CellOf(4)->transform().Find("VideoBtn")->sceneObject().activeOwn());
    EXPECT_EQ(PriceText(4), "WORN") << "unlocked by the video and worn";
    page->SelectFish(CellOf(4));
    EXPECT_EQ(ads.videos, 2) << "an unlocked video fish is only selected";
}

TEST_F(FishPageTest, WithoutAnAdManagerTheVideoButtonsDoNothing) {
    ads.present = false;
    MakePage({4});
    Open();
    page->SelectFish(CellOf(4));
    page->WatchToAddCoins(videoButton);
    // Longer than the 1.5 s payment delay, so a payment started by mistake would have arrived.
    Run(2);
    EXPECT_EQ(ads.videos, 0);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(FishPageTest, VideoCoinsRiseFromOneToThreeThousandThenTheButtonLocks) {
    MakePage();
    Open();
    const int want[] = {1000, 2000, 3000};
    int total = 0;
    for (int paid : want) {
        ASSERT_TRUE(videoButton->interactable);
        page->WatchToAddCoins(videoButton);
        total += paid;
        EXPECT_EQ(Coins(), total) << "paid in the frame of the reward";
        Run(1.6);
        EXPECT_EQ(Coins(), total) << "and only then";
    }
    EXPECT_FALSE(videoButton->interactable) << "the third video locks the button";

    // A new page instance starts at 1000 again.
    root->Activate(false);
    MakePage();
    Open();
    page->WatchToAddCoins(videoButton);
    Run(1.6);
    EXPECT_EQ(Coins(), total + 1000);
}

// A video watched to the end pays even when the page closes at once, or is gone before the
// video ends; the coins are saved in the reward's own frame.
TEST_F(FishPageTest, VideoCoinsArePaidThoughThePageClosesRightAfter) {
    MakePage();
    Open();
    page->WatchToAddCoins(videoButton);
    Run(0.5);
    root->Activate(false);
    Run(2);
    EXPECT_EQ(Coins(), 1000);

    ads.hold = true;
    root->Activate(true);
    engine.Tick(kFrame);
    page->WatchToAddCoins(videoButton);
    sluice::Destroy(root);
    Run(0.1);
    ASSERT_EQ(ads.pending.size(), 1u);
    ads.pending[0](true);
    EXPECT_EQ(Coins(), 3000) << "the second video's 2000, with no page left to show them";
}

// Stored unlock arrays that are too short or damaged are extended with locked fish.
struct StoredArrayCase {
    const char* name;
    std::string text;  // stored under "vehicleBought"; empty: a packed array of `entries`
    // Also the expected result: flags listed here must survive, and fish past the end must be
    // locked. It is empty for damaged text, where nothing can be recovered.
    std::vector<bool> entries;
};

class StoredUnlockArray : public ProgressionTest,
                          public ::testing::WithParamInterface<StoredArrayCase> {};

// LoadUnlocks repairs what it reads and also stores the repaired array, so both the returned and
// the stored copy are compared.
TEST_P(StoredUnlockArray, IsExtendedToTenWithTheFirstFishOwned) {
    const StoredArrayCase& c = GetParam();
    if (c.text.empty())
        PrefsCodec::SetBoolArray(SaveKeys::charactersBought.name, c.entries);
    else
        sluice::StoredSettings::SetString(SaveKeys::charactersBought.name, c.text);
    const std::vector<bool> a = UpgradeHandler::LoadUnlocks();
    ASSERT_EQ(a.size(), 10u);
    EXPECT_TRUE(a[0]);
    // For the four-entry case, fish 1 and 3 stay owned, fish 2 stays locked and fish 4 to 9 are
    // added as locked. Fish 0 is stored as locked there but must come back owned, so the loop
    // starts at 1.
    for (std::size_t i = 1; i < a.size(); ++i)
        EXPECT_EQ(a[i], i < c.entries.size() && c.entries[i]) << "fish " << i;
    EXPECT_EQ(PrefsCodec::GetBoolArray(SaveKeys::charactersBought.name, false, 0), a)
        << "written back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredUnlockArray,
    ::testing::Values(StoredArrayCase{"ShorterArray", "", {false, true, false, true}},
                      StoredArrayCase{"EmptyArray", "", {}},
                      StoredArrayCase{"DamagedText", "AQ==", {}},
                      StoredArrayCase{"NotBase64", "%%%", {}}),
    [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace progression_test
