// The sandbox ad networks on a manual clock: load times and fill, events only from the poll,
// the test ad's close and reward rules, the plan's viewer, and the page's controls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/AdSandbox.h"
#include "platform/ads/TestAdPage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/ui/Widgets.h"

namespace {

using sluice::AdEvent;
using sluice::AdFormat;
using sluice::AdNetwork;
using sluice::AdNetworkPlan;
using sluice::AdSandbox;
using sluice::AdSandboxPlan;
using sluice::AdSlot;

// Makes its own sandbox the current one for the test's lifetime. Time moves only when a test
// advances `clock`, so load and viewing times come out the same on any machine.
class AdSandboxTest : public testing::Test {
  protected:
    AdSandboxTest() { previous_ = AdSandbox::SetCurrent(&sandbox); }
    // Runs before the members are destroyed, so the current pointer goes back while `sandbox`
    // still exists.
    ~AdSandboxTest() override { AdSandbox::SetCurrent(previous_); }

    std::shared_ptr<AdSlot> Slot(AdFormat format, AdNetwork network = AdNetwork::AdMob) {
        // Slots made here all write to the same `events`, so a test with two slots sees their
        // events merged in order of delivery.
        return sandbox.CreateSlot(network, format, "unit-1",
                                  [this](AdEvent e, const std::string&) { events.push_back(e); });
    }
    // Moves the clock on in frames of 0.1 s, polling after each.
    void Run(double seconds) {
        // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and
        // without it Run(1) would take an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            clock.Advance(0.1);
            sandbox.Poll();
        }
    }
    std::shared_ptr<AdSlot> Loaded(AdFormat format, AdNetwork network = AdNetwork::AdMob) {
        auto slot = Slot(format, network);
        sandbox.Load(slot);
        // Two seconds outlast the longest default load of 1.5 s. The events are then cleared so
        // that tests see only what happens after loading.
        Run(2);
        events.clear();
        return slot;
    }

    // Declared before `sandbox`, which is given its address, so the clock is built first and
    // destroyed last.
    sluice::ManualAdClock clock;
    AdSandbox sandbox{AdSandboxPlan::FillEverything(), &clock};
    std::vector<AdEvent> events;

  private:
    AdSandbox* previous_ = nullptr;
};

TEST_F(AdSandboxTest, ALoadTakesItsTimeAndIsReportedFromThePoll) {
    auto slot = Slot(AdFormat::Interstitial);
    sandbox.Load(slot);
    // The default range is 0.5 to 1.5 s. The checks fall at 0.4 s and 1.6 s, just outside both
    // ends, so they hold for whatever time is drawn.
    Run(0.4);
    EXPECT_EQ(slot->state, AdSlot::State::Loading) << "no load ends before 0.5 s";
    Run(1.2);
    EXPECT_EQ(slot->state, AdSlot::State::Loaded) << "every load ends by 1.5 s";
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::Loaded});
}

TEST_F(AdSandboxTest, NeverFillingFailsEveryLoad) {
    AdSandboxPlan plan;
    plan.admob.fill = AdNetworkPlan::Fill::Never;
    sandbox.SetPlan(plan);
    auto slot = Slot(AdFormat::RewardedVideo);
    sandbox.Load(slot);
    Run(2);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::FailedToLoad});
    EXPECT_EQ(slot->state, AdSlot::State::Empty) << "a failed slot may load again";
}

TEST_F(AdSandboxTest, AScriptedSequenceFillsInTurnAndRepeats) {
    AdSandboxPlan plan;
    plan.thirdAds.fill = AdNetworkPlan::Fill::Sequence;
    plan.thirdAds.sequence = {false, true};
    sandbox.SetPlan(plan);
    auto slot = Slot(AdFormat::Interstitial, AdNetwork::ThirdAds);
    std::vector<bool> fills;
    // Each load takes the next entry and the list wraps: loads 1 and 3 get false, loads 2 and 4
    // get true.
    for (int i = 0; i < 4; ++i) {
        sandbox.Load(slot);
        Run(2);
        fills.push_back(slot->state == AdSlot::State::Loaded);
        // A filled slot is shown and closed before the next round, which also checks that a used
        // slot can load again.
        if (slot->state == AdSlot::State::Loaded) {
            sandbox.Show(slot);
            sandbox.PressClose();  // not yet: an interstitial needs its 3 s
            Run(3.1);
            ASSERT_TRUE(sandbox.PressClose());
        }
    }
    EXPECT_EQ(fills, (std::vector<bool>{false, true, false, true}));
}

TEST_F(AdSandboxTest, ARateWithASeedGivesTheSameFillsEveryRunAndAboutItsShare) {
    AdSandboxPlan plan;
    plan.audienceNetwork.fill = AdNetworkPlan::Fill::Rate;
    plan.audienceNetwork.rate = 0.3;
    plan.audienceNetwork.rateSeed = 42;
    // With no load time, a single poll settles the load without moving the clock.
    plan.audienceNetwork.loadMinSeconds = plan.audienceNetwork.loadMaxSeconds = 0;
    auto fills = [&] {
        // A new sandbox for each run starts the draws again from the seed. Reusing one would carry
        // on from where the first run stopped.
        sluice::ManualAdClock c;
        AdSandbox s(plan, &c);
        std::vector<bool> out;
        for (int i = 0; i < 400; ++i) {
            auto slot =
                s.CreateSlot(AdNetwork::AudienceNetwork, AdFormat::Interstitial, "u", nullptr);
            s.Load(slot);
            s.Poll();
            out.push_back(slot->state == AdSlot::State::Loaded);
        }
        return out;
    };
    const auto first = fills();
    EXPECT_EQ(first, fills());
    const auto filled = std::count(first.begin(), first.end(), true);
    // The expected count is 400 × 0.3 = 120, and the bounds allow 30 on either side. The seed
    // fixes the draws, so the result doesn't vary between runs.
    EXPECT_GT(filled, 90);
    EXPECT_LT(filled, 150);
}

TEST_F(AdSandboxTest, AnInterstitialClosesOnlyAfterThreeSeconds) {
    auto slot = Loaded(AdFormat::Interstitial);
    ASSERT_TRUE(sandbox.Show(slot));
    EXPECT_TRUE(events.empty()) << "events come from the poll, not from the call";
    // 2.9 s and then 3.1 s straddle the three-second limit, a frame away on each side so that
    // rounding can't decide the result.
    Run(2.9);
    EXPECT_FALSE(sandbox.PressClose());
    Run(0.2);
    EXPECT_TRUE(sandbox.PressClose());
    // The close takes effect at once, but its event waits for this poll.
    sandbox.Poll();
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Opening, AdEvent::Closed}));
    EXPECT_FALSE(sandbox.Showing());
}

TEST_F(AdSandboxTest, ARewardedVideoRewardsOnlyAtItsEnd) {
    auto slot = Loaded(AdFormat::RewardedVideo);
    ASSERT_TRUE(sandbox.Show(slot));
    // The video lasts 5 s, and the checks at 4.9 s and 5.1 s straddle its end. The later run to
    // 8.1 s would expose a reward given again on each poll.
    Run(4.9);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::Rewarded), 0);
    Run(0.2);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::Rewarded), 1);
    Run(3);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::Rewarded), 1) << "once";
    ASSERT_TRUE(sandbox.PressClose());
    EXPECT_TRUE(sandbox.journal().back().rewarded);
    // Closing after the reward counts as a full view, so `closedEarly` depends on the reward point
    // and not on who closed the ad.
    EXPECT_FALSE(sandbox.journal().back().closedEarly);
}

TEST_F(AdSandboxTest, ClosingARewardedVideoEarlyEarnsNothing) {
    auto slot = Loaded(AdFormat::RewardedVideo);
    ASSERT_TRUE(sandbox.Show(slot));
    Run(2);
    ASSERT_TRUE(sandbox.PressClose());
    // Runs to 7 s after opening, past the moment the reward would have come, to show that closing
    // cancels it rather than delaying it.
    Run(5);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::Rewarded), 0);
    EXPECT_TRUE(sandbox.journal().back().closedEarly);
    // The ad is spent even though it earned nothing.
    EXPECT_EQ(slot->state, AdSlot::State::Used);
}

TEST_F(AdSandboxTest, VisitReportsAClickAndTheAdStaysOnScreen) {
    auto slot = Loaded(AdFormat::Interstitial);
    sandbox.Show(slot);
    ASSERT_TRUE(sandbox.PressVisit());
    sandbox.Poll();
    // The opening is still waiting when the visit is pressed, so one poll delivers both and the
    // click has to come last.
    EXPECT_EQ(events.back(), AdEvent::Clicked);
    EXPECT_TRUE(sandbox.Showing());
    EXPECT_TRUE(sandbox.journal().back().visited);
}

TEST_F(AdSandboxTest, OneAdAtATime) {
    auto first = Loaded(AdFormat::Interstitial);
    auto second = Loaded(AdFormat::RewardedVideo);
    ASSERT_TRUE(sandbox.Show(first));
    // The refusal is told twice: by the return value now, and by a ShowFailed event from the next
    // poll. It leaves no journal entry.
    EXPECT_FALSE(sandbox.Show(second));
    sandbox.Poll();
    EXPECT_EQ(events.back(), AdEvent::ShowFailed);
    EXPECT_EQ(second->state, AdSlot::State::Loaded) << "still there for later";
    EXPECT_EQ(sandbox.journal().size(), 1u);
}

TEST_F(AdSandboxTest, ADestroyedSlotSaysNothingMore) {
    auto slot = Slot(AdFormat::Interstitial);
    sandbox.Load(slot);
    // Destroyed while the load is still pending. The run then passes the latest time it could have
    // ended, and not even a failure is reported.
    sandbox.Destroy(*slot);
    Run(2);
    EXPECT_TRUE(events.empty());
}

// One kind of viewer and what should come of a rewarded video shown to it.
struct Viewer {
    const char* name;
    AdNetworkPlan::RewardedViewer viewer;
    double closedAfter;  // seconds on screen; < 0: still on screen after 10 s
    bool rewarded;
};

class AdSandboxViewer : public AdSandboxTest, public testing::WithParamInterface<Viewer> {};

TEST_P(AdSandboxViewer, ActsOnARewardedVideoAsThePlanSays) {
    AdSandboxPlan plan;
    plan.admob.rewarded = GetParam().viewer;
    // The plan is set before the slot is made and loaded, so the whole life of the ad runs under
    // it.
    sandbox.SetPlan(plan);
    auto slot = Loaded(AdFormat::RewardedVideo);
    sandbox.Show(slot);
    // Twice the 5 s length of the video, so a viewer that acts at all has acted by now.
    Run(10);
    const sluice::ShownAd& ad = sandbox.journal().back();
    if (GetParam().closedAfter < 0) {
        EXPECT_TRUE(sandbox.Showing());
    } else {
        ASSERT_FALSE(sandbox.Showing());
        // The viewer acts from a poll, so a close can land up to one 0.1 s frame late. The extra
        // 0.01 covers rounding.
        EXPECT_NEAR(ad.closedAt - ad.openedAt, GetParam().closedAfter, 0.11);
    }
    EXPECT_EQ(ad.rewarded, GetParam().rewarded);
}

// The reward depends on reaching 5 s, not on the ad being closed: Player never closes it and still
// earns, Watch closes at the end and earns, while Skip at 1 s and CloseEarly at 2.5 s leave too
// soon.
INSTANTIATE_TEST_SUITE_P(
    Plans, AdSandboxViewer,
    testing::Values(Viewer{"Player", AdNetworkPlan::RewardedViewer::Player, -1, true},
                    Viewer{"Watch", AdNetworkPlan::RewardedViewer::Watch, 5, true},
                    Viewer{"Skip", AdNetworkPlan::RewardedViewer::Skip, 1, false},
                    Viewer{"CloseEarly", AdNetworkPlan::RewardedViewer::CloseEarly, 2.5, false}),
    [](const testing::TestParamInfo<Viewer>& p) { return std::string(p.param.name); });

// With an engine: the page, its controls and the held game clock.
class TestAdPageTest : public AdSandboxTest {
  protected:
    // Gives null when either the object or its button is absent, so tests assert on the result
    // before using it.
    sluice::Button* ButtonNamed(const char* name) {
        sluice::SceneObject* o = engine.Find(name);
        return o ? o->Get<sluice::Button>() : nullptr;
    }
    // Being in the derived class, the engine is built after the sandbox and destroyed before it.
    sluice::Engine engine;
};

TEST_F(TestAdPageTest, NamesTheAdAndClosesThroughItsButton) {
    auto slot = Loaded(AdFormat::Interstitial, AdNetwork::ThirdAds);
    sandbox.Show(slot);
    engine.Tick();
    sluice::TestAdPage* page = sluice::TestAdPage::Find();
    ASSERT_TRUE(page && page->open());
    EXPECT_EQ(engine.Find("TestAd Network")->Get<sluice::Text>()->text, "ThirdAds");
    EXPECT_EQ(engine.Find("TestAd Format")->Get<sluice::Text>()->text, "Interstitial");
    EXPECT_EQ(engine.Find("TestAd Unit")->Get<sluice::Text>()->text, "unit-1");
    sluice::Button* close = ButtonNamed("TestAd Close");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->interactable) << "not before 3 s";
    Run(3.1);
    // Run polls the sandbox but doesn't tick the engine, so the page gets a frame here before its
    // button is read.
    engine.Tick();
    EXPECT_TRUE(close->interactable);
    // The click goes through the page to the sandbox, and both are closed by the time it returns,
    // with no further poll or tick.
    close->Click();
    EXPECT_FALSE(sandbox.Showing());
    EXPECT_FALSE(page->open());
}

TEST_F(TestAdPageTest, HoldsTheGameClockWhileOnScreen) {
    auto slot = Loaded(AdFormat::RewardedVideo);
    sandbox.Show(slot);
    // The hold starts inside Show, before any tick. The sandbox counts on its own clock, so an
    // ad's timers aren't tied to the game time it stops.
    EXPECT_EQ(sluice::GameClock::timeScale(), 0);
    ASSERT_TRUE(ButtonNamed("TestAd Visit"));
    ButtonNamed("TestAd Visit")->Click();
    EXPECT_TRUE(sandbox.journal().back().visited);
    // A rewarded video can be closed at once, unlike an interstitial. Closing also sets the
    // process-wide time scale back to 1, so later tests don't start with a stopped clock.
    ButtonNamed("TestAd Close")->Click();
    EXPECT_EQ(sluice::GameClock::timeScale(), 1);
}

}  // namespace
