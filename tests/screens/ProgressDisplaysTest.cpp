// The in-game keys and stars, the boss-level and fish progress of the level-complete page, and
// the fish selection page.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "platform/render/ProceduralArt.h"
#include "platform/render/Renderers.h"
#include "screens/LevelScreensLink.h"

using namespace game;

namespace screens_test {
namespace {

// Builds the in-game display objects by hand and checks what the level screens do with them over
// game time. The constructor stores a scene hook, and loading a level runs it, so the ui lists
// that Key, Star and LitDots read are filled only after LoadLevel. A typical test then calls one
// ui method or starts one routine, runs the clock and reads the objects back. State in
// GameManager::play, UIHandlerBase and the stored settings is shared with the code under test. A
// test therefore sets what it depends on before it starts the routine.
class Displays : public ScreensTest {
  protected:
    Displays() {
        // The lambda captures only this, so canvas and ui are read when the hook runs, not when
        // the fixture is constructed.
        extraLevelData = [this](Scene& s) {
            for (int i = 0; i < 3; ++i) {
                SceneObject* key = Child(canvas, "key " + std::to_string(i), false);
                // The icons stand 100 apart, so key 2 is at x offset 200 and a flight to the wrong
                // icon misses its target clearly.
                key->Get<sluice::UiRect>()->anchorOffset = {100.0f * static_cast<float>(i), 900};
                ui->display.keys.emplace_back(key);
            }
            ui->display.keyRef = Child(canvas, "flying key", false);
            // The origin sits one level down, under "hud". A copy made beside the origin would not
            // change the canvas's own child count, which is how the key test tells the root from
            // the parent.
            ui->display.keyOrgPoint =
                Child(Child(canvas, "hud", true), "key origin", true)->Get<sluice::UiRect>();
            for (int i = 0; i < 3; ++i) {
                SceneObject* star = Child(canvas, "star " + std::to_string(i), false);
                star->Get<sluice::UiRect>()->anchorOffset = {100.0f * static_cast<float>(i), 700};
                // The list holds the Image components and not their objects, which is why Star()
                // goes back through sceneObject().
                ui->display.stars.emplace_back(star->Add<sluice::Image>());
                star->Add<sluice::SoundPlayer>()->clip = {"star", 0.2f};
                // The burst has to stay the star's first child, because the ShowStar test reaches
                // it as children()[0].
                s.CreateObject("burst", star)->Add<sluice::ParticleEffect>();
            }
            // Set 1 starts off and set 2 on, the reverse of what the boss test expects, so both
            // switches have to happen for it to pass.
            ui->display.bossSet1 = Child(canvas, "boss set 1", false);
            ui->display.bossSet2 = Child(canvas, "boss set 2", true);
            for (int i = 0; i < 5; ++i) {
                // The dot itself stays on; only its "Green" child shows whether it is lit.
                SceneObject* dot =
                    Child(ui->display.bossSet1.Get(), "dot " + std::to_string(i), true);
                Child(dot, "Green", false)->Add<sluice::Image>();  // off, as the scene has it
                ui->display.bossProgressDots.emplace_back(dot->Get<sluice::UiRect>());
            }
            ui->display.bossEffectImg = Child(canvas, "boss glow", true)->Add<sluice::Image>();
            ui->display.progressEndImg = Child(canvas, "end icon", true)->Add<sluice::Image>();
            ui->display.bossImg = {"boss"};
            ui->display.bonusImg = {"bonus"};
            ui->display.bossProgressStartCount = Child(canvas, "start", true)->Add<sluice::Text>();
            ui->display.fishProgressTxt = Child(canvas, "fish text", true)->Add<sluice::Text>();
        };
    }

    // A dot is lit when its green disc is drawn: switched on with its image enabled.
    std::vector<bool> LitDots() const {
        std::vector<bool> lit;
        for (const auto& dot : ui->display.bossProgressDots) {
            // Green starts switched off, so the search has to find inactive children too, and a
            // dot without a child of that name would break this helper.
            SceneObject* green = dot->sceneObject()->FindInChildren("Green", true);
            lit.push_back(green->activeOwn() && green->Get<sluice::Image>()->enabled());
        }
        return lit;
    }
    SceneObject* Key(int i) const { return ui->display.keys[static_cast<std::size_t>(i)].Get(); }
    SceneObject* Star(int i) const {
        return ui->display.stars[static_cast<std::size_t>(i)]->sceneObject();
    }
};

// --- keys ---

struct StoredKeysCase {
    // May exceed the number of icons: a stored count of 5 is expected to light the three that
    // exist and reach for no fourth.
    int stored;
    std::vector<bool> lit;
};

class StoredKeys : public Displays, public ::testing::WithParamInterface<StoredKeysCase> {};

TEST_P(StoredKeys, LightTheStoredCountOfIconsThatExist) {
    const StoredKeysCase c = GetParam();
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, c.stored);
    LoadLevel(1);  // the session shows the stored keys as the level starts
    std::vector<bool> lit;
    for (int i = 0; i < 3; ++i) lit.push_back(Key(i)->activeOwn());
    EXPECT_EQ(lit, c.lit);
}

INSTANTIATE_TEST_SUITE_P(Counts, StoredKeys,
                         ::testing::Values(StoredKeysCase{0, {false, false, false}},
                                           StoredKeysCase{2, {true, true, false}},
                                           StoredKeysCase{5, {true, true, true}}),
                         [](const auto& p) { return "Stored" + std::to_string(p.param.stored); });

TEST_F(Displays, CollectedKeyFliesOverTheTargetAndLightsItsIconAfterTwoAndAHalfSeconds) {
    LoadLevel(1);
    // Taken before the call, so that exactly one added child, and later its removal, can be told
    // from the objects the hook made.
    const std::size_t before = canvas->children().size();
    ui->CollectAKey(2);
    const double t0 = sluice::GameClock::time();
    ASSERT_EQ(canvas->children().size(), before + 1)
        << "the copy sits under the root of the key origin";
    // A new child is appended at the end, so back() is the flying copy just created.
    auto* copy = canvas->children().back()->Get<sluice::UiRect>();
    EXPECT_TRUE(copy->sceneObject()->activeOwn());
    EXPECT_FLOAT_EQ(copy->anchorLow.x, 0.5f) << "no target: the middle of the view";
    EXPECT_EQ(copy->anchorLow, copy->anchorHigh);
    EXPECT_EQ(sound->SOURCE4->clip.name, "fx3");
    // 2.48 and 2.52 enclose the 2.5 second mark by 0.02 on each side. Both are measured from t0,
    // so the two runs don't add up their rounding to whole frames.
    RunUntil(t0, 2.48);
    EXPECT_FALSE(Key(2)->activeOwn());
    // The icon is still switched off here, yet its rectangle already gives the place where the
    // copy has to be.
    const Vec2 target = Key(2)->Get<sluice::UiRect>()->CanvasRect().Center();
    EXPECT_NEAR(copy->CanvasRect().Center().x, target.x, 1);
    EXPECT_NEAR(copy->CanvasRect().Center().y, target.y, 1);
    RunUntil(t0, 2.52);
    EXPECT_TRUE(Key(2)->activeOwn());
    EXPECT_EQ(canvas->children().size(), before);
}

// --- stars ---

TEST_F(Displays, ShownStarPunchesSettlesAtItsSizeAndSoundsUnlessMuted) {
    // Each round loads the level again, which gives it hidden stars and fresh sound players. The
    // muted round needs that, as it expects a play serial of zero.
    for (bool muted : {false, true}) {
        LoadLevel(1);
        SoundManager::muted = muted;
        ui->display.stars[1]->fillLevel = 0.2f;  // as the target left it
        ui->ShowStar(1);
        SceneObject* star = Star(1);
        EXPECT_TRUE(star->activeOwn());
        EXPECT_FLOAT_EQ(ui->display.stars[1]->fillLevel, 1)
            << "a shown star is whole (the pipe's stars)";
        EXPECT_TRUE(star->children()[0]->Get<sluice::ParticleEffect>()->isPlaying());
        float peak = 0;
        // Runs frame by frame because the peak is passed on the way: a single look after 36 frames
        // would see only the settled size of 1.
        for (int f = 0; f < 36; ++f) {
            Frames(1);
            peak = std::max(peak, star->transform().localScale().x);
        }
        EXPECT_GT(peak, 1.5f) << "punches out";
        EXPECT_NEAR(star->transform().localScale().x, 1, 1e-4);
        EXPECT_EQ(star->Get<sluice::SoundPlayer>()->playSerial() > 0, !muted);
        EXPECT_FALSE(Star(0)->activeOwn());
        // The flag is static and would otherwise silence later tests in the same process.
        SoundManager::muted = false;
    }
}

// A star fills by its area: at three quarters of a star a quarter of its shape is still empty
// (filled by height, its narrow top spike was all that was left and it looked full).
TEST(StarFill, TheFilledPartHoldsItsShareOfTheStarsArea) {
    sluice::Picture star;
    ASSERT_TRUE(sluice::MakePicture("star", star));
    // Returns the share of the star's summed alpha that lies in rows whose middle is at or under
    // the given height. In a picture 100 rows high, row 99 has its middle 0.5 rows from the
    // bottom, so it counts from a height of 0.005 on, and a height of 0 counts no row.
    auto areaBelow = [&](float height) {
        double below = 0, all = 0;
        for (int y = 0; y < star.height; ++y)
            for (int x = 0; x < star.width; ++x) {
                const double a = star.Alpha(x, y);
                all += a;
                // Row y's middle, measured from the bottom.
                if (star.height - y - 0.5 <= height * star.height) below += a;
            }
        return below / all;
    };
    // Holds the previous height, so the loop also proves that a larger share never gives a lower
    // fill.
    float last = 0;
    for (const float share : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}) {
        const float h = LevelScreensLink::StarFillHeight(share);
        EXPECT_GE(h, last) << share;
        last = h;
        // Rows count whole, so the measured area moves in steps; the tolerance leaves room for
        // that.
        EXPECT_NEAR(areaBelow(h), share, 0.035) << share;
    }
    EXPECT_FLOAT_EQ(LevelScreensLink::StarFillHeight(0), 0);
    EXPECT_FLOAT_EQ(LevelScreensLink::StarFillHeight(1), 1);
    EXPECT_LT(LevelScreensLink::StarFillHeight(0.75f), 0.7f) << "clearly short of the top";
}

TEST_F(Displays, HideStarsClearsTheCountTheIconsAndTheResultStars) {
    LoadLevel(1);
    SceneObject* lcStar = Child(canvas, "lc star", true);
    auto* img = lcStar->Add<sluice::Image>();
    auto* anim = lcStar->Add<sluice::AnimationController>();
    ui->results.starAnimators = {anim};
    for (int i = 0; i < 3; ++i) ui->ShowStar(i);
    // Set directly, so that the zero expected below can come only from HideStars.
    UIHandlerBase::starsCollected = 3;
    ui->HideStars();
    EXPECT_EQ(UIHandlerBase::starsCollected, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Star(i)->activeOwn());
    EXPECT_FALSE(img->enabled());
    EXPECT_FALSE(anim->enabled());
}

TEST_F(Displays, StarPieceFliesToTheMiddleStarAndGoes) {
    LoadLevel(1);
    ui->display.starPieceRef = Child(canvas, "piece", false);
    const std::size_t before = canvas->children().size();
    // The routine's first part runs inside StartRoutine: the piece is already there before a frame
    // has passed.
    ui->StartRoutine(ui->StarFillEffect());
    EXPECT_EQ(canvas->children().size(), before + 1);
    auto* piece = canvas->children().back()->Get<sluice::UiRect>();
    const Vec2 target = Star(1)->Get<sluice::UiRect>()->CanvasRect().Center();
    // Makes sure the piece starts well away from the star; without this, being near it later would
    // prove no movement.
    ASSERT_GT(std::abs(piece->CanvasRect().Center().y - target.y), 100);
    RunFor(0.55);
    EXPECT_NEAR(piece->CanvasRect().Center().x, target.x, 10);
    EXPECT_NEAR(piece->CanvasRect().Center().y, target.y, 10);
    // The piece is within 10 units of the star at 0.55 seconds and has to be gone by 0.65.
    RunFor(0.1);
    EXPECT_EQ(canvas->children().size(), before);
}

// --- boss progress ---

struct BossCase {
    // Levels go in groups of five. Level 24 belongs to the group that starts at 21 and is its
    // fourth, so four dots light and the boss level, 25, is next.
    int level;
    const char* start;
    std::vector<bool> lit;
    bool highlight;
    const char* endIcon;  // "" when left as it was
};

class BossProgress : public Displays, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossProgress, ShowsTheGroupStartTheLitDotsAndTheNextBoss) {
    const BossCase c = GetParam();
    LoadLevel(c.level);
    ASSERT_EQ(LevelSelectionHandler::currentLevel, c.level);
    // A marker value: it must drop to 0 on levels divisible by five, such as 5 and 10, and stay 2
    // on the others.
    GameManager::play.completesForChest = 2;
    ui->StartRoutine(ui->ShowBossLevelProgress());
    // The hook makes the glow active, so finding it off at once shows that the routine clears it
    // before its wait. Levels 4, 9 and 24 switch it on again afterwards.
    EXPECT_FALSE(ui->display.bossEffectImg->sceneObject()->activeOwn());
    RunFor(1.05);
    EXPECT_EQ(ui->display.bossProgressStartCount->text, c.start);
    EXPECT_EQ(LitDots(), c.lit);
    EXPECT_TRUE(ui->display.bossSet1->activeOwn());
    EXPECT_FALSE(ui->display.bossSet2->activeOwn());
    EXPECT_EQ(ui->display.bossEffectImg->sceneObject()->activeOwn(), c.highlight);
    EXPECT_EQ(ui->display.progressEndImg->sprite.name, c.endIcon);
    EXPECT_EQ(GameManager::play.isBossLevel, c.highlight);
    EXPECT_EQ(GameManager::play.completesForChest, c.level % 5 == 0 ? 0 : 2);
}

const std::vector<bool> kOne{true, false, false, false, false};
const std::vector<bool> kFour{true, true, true, true, false};
const std::vector<bool> kAll{true, true, true, true, true};

// Both ends of a group are covered: level 5 lights all its dots under start 1, and level 6 begins
// again with one dot under start 6.
INSTANTIATE_TEST_SUITE_P(
    Levels, BossProgress,
    ::testing::Values(BossCase{1, "1", kOne, false, ""}, BossCase{4, "1", kFour, true, "boss"},
                      BossCase{5, "1", kAll, false, ""}, BossCase{6, "6", kOne, false, ""},
                      BossCase{9, "6", kFour, true, "boss"}, BossCase{10, "6", kAll, false, ""},
                      BossCase{24, "21", kFour, true, "bonus"}),
    [](const auto& p) { return "level" + std::to_string(p.param.level); });

// --- fish progress ---

struct FishCase {
    // Each completion is worth a fifth of the bar. The text starts at the share before this level
    // and ends at the share with it: 2 completions go from 20% to 40%.
    int completes;
    const char* firstText;
    float fillAfter;
    const char* lastText;
    bool grants;
};

class FishBar : public Displays, public ::testing::WithParamInterface<FishCase> {};

TEST_P(FishBar, ClimbsToItsShareAndGrantsAFishWhenFull) {
    const FishCase c = GetParam();
    sluice::StoredSettings::SetInt(SaveKeys::fishesAvailable.name, 2);
    LoadLevel(1);
    GameManager::play.completesCount = c.completes;
    ui->StartRoutine(ui->CalcFishProgress());
    EXPECT_EQ(ui->display.fishProgressTxt->text, c.firstText);
    // The text and the bar differ at first: the text already shows the earlier share while the bar
    // starts from empty.
    EXPECT_FLOAT_EQ(ui->GetFishFillAmound(), 0);
    RunFor(0.9);
    EXPECT_EQ(ui->display.fishProgressTxt->text, c.firstText);
    // One second of waiting and up to 2.5 seconds of climbing, 1 divided by 0.4 a second, both end
    // before this run does.
    RunFor(1.0 + 2.6);
    EXPECT_NEAR(ui->GetFishFillAmound(), c.fillAfter, 0.01f);
    EXPECT_EQ(ui->display.fishProgressTxt->text, c.lastText);
    EXPECT_EQ(Stored(SaveKeys::fishesAvailable.name, 0), c.grants ? 3 : 2);
    // A granted fish sets the count to 1, not 0, and does so from 7 completions as well as from 5.
    EXPECT_EQ(GameManager::play.completesCount, c.grants ? 1 : c.completes);
    EXPECT_EQ(UIHandlerBase::showFishUnlockOnLc, c.grants);
}

// With 7 completions the starting text is not capped and reads 120%, while the bar stops at 1 and
// the final text at 100%.
INSTANTIATE_TEST_SUITE_P(
    Completions, FishBar,
    ::testing::Values(FishCase{5, "80%", 1, "100%", true}, FishCase{2, "20%", 0.4f, "40%", false},
                      FishCase{1, "0%", 0.2f, "20%", false}, FishCase{7, "120%", 1, "100%", true}),
    [](const auto& p) { return "completes" + std::to_string(p.param.completes); });

TEST_F(Displays, TheCompletePageStartsFromThisLevelsProgressOnItsFirstFrame) {
    LoadLevel(7);
    GameManager::play.completesCount = 2;
    // What an earlier level left on the displays.
    ui->display.bossProgressStartCount->text = "1";
    ui->display.fishProgressTxt->text = "80%";
    ui->display.fishProgressBar->fillLevel = 0.8f;
    for (const auto& dot : ui->display.bossProgressDots)
        dot->sceneObject()->FindInChildren("Green", true)->Activate(true);
    // No frame runs between this call and the checks, so ShowScores itself has to replace the old
    // values, before its routines get any time.
    ui->ShowScores();
    EXPECT_EQ(ui->display.bossProgressStartCount->text, "6");
    EXPECT_EQ(LitDots(), std::vector<bool>(5, false));
    EXPECT_EQ(ui->display.fishProgressTxt->text, "20%");
    EXPECT_FLOAT_EQ(ui->GetFishFillAmound(), 0);
}

// Back from the chest page the complete page shows the progress it showed: a bar that filled
// stays full (so NEXT still opens the new-fish page) and grants nothing more, and the dots
// stay lit, however the counters moved when the bar filled.
TEST_F(Displays, ShownAgainAfterTheChestPageTheProgressStaysAsItWas) {
    // Level 10 with 5 completions fills the bar and lights all the dots. The full bar sets the
    // count back to 1, so a share worked out afresh on the second showing would be 20% instead of
    // 100%.
    LoadLevel(10);
    GameManager::play.completesCount = 5;
    ui->ShowScores();
    RunFor(7);
    ASSERT_FLOAT_EQ(ui->GetFishFillAmound(), 1);
    ASSERT_EQ(Stored(SaveKeys::fishesAvailable.name, 0), 1);
    ASSERT_EQ(LitDots(), std::vector<bool>(5, true));

    // The second call must recognise the page it has already shown: the next check comes before
    // any frame, so the bar may not even start from empty.
    ui->ShowScores();
    EXPECT_FLOAT_EQ(ui->GetFishFillAmound(), 1) << "on the page's first frame";
    RunFor(7);
    EXPECT_FLOAT_EQ(ui->GetFishFillAmound(), 1);
    EXPECT_EQ(ui->display.fishProgressTxt->text, "100%");
    EXPECT_EQ(LitDots(), std::vector<bool>(5, true));
    EXPECT_EQ(ui->display.bossProgressStartCount->text, "6");
    EXPECT_EQ(Stored(SaveKeys::fishesAvailable.name, 0), 1) << "one fish for one full bar";
    EXPECT_TRUE(UIHandlerBase::showFishUnlockOnLc);
}

TEST_F(Displays, FishBarClimbsFortyPercentASecond) {
    LoadLevel(1);
    GameManager::play.completesCount = 5;
    ui->StartRoutine(ui->CalcFishProgress());
    // One second of waiting, then 1.25 seconds at 0.4 a second, gives 0.5.
    RunFor(1.0 + 1.25);
    EXPECT_NEAR(ui->GetFishFillAmound(), 0.5f, 0.02f);
}

// --- fish selection ---

TEST_F(Displays, ClosingAfterAnEarnedFishShowsTheDisplayTwiceOnceTheLevelIsActive) {
    LoadLevel(1);
    RunFor(1.2);  // the session has armed play
    ui->ShowFishSelection();
    Frames(2);
    EXPECT_TRUE(pages[3]->activeOwn());
    EXPECT_FALSE(GameManager::play.gameActive);

    // Raised by hand in place of a full fish bar; it decides which way CloseFishSelection takes.
    UIHandlerBase::showFishUnlockOnLc = true;
    ui->CloseFishSelection();
    const double t0 = sluice::GameClock::time();
    EXPECT_FALSE(pages[3]->activeOwn());
    EXPECT_FALSE(UIHandlerBase::showFishUnlockOnLc);
    RunUntil(t0, 2.5);
    EXPECT_EQ(ui->display.timesChecked, 0) << "waits for the level to accept play";
    // Play was still off for the first 2.5 seconds, so the first showing can follow only from this
    // line.
    GameManager::play.gameActive = true;
    RunUntil(t0, 3.1);
    EXPECT_EQ(ui->display.timesChecked, 1);
    EXPECT_TRUE(pages[0]->activeOwn());
    RunUntil(t0, 8);
    EXPECT_EQ(ui->display.timesChecked, 2);
}

TEST_F(Displays, ClosingWithoutAnEarnedFishReturnsToPlayAfterASecond) {
    LoadLevel(1);
    RunFor(1.2);
    ui->ShowFishSelection();
    Frames(2);
    ui->CloseFishSelection();
    const double t0 = sluice::GameClock::time();
    // Closing without an earned fish allows play at once, in the call itself; only the switch to
    // page 0 waits for the second to pass.
    EXPECT_TRUE(GameManager::play.gameActive);
    RunUntil(t0, 0.97);
    EXPECT_FALSE(pages[0]->activeOwn());
    RunUntil(t0, 1.03);
    EXPECT_TRUE(pages[0]->activeOwn());
    EXPECT_FALSE(pages[3]->activeOwn());
}

TEST_F(Displays, FishUnlockSwapsItsPageForTheSelectionAtOnce) {
    LoadLevel(1);
    pages[6]->Activate(true);
    // Set to true first, so that the final check shows the call itself stopping play.
    GameManager::play.gameActive = true;
    ui->ShowFishSelectionFromFishUnlock();
    EXPECT_FALSE(pages[6]->activeOwn());
    EXPECT_TRUE(pages[3]->activeOwn());
    EXPECT_FALSE(GameManager::play.gameActive);
}

TEST_F(Displays, ScoreTextAndFishButton) {
    LoadLevel(1);
    ui->display.FishBtn = Child(canvas, "fish button", false);
    // Replaces the list with a single text, because ShowScoreInGame is checked on index 0 alone.
    ui->results.textfields = {Child(canvas, "in-game text", true)->Add<sluice::Text>()};
    ui->ShowFishBtn(true);
    EXPECT_TRUE(ui->display.FishBtn->activeOwn());
    ui->ShowFishBtn(false);
    EXPECT_FALSE(ui->display.FishBtn->activeOwn());
    ui->ShowScoreInGame("+5");
    EXPECT_EQ(ui->results.textfields[0]->text, "+5");
}

}  // namespace
}  // namespace screens_test
