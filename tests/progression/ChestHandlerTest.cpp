// The chest page: three openings with prizes credited at the tap, key clearing, refills.
#include <algorithm>
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "platform/settings/StoredSettings.h"
#include "progression/ChestHandler.h"
#include "progression/SaveKeys.h"

using namespace game;

namespace progression_test {
namespace {

using sluice::SceneObject;

// Builds a page with six chests and three key icons by hand and activates it at the end of the
// constructor, so a test body starts with the page just opened and three keys in the store. Game
// time moves only through Run or Tick.
class ChestPageTest : public ProgressionTest {
  protected:
    ChestPageTest() {
        sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, 3);
        root = engine.CreateObject("chests");
        // Kept inactive while the page's children and references are put in place. The handler is
        // added to an inactive object and first becomes active at the end, when its grid, keys,
        // buttons and text are all set.
        root->Activate(false);
        page = root->Add<ChestHandler>();
        SceneObject* grid = engine.CreateObject("grid", root);
        page->chestGrid = grid;
        for (int i = 0; i < 6; ++i) {
            SceneObject* chest = engine.CreateObject("chest " + std::to_string(i), grid);
            chest->Add<sluice::Button>();
            engine.CreateObject("coin icon", chest);
            engine.CreateObject("Coin Box", chest);
            engine.CreateObject("Chest selection", chest);
            SceneObject* gift = engine.CreateObject("gift", chest);
            gift->Add<sluice::AnimationController>();
            engine.CreateObject("opening", gift)->Add<sluice::AnimationController>();
            engine.CreateObject("prizeTxt", chest)->Add<sluice::Text>();
        }
        for (int i = 0; i < 3; ++i) page->keys.emplace_back(engine.CreateObject("key", root));
        page->backBtn = engine.CreateObject("back", root);
        page->watchVideoForKeys = engine.CreateObject("more", root);
        page->toHide = engine.CreateObject("hint", root);
        page->rewardTxt = engine.CreateObject("reward", root)->Add<sluice::Text>();
        root->Activate(true);
    }
    // Relies on the grid holding nothing but the chests, created in index order, so child i is
    // "chest i".
    SceneObject* Chest(int i) { return &page->chestGrid->transform().GetChild(i).sceneObject(); }
    bool Tappable(int i) { return Chest(i)->Get<sluice::Button>()->interactable; }
    // Opens three chests a second apart after the buttons unlock; the coins paid.
    int OpenThree() {
        // 1.05 s is 63 frames of 1/60 s, just past the first second in which taps are refused.
        Run(1.05);
        const int before = Coins();
        for (int i = 0; i < 3; ++i) {
            page->OpenChest(Chest(i));
            Run(1);
        }
        // With the second already run inside the loop, the last opening gets 3.1 s to play out
        // before the coins are read.
        Run(2.1);
        return Coins() - before;
    }

    SceneObject* root = nullptr;
    ChestHandler* page = nullptr;
};

TEST_F(ChestPageTest, ChestsCannotBeTappedInTheFirstSecond) {
    Run(0.9);
    EXPECT_FALSE(Tappable(0));
    // Calls the page directly, past the disabled button, so the page itself must refuse the early
    // opening. The 0.2 s below then brings the total to 66 frames, or 1.1 s.
    page->OpenChest(Chest(0));
    EXPECT_EQ(page->chestsOpen, 0);
    Run(0.2);
    EXPECT_TRUE(Tappable(0));
}

// The keys are spent and the prize credited in the tap's own frame (one commit holds both);
// the flight and the prize text then show what is saved.
TEST_F(ChestPageTest, ThePrizeIsCreditedAndTheKeysClearedInTheFrameOfTheTap) {
    Run(1.05);
    page->OpenChest(Chest(2));
    // The default of 9 would show up if the key were absent, so this passes only when a 0 was
    // really stored. No frame has run since the tap.
    EXPECT_EQ(sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name, 9), 0);
    EXPECT_GE(page->lastPrize, 100);
    EXPECT_EQ(Coins(), page->lastPrize);
    EXPECT_FALSE(page->toHide->activeOwn());
    Run(0.05);
    EXPECT_FALSE(Tappable(2)) << "an opened chest cannot be opened again";
    EXPECT_EQ(page->keys[0]->transform().localScale().x, 0) << "a key icon is used up";
    EXPECT_EQ(page->rewardTxt->text, std::to_string(page->lastPrize));
    // Long enough for the coin flight to end. A second credit on its arrival would raise the
    // balance above the prize.
    Run(2.5);
    EXPECT_EQ(Coins(), page->lastPrize) << "paid once";
}

// A kill right after any commit of the chest page: the next start either still holds the
// three keys and not a coin more, or has spent them with every prize opened so far paid.
TEST_F(ChestPageTest, AKillAfterAnyCommitNeitherLosesAPrizeNorKeepsTheKeys) {
    CommitRecorder& recorder = RecordCommits();
    // The recorder has replaced the store that the constructor filled and starts empty, so the
    // three keys must be stored again.
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, 3);
    // A starting balance of 500 marks the untouched state. A prize is at least 100, so any paid
    // opening moves the total away from it.
    StoreManager::AddCoins(500);
    Run(1.05);
    // Holds the balances a restart may find. With prizes of 100, 250 and 490 it would become 500,
    // 600, 850, 1340.
    std::vector<int> paidSoFar = {500};
    for (int i = 0; i < 3; ++i) {
        page->OpenChest(Chest(i));
        // One frame is enough: the frame-end hook commits after it, so the newest save must
        // already hold this prize.
        engine.Tick(kFrame);
        paidSoFar.push_back(paidSoFar.back() + page->lastPrize);
        EXPECT_EQ(recorder.saves.back().GetInt(SaveKeys::totalCoins.name, 0), paidSoFar.back())
            << "opening " << i << " is saved in its frame";
        Run(1);
    }
    Run(3);
    // Copied before the loop because RestartFrom installs another store in the recorder's place,
    // after which the reference must not be used.
    const std::vector<sluice::MemorySettingsStore> saves = recorder.saves;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE("killed after commit " + std::to_string(i));
        RestartFrom(saves[i]);
        const int keys = sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name, 0);
        const int coins = Coins();
        // Compares two conditions, so it fails both ways: keys still there with a prize paid, or
        // keys spent with no prize.
        EXPECT_EQ(keys == 3, coins == 500) << coins << " coins with " << keys << " keys";
        EXPECT_TRUE(keys == 3 || keys == 0);
        EXPECT_NE(std::find(paidSoFar.begin(), paidSoFar.end(), coins), paidSoFar.end()) << coins;
    }
    // The loop ends on the last save, which must hold the sum of all three prizes.
    EXPECT_EQ(Coins(), paidSoFar.back());
}

TEST_F(ChestPageTest, ThreeOpeningsPayMultiplesOfTenFromOneHundredTo490) {
    // Twenty sets of three give 60 prizes, so the range and the step of ten are checked on more
    // than a few draws.
    for (int visit = 0; visit < 20; ++visit) {
        SCOPED_TRACE("set " + std::to_string(visit));
        Run(1.05);
        for (int i = 0; i < 3; ++i) {
            const int before = Coins();
            page->OpenChest(Chest(i));
            Run(2.05);
            const int prize = Coins() - before;
            EXPECT_EQ(prize % 10, 0);
            EXPECT_GE(prize, 100);
            EXPECT_LE(prize, 490);
        }
        EXPECT_FALSE(Tappable(3)) << "three openings a set";
        // Closes the chests for another set on the same page. The 1.05 s at the top of the loop
        // then waits out the lock again.
        page->InitChests();
    }
}

TEST_F(ChestPageTest, AtMostThreeRefillsAVisit) {
    // The offset stands for the button's place in the scene, left of centre, so the test can see
    // when the page moves it.
    auto* collect = page->backBtn->Add<sluice::UiRect>();
    collect->anchorOffset = {-220, 260};
    for (int refill = 0; refill < 3; ++refill) {
        OpenThree();
        ASSERT_TRUE(page->watchVideoForKeys->activeOwn()) << "refill " << refill;
        EXPECT_TRUE(page->backBtn->activeOwn());
        // The fake ads answer inside this call, so the chests are already closed again on the next
        // line, without running a frame.
        page->WatchVideoToGetKeys();
        EXPECT_FALSE(page->backBtn->activeOwn()) << "all chests closed again";
    }
    EXPECT_FLOAT_EQ(collect->anchorOffset.x, -220) << "beside the refill";
    // The fourth set follows three refills, so no further video is offered and only the way out
    // remains.
    OpenThree();
    EXPECT_FALSE(page->watchVideoForKeys->activeOwn());
    EXPECT_TRUE(page->backBtn->activeOwn());
    EXPECT_FLOAT_EQ(collect->anchorOffset.x, 0) << "alone, COLLECT sits in the middle";
    page->ShowLC();
    EXPECT_EQ(screens.backFromChest, 1);
}

TEST_F(ChestPageTest, ASkippedRefillVideoLeavesThePageFinished) {
    OpenThree();
    // The fake now reports the video as not watched. The three chests must stay open and the view
    // count at 0, so a skipped video does not use up a refill.
    ads.watched = false;
    page->WatchVideoToGetKeys();
    EXPECT_EQ(page->chestsOpen, 3);
    EXPECT_TRUE(page->backBtn->activeOwn());
    EXPECT_EQ(page->totalVideoViews, 0);
}

}  // namespace
}  // namespace progression_test
