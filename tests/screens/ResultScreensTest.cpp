// The level-complete and level-fail figures, the coin credit, the continue offer and the ways
// out of a level.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "platform/render/Renderers.h"
#include "screens/FishOrOfferPage.h"
#include "screens/ValueScrollAnim.h"

using namespace game;

namespace screens_test {
namespace {

// Checks the pages shown after a level is won or lost, together with the coins and the best score
// they store. The fixture's hook fills ui->results when a level loads; the tests then call
// ShowScores, ShowFailScores or Fail, run the clock to set moments and compare texts, pages,
// wallet and stored values. Money and display are kept apart: the credit is made when the page
// starts, and the count-up and flying coins only show it. Page routines run over several seconds,
// so the checks also cover leaving early and showing a page again.
class Results : public ScreensTest {
  protected:
    Results() {
        extraLevelData = [this](Scene& s) {
            // The order is fixed by index: 1 to 3 are the complete page's score, coins and time,
            // and 4 to 6 the same figures on the fail page.
            for (int i = 0; i < 7; ++i)
                ui->results.textfields.emplace_back(
                    Child(canvas, "figure " + std::to_string(i), true)->Add<sluice::Text>());
            // This list belongs to the fixture and outlives a scene, so a second load would
            // otherwise leave pointers to the earlier stars at its front.
            lcStars.clear();
            for (int i = 0; i < 3; ++i) {
                SceneObject* star = Child(canvas, "lc star " + std::to_string(i), false);
                star->Add<sluice::Image>();
                star->Add<sluice::SoundPlayer>()->clip = {"star", 1};
                s.CreateObject("sparkle", star)->Add<sluice::ParticleEffect>();
                ui->results.starAnimators.emplace_back(star->Add<sluice::AnimationController>());
                lcStars.push_back(star);
            }
            coins = Child(canvas, "coins", true);
            // The template is the container's first child and stays there, switched off.
            // FlyingCoins subtracts it, and the flight test starts its loop at index 1 to pass
            // over it.
            SceneObject* coin = Child(coins, "coin", false);
            coin->Add<sluice::Image>();
            coin->Add<sluice::SoundPlayer>()->clip = {"coin", 0.3f};
            ui->results.coinRef = coin;
            ui->results.creationPoint = Child(canvas, "from", true);
            ui->results.destinationPoint = Child(canvas, "wallet", true);
            // Puts the wallet away from the starting point, so coins that never moved would fail
            // the position check.
            ui->results.destinationPoint->Get<sluice::UiRect>()->anchorOffset = {300, 800};

            ui->results.failTimer = Child(canvas, "ring", true)->Add<sluice::Image>();
            ui->results.timerTxt = Child(canvas, "count", true)->Add<sluice::Text>();
            ui->results.continueBtn = Child(canvas, "continue", true)->Add<sluice::Button>();
            ui->results.tapButton = Child(canvas, "tap", false);
            ui->results.resumeBtn = Child(canvas, "resume", true);
            ui->results.skipLevel = Child(canvas, "skip", false);
            // The first offer starts off and the second on, so the countdown test sees both of
            // them change.
            ui->results.TryAgainTypes = {Child(canvas, "offer a", false),
                                         Child(canvas, "offer b", true)};
        };
    }

    std::string Figure(int i) const {
        return ui->results.textfields[static_cast<std::size_t>(i)]->text;
    }
    // With ten coins in the air the container has eleven children, the template among them.
    int FlyingCoins() const { return static_cast<int>(coins->children().size()) - 1; }
    static int Best() { return Stored(SaveKeys::bestScore.name, 0); }

    std::vector<SceneObject*> lcStars;
    SceneObject* coins = nullptr;
};

// --- level complete ---

class StarCount : public Results, public ::testing::WithParamInterface<int> {};

TEST_P(StarCount, StarsAppearHalfASecondApartFromOneAndAHalfSeconds) {
    const int earned = GetParam();
    LoadLevel(2);
    UIHandlerBase::starsCollected = earned;
    ui->ShowScores();
    const double t0 = sluice::GameClock::time();
    // One moment for each star, whether earned or not: with 2 earned, the third must still be off
    // after 2.5 seconds.
    const double shows[] = {1.5, 2.0, 2.5};
    for (int i = 0; i < 3; ++i) {
        // Checked 0.02 seconds on either side of the moment, with the time taken from t0 so that
        // the steps don't drift over the loop.
        RunUntil(t0, shows[i] - 0.02);
        EXPECT_FALSE(lcStars[static_cast<std::size_t>(i)]->activeOwn()) << "star " << i << " early";
        RunUntil(t0, shows[i] + 0.02);
        EXPECT_EQ(lcStars[static_cast<std::size_t>(i)]->activeOwn(), i < earned) << "star " << i;
    }
    for (int i = 0; i < earned; ++i) {
        SceneObject* star = lcStars[static_cast<std::size_t>(i)];
        EXPECT_TRUE(star->Get<sluice::AnimationController>()->enabled());
        EXPECT_GT(star->Get<sluice::SoundPlayer>()->playSerial(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Earned, StarCount, ::testing::Values(0, 2, 3),
                         [](const auto& p) { return "Stars" + std::to_string(p.param); });

// The coins are in the wallet from the moment the level is won (here: the page's start, as
// nothing declared the win before); the page then only shows them.
TEST_F(Results, CompleteTimelineShowsTheCreditedFiguresAndSettlesAtSixAndAHalf) {
    LoadLevel(2);
    // Starting with 10 coins shows that the credit is added to the wallet and doesn't replace what
    // is there.
    StoreManager::AddCoins(10);
    GameManager::play.isPause = true;  // as a completed level leaves it: the play clock stands
    game::Timer::timeSpend = 12.4f;
    ui->ShowScores();
    const double t0 = sluice::GameClock::time();
    const int score = GameManager::play.Score;
    // The score is drawn from 50 to 99, the same range that CoinRounding searches with Between(50,
    // 100).
    EXPECT_GE(score, 50);
    EXPECT_LE(score, 99);
    EXPECT_EQ(Best(), score);
    // Checked before any frame runs, so the coins must already be credited inside ShowScores.
    EXPECT_EQ(StoreManager::GetCoins(), 10 + GameManager::play.coinsCollected);

    RunUntil(t0, 2.55);
    EXPECT_EQ(GameManager::play.Score, score) << "the score drawn at the win stays";
    EXPECT_EQ(FlyingCoins(), 10);

    RunUntil(t0, 4.52);
    EXPECT_EQ(StoreManager::GetCoins(), 10 + GameManager::play.coinsCollected)
        << "no second credit";
    EXPECT_EQ(Figure(2), std::to_string(GameManager::play.coinsCollected))
        << "the coin figure shows the final count";

    RunUntil(t0, 5.55);
    EXPECT_EQ(Figure(1), std::to_string(score));
    EXPECT_EQ(FlyingCoins(), 0);
    RunUntil(t0, 6.45);
    // The count-up tweens are registered under ui, so this asks whether any of them still runs
    // just before and just after 6.5 seconds.
    EXPECT_TRUE(engine.tweens().IsTweening(ui));
    RunUntil(t0, 6.55);
    EXPECT_FALSE(engine.tweens().IsTweening(ui));
    // 12.4 seconds show as 12; the fail page's 7.6 show as 8, so the figure is rounded to the
    // nearest second and not cut off.
    EXPECT_EQ(Figure(3), "12 Sec");
    EXPECT_EQ(Figure(2), std::to_string(GameManager::play.coinsCollected));
}

// Back from the chest page the complete page is shown again: the same score and coins, and
// nothing is credited or flies a second time.
TEST_F(Results, ShownAgainAfterTheChestPageTheFiguresStayAndPayNothing) {
    LoadLevel(2);
    ui->ShowScores();
    const double t0 = sluice::GameClock::time();
    RunUntil(t0, 7);
    // Both are kept from the first showing, because a second draw or a second credit would change
    // them in place.
    const int score = GameManager::play.Score, paid = GameManager::play.coinsCollected;
    ASSERT_EQ(StoreManager::GetCoins(), paid);

    ui->ShowScores();
    const double t1 = sluice::GameClock::time();
    // Past the moment when the first showing had its ten coins in the air, so a repeated flight
    // would be seen here.
    RunUntil(t1, 2.7);
    EXPECT_EQ(FlyingCoins(), 0);
    RunUntil(t1, 7);
    EXPECT_EQ(GameManager::play.Score, score);
    EXPECT_EQ(Figure(1), std::to_string(score));
    EXPECT_EQ(Figure(2), std::to_string(paid));
    EXPECT_EQ(StoreManager::GetCoins(), paid);
}

// NEXT and MENU reload the scene: the page's coins are credited once however early it goes.
class LeaveEarly : public Results, public ::testing::WithParamInterface<double> {};

TEST_P(LeaveEarly, TheCompletePageStillCreditsItsCoinsOnce) {
    LoadLevel(2);
    StoreManager::AddCoins(10);
    ui->ShowScores();
    const double t0 = sluice::GameClock::time();
    RunUntil(t0, GetParam());
    Load("Menu");
    // Leaves plenty of frames after the scene change, so a late second payment would show up in
    // the wallet total.
    Frames(400);
    // The play state outlives the scene load, so the drawn score can still be read here and the
    // expected coins worked out from it.
    const int score = GameManager::play.Score;
    EXPECT_GE(score, 50);
    EXPECT_LE(score, 99);
    const int earned = static_cast<int>(std::nearbyint(score * 1.5));  // halves to even
    EXPECT_EQ(StoreManager::GetCoins(), 10 + earned) << "left after " << GetParam() << " s";
    EXPECT_EQ(Best(), score);
}

// The moments fall before the coins fly, during the flight and during the count-up, the last one
// half a second before the page settles.
INSTANTIATE_TEST_SUITE_P(LeftAfter, LeaveEarly, ::testing::Values(0.2, 1.0, 3.0, 4.4, 6.0),
                         [](const auto& p) {
                             // A test name can't hold a decimal point, so 0.2 becomes "2tenths"
                             // and 4.4 becomes "44tenths".
                             return std::to_string(static_cast<int>(p.param * 10)) + "tenths";
                         });

TEST_F(Results, FlyingCoinsGrowGatherAtTheWalletFadeAndChimeInTurn) {
    LoadLevel(2);
    ui->CollectCoinAnimation();
    ASSERT_EQ(FlyingCoins(), 10);
    std::vector<SceneObject*> flying;
    for (std::size_t i = 1; i < coins->children().size(); ++i)
        flying.push_back(coins->children()[i].get());
    for (SceneObject* c : flying) {
        EXPECT_TRUE(c->activeOwn());
        // No frame has run yet: the coins exist at once but at scale 0, and grow from there.
        EXPECT_FLOAT_EQ(c->transform().localScale().x, 0);
    }
    // At 2.4 seconds the coins have arrived and faded out but still exist, so their end state can
    // be read. They are gone by 3.1.
    RunFor(2.4);
    const Vec2 wallet = ui->results.destinationPoint->Get<sluice::UiRect>()->CanvasRect().Center();
    std::vector<std::uint32_t> chimes;
    for (SceneObject* c : flying) {
        const Vec2 at = c->Get<sluice::UiRect>()->CanvasRect().Center();
        EXPECT_NEAR(at.x, wallet.x, 0.5f);
        EXPECT_NEAR(at.y, wallet.y, 0.5f);
        EXPECT_NEAR(c->transform().localScale().x, 1, 1e-4);
        EXPECT_NEAR(c->Get<sluice::Image>()->color.a, 0, 1e-4);
        chimes.push_back(c->Get<sluice::SoundPlayer>()->playSerial());
    }
    // Exactly one chime from each of the ten coins; a coin that played twice or stayed silent
    // would break the match.
    EXPECT_EQ(chimes, std::vector<std::uint32_t>(10, 1u));
    RunFor(0.7);
    EXPECT_EQ(FlyingCoins(), 0);
}

TEST_F(Results, BeforeABossLevelNoCoinsFlyButTheyAreStillCredited) {
    // Level 5 is the next boss level, which makes the page of level 4 skip the flight while the
    // payment goes on as usual.
    LoadLevel(4);
    ui->ShowScores();
    const double t0 = sluice::GameClock::time();
    RunUntil(t0, 2.6);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_FALSE(GameManager::play.isBossLevel);
    RunUntil(t0, 4.52);
    EXPECT_EQ(StoreManager::GetCoins(), GameManager::play.coinsCollected);
}

TEST_F(Results, ALowerScoreKeepsTheStoredBest) {
    // Above the highest score that can be drawn, 99, so whatever the draw, this best must stay.
    sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, 120);
    LoadLevel(2);
    ui->ShowScores();
    RunFor(3);
    EXPECT_EQ(Best(), 120);
}

struct CoinCase {
    int score, coins;
};

class CoinRounding : public Results, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinRounding, CoinsAreOneAndAHalfScoresWithHalvesToEven) {
    const CoinCase c = GetParam();
    // The level is loaded before the seed is chosen, so random draws made while loading can't use
    // up the one that matters.
    LoadLevel(2);
    // The seed whose first draw is the wanted score.
    std::uint64_t seed = 1;
    // The loop has no upper limit, so a wanted score has to lie within 50 to 99, or it would not
    // end.
    for (;; ++seed) {
        sluice::Random::Seed(seed);
        if (sluice::Random::Between(50, 100) == c.score) break;
    }
    // The search has already used the first draw of this seed. Seeding again makes ShowScores get
    // it, provided the score is the first thing it draws.
    sluice::Random::Seed(seed);
    ui->ShowScores();
    RunFor(2.6);
    ASSERT_EQ(GameManager::play.Score, c.score);
    EXPECT_EQ(GameManager::play.coinsCollected, c.coins);
}

// 51 gives 76.5, which goes down to the even 76, and 53 gives 79.5, which goes up to the even 80.
// 50 and 52 come out whole.
INSTANTIATE_TEST_SUITE_P(Scores, CoinRounding,
                         ::testing::Values(CoinCase{51, 76}, CoinCase{53, 80}, CoinCase{50, 75},
                                           CoinCase{52, 78}, CoinCase{99, 148}),
                         [](const auto& p) { return "Score" + std::to_string(p.param.score); });

// --- level fail ---

struct FailCase {
    // The shown score is twice the score before, held at kMaxFailScore, and the credit is half of
    // what is shown: 80 shows 160 and pays 80.
    int scoreBefore, scoreAfter, credited;
};

class FailScores : public Results, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailScores, TheFailPageShowsTwiceTheScoreWithinItsBoundAndCreditsHalf) {
    const FailCase c = GetParam();
    LoadLevel(2);
    // A best of 100 separates the cases: a score of 30 shows 60 and leaves it alone, while 80
    // shows 160 and replaces it.
    sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, 100);
    GameManager::play.Score = c.scoreBefore;
    GameManager::play.isPause = true;
    game::Timer::timeSpend = 7.6f;
    ui->ShowFailScores();
    EXPECT_EQ(GameManager::play.Score, c.scoreBefore)
        << "the won level's score is not doubled in place";
    EXPECT_EQ(GameManager::play.coinsCollected, c.credited);
    // The wallet starts empty and no time has passed, so the whole credit comes from the call
    // itself and not from the count-up.
    EXPECT_EQ(StoreManager::GetCoins(), c.credited);
    EXPECT_EQ(Best(), std::max(100, c.scoreAfter));
    RunFor(2.6);
    EXPECT_EQ(Figure(4), std::to_string(c.scoreAfter));
    EXPECT_EQ(Figure(5), std::to_string(c.credited));
    EXPECT_EQ(Figure(6), "8 Sec");
}

// 700,000 passes the bound only once it is doubled, while the last two cases start at or above it.
// 2,000,000,000 fits in a 32-bit int but its double does not, so the bound has to hold without
// overflowing.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FailScores,
    ::testing::Values(
        FailCase{80, 160, 80}, FailCase{160, 320, 160}, FailCase{30, 60, 30},
        FailCase{700'000, UIHandlerBase::kMaxFailScore, UIHandlerBase::kMaxFailScore / 2},
        FailCase{UIHandlerBase::kMaxFailScore, UIHandlerBase::kMaxFailScore,
                 UIHandlerBase::kMaxFailScore / 2},
        FailCase{2'000'000'000, UIHandlerBase::kMaxFailScore, UIHandlerBase::kMaxFailScore / 2}),
    [](const auto& p) { return "Score" + std::to_string(p.param.scoreBefore); });

// Failing again never pays more: the fail page of one attempt pays once, and every attempt
// shows and pays the same figures (they used to double on every page, 99, 198, 396 ...).
TEST_F(Results, FailPagesPayOnceAnAttemptAndNeverDouble) {
    LoadLevel(2);
    GameManager::play.Score = 80;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        for (int page = 0; page < 3; ++page) {
            ui->ShowFailScores();
            RunFor(2.6);
            EXPECT_EQ(Figure(4), "160") << "attempt " << attempt << ", page " << page;
            EXPECT_EQ(Figure(5), "80");
            // The total grows by 80 for an attempt, not for a page: 80, 160 and 240 after the
            // three attempts, however often the page is shown in between.
            EXPECT_EQ(StoreManager::GetCoins(), 80 * attempt)
                << "attempt " << attempt << ", page " << page;
        }
        // This call is what allows the next payment; without it the next round's pages would
        // belong to the attempt already paid.
        ui->AttemptStarted();  // a retry: the level starts again
    }
    EXPECT_EQ(GameManager::play.Score, 80);
}

TEST_F(Results, FirstFailResumesAndTheSecondOpensTheCountdownOffer) {
    LoadLevel(2);
    // Switched on first, so that finding the canvas off after the second fail shows that the offer
    // did it.
    canvas->Get<sluice::Canvas>()->SetEnabled(true);
    ui->Fail();
    Frames(2);
    EXPECT_TRUE(pages[0]->activeOwn());
    EXPECT_FALSE(ui->results.startTimer);
    EXPECT_FLOAT_EQ(ui->results.timerVal, 5);

    // The fail count carries over within the level: the first fail went straight back to play, and
    // this one opens page 3 with five seconds to decide.
    ui->Fail();
    const double t0 = sluice::GameClock::time();
    Frames(2);
    EXPECT_TRUE(pages[3]->activeOwn());
    EXPECT_TRUE(ui->results.TryAgainTypes[0]->activeOwn());
    EXPECT_FALSE(ui->results.TryAgainTypes[1]->activeOwn());
    EXPECT_FALSE(canvas->Get<sluice::Canvas>()->enabled());
    EXPECT_TRUE(ui->results.tapButton->activeOwn());
    EXPECT_FALSE(ui->results.resumeBtn->activeOwn());
    EXPECT_EQ(ui->results.timerTxt->text, "5");

    RunUntil(t0, 2.5);
    // Half of the five seconds are gone, so the ring stands at one half.
    EXPECT_NEAR(ui->results.failTimer->fillLevel, 0.5f, 0.02f);
    EXPECT_TRUE(ui->results.continueBtn->interactable);
    RunUntil(t0, 4.95);
    EXPECT_TRUE(ui->results.continueBtn->interactable);
    RunUntil(t0, 5.05);
    EXPECT_FALSE(ui->results.continueBtn->interactable);
    EXPECT_EQ(ui->results.timerTxt->text, "0");
    // The button locks at 5 seconds, but the fail page follows only at 7: the two seconds between
    // are part of the sequence.
    RunUntil(t0, 6.97);
    EXPECT_FALSE(pages[1]->activeOwn());
    RunUntil(t0, 7.05);
    EXPECT_TRUE(pages[1]->activeOwn());
    EXPECT_FALSE(ui->results.startTimer);
    // The report names the level after the one being played, 3 for level 2, along with the stored
    // best score.
    EXPECT_EQ(ads->reports.back(), (RecordingAds::Report{AdManager::LFPage, 3, Best()}));
}

TEST_F(Results, CancellingTheOfferStopsAndResetsTheCountdown) {
    LoadLevel(2);
    ui->Fail();
    Frames(3);
    ui->Fail();
    RunFor(1);
    ui->cancelTimer();
    // Longer than the seven seconds an offer left alone takes to reach the fail page, so a
    // countdown still running would open it.
    RunFor(8);
    EXPECT_FALSE(ui->results.startTimer);
    EXPECT_FLOAT_EQ(ui->results.timerVal, 5);
    EXPECT_FALSE(pages[1]->activeOwn());
}

struct VideoCase {
    const char* name;
    bool adManager;
    bool rewarded;
    bool continues;
};

class VideoContinue : public Results, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoContinue, OnlyARewardedVideoOrNoAdManagerContinues) {
    const VideoCase c = GetParam();
    // Has to be set before the level loads, because the load decides from it whether there is an
    // ad manager.
    withAds = c.adManager;
    LoadLevel(2);
    // Without an ad manager there is no recorder to set up, and the pointer is null.
    if (ads) ads->videoRewards = c.rewarded;
    ui->Fail();
    Frames(3);
    ui->Fail();
    Frames(3);
    ASSERT_TRUE(pages[3]->activeOwn());
    ui->VideoContinue();
    Frames(3);
    EXPECT_EQ(pages[0]->activeOwn(), c.continues);
    // When the video gives no reward the countdown is still running, so the player keeps the rest
    // of the offer's time.
    EXPECT_EQ(ui->results.startTimer, !c.continues);
    EXPECT_EQ(canvas->Get<sluice::Canvas>()->enabled(), c.continues)
        << "the in-game display comes back";
}

TEST_F(Results, PageThreeShowsTheOfferWhileItsCountdownRunsAndTheFishOtherwise) {
    SceneObject* fishCard = nullptr;
    // base takes a copy of the fixture's own hook before the new one is assigned, so the usual
    // objects are still made first. fishCard is captured by reference and filled during LoadLevel,
    // while this test's local variable is alive.
    extraLevelData = [this, base = extraLevelData, &fishCard](Scene& s) {
        base(s);
        auto* cards = pages[3]->Add<FishOrOfferPage>();
        fishCard = Child(pages[3], "fish card", true);
        cards->fishCard = fishCard;
        cards->offerCard = ui->results.TryAgainTypes[0];
    };
    LoadLevel(2);
    SceneObject* offer = ui->results.TryAgainTypes[0].Get();
    // The argument says whether the fish card is expected; the offer must be in the opposite
    // state. A failed ASSERT in here leaves only the lambda, not the test.
    auto shows = [&](bool fish) {
        Frames(2);
        ASSERT_TRUE(pages[3]->activeOwn());
        EXPECT_EQ(fishCard->activeOwn(), fish);
        EXPECT_EQ(offer->activeOwn(), !fish);
    };
    ui->ShowFishSelection();
    shows(true);
    ui->CloseFishSelection();
    // Covers the second that closing the selection takes to return to play, so the fails that
    // follow start from page 0.
    RunFor(1.5);
    ui->Fail();
    Frames(2);
    ui->Fail();
    shows(false);
    RunFor(8);  // the countdown runs out onto the fail page
    ASSERT_TRUE(pages[1]->activeOwn());
    // The offer has been used up by now, so page 3 must go back to the fish card and not keep what
    // it showed last.
    ui->ShowFishSelection();
    shows(true);
}

INSTANTIATE_TEST_SUITE_P(Ads, VideoContinue,
                         ::testing::Values(VideoCase{"NoAdManager", false, false, true},
                                           VideoCase{"RewardedVideo", true, true, true},
                                           VideoCase{"NoRewardedVideo", true, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct SkipCase {
    int fails, level;
    bool shown;
};

class SkipButton : public Results, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipButton, ShowsFromTheThirdFailOnLevelTwoOn) {
    const SkipCase c = GetParam();
    LoadLevel(c.level);
    ui->totalFails = c.fails;
    // The skip button is set in the routine's first step, before any wait, which is why it is
    // checked before frames run.
    ui->StartRoutine(ui->ShowRetryPage(0));
    EXPECT_EQ(ui->results.skipLevel->activeOwn(), c.shown);
    Frames(3);
    EXPECT_TRUE(pages[1]->activeOwn());
}

// Both conditions are needed: three fails on level 1 are too early a level, and two fails on level
// 5 are too few.
INSTANTIATE_TEST_SUITE_P(Rule, SkipButton,
                         ::testing::Values(SkipCase{3, 1, false}, SkipCase{3, 2, true},
                                           SkipCase{2, 5, false}, SkipCase{5, 9, true}),
                         [](const auto& p) {
                             return "Fails" + std::to_string(p.param.fails) + "OnLevel" +
                                    std::to_string(p.param.level);
                         });

TEST_F(Results, RetryPageWaitsItsSecondsThenReportsTheNextLevel) {
    LoadLevel(6);
    sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, 77);
    // Empties what was reported up to here, so reports[0] is certain to come from the retry page.
    ads->reports.clear();
    ui->StartRoutine(ui->ShowRetryPage(2));
    const double t0 = sluice::GameClock::time();
    // The report belongs to the opening of the page: just before the two seconds are over there
    // must be neither.
    RunUntil(t0, 1.98);
    EXPECT_FALSE(pages[1]->activeOwn());
    EXPECT_TRUE(ads->reports.empty());
    RunUntil(t0, 2.05);
    EXPECT_TRUE(pages[1]->activeOwn());
    ASSERT_FALSE(ads->reports.empty());
    EXPECT_EQ(ads->reports[0], (RecordingAds::Report{AdManager::LFPage, 7, 77}));
}

// --- leaving ---

struct LeaveCase {
    const char* action;
    int menuPage;
};

class Leave : public Results, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leave, RetryAndMenuLoadTheMenuOnTheirPage) {
    const LeaveCase c = GetParam();
    LoadLevel(3);
    SceneObject* loading = engine.CreateObject("LoadingPage");
    // Kept across loads on purpose, so the scene change alone would not remove it and its
    // disappearance must come from the leaving code.
    engine.KeepAcrossSceneLoads(loading);
    // A Ref turns false once its object is destroyed, which can be tested after the load; the
    // plain pointer could not be.
    sluice::Ref<SceneObject> loadingRef(loading);
    // Leaving has to work with game time stopped, as on a paused level, and has to set the scale
    // back to 1.
    sluice::GameClock::SetTimeScale(0);
    // The action is looked up by name, so the ASSERT also catches a name that ui doesn't know.
    ASSERT_TRUE(ui->CallAction(c.action));
    Frames(4);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
    EXPECT_FALSE(loadingRef) << "the loading page goes";
    EXPECT_FLOAT_EQ(sluice::GameClock::timeScale(), 1);
    EXPECT_TRUE(pages[static_cast<std::size_t>(c.menuPage)]->activeOwn());
}

INSTANTIATE_TEST_SUITE_P(Ways, Leave,
                         ::testing::Values(LeaveCase{"Retry", 5}, LeaveCase{"GoMenu", 0}),
                         [](const auto& p) { return std::string(p.param.action); });

// --- count-up text ---

TEST_F(Results, ValueScrollCountsUpAndRestartsOnEveryValue) {
    Load("Menu");
    SceneObject* o = Child(canvas, "count", true);
    auto* text = o->Add<sluice::Text>();
    auto* anim = o->Add<ValueScrollAnim>();
    anim->ShowValue(500);
    RunFor(0.95);
    // Nothing is written during the first 0.95 seconds; the count starts only after that delay.
    EXPECT_EQ(text->text, "");
    RunFor(1.2);
    const int midway = std::stoi(text->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 500);
    // Called while the count to 500 is still under way. If that count went on, it would write over
    // the text and the final value would not stay at 40.
    anim->ShowValue(40);
    RunFor(3.1);
    EXPECT_EQ(text->text, "40") << "the earlier count was stopped";
}

}  // namespace
}  // namespace screens_test
