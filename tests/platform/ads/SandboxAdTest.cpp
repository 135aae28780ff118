// The slot plumbing the sandbox network layers share: which SDK handler each event calls,
// handlers read when the event comes, a handler that destroys its own ad, and slots made,
// kept and released with and without a current sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/SandboxAd.h"

namespace {

using sluice::AdEvent;
using sluice::AdFormat;
using sluice::AdNetwork;
using sluice::AdSandbox;
using sluice::AdSandboxPlan;
using sluice::AdSlot;
using sluice::SandboxAd;

// Puts a sandbox on a manual clock in place as the current one, which is where SandboxAd looks for
// it, and restores the previous one afterwards.
class SandboxAdTest : public testing::Test {
  protected:
    SandboxAdTest() { previous_ = AdSandbox::SetCurrent(&sandbox); }
    ~SandboxAdTest() override { AdSandbox::SetCurrent(previous_); }

    // Moves the clock on in frames of 0.1 s, polling after each.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            clock.Advance(0.1);
            sandbox.Poll();
        }
    }
    // Does nothing but isn't an empty function, so a slot whose listener tests false later must
    // have had it taken away.
    static SandboxAd::Listener Silent() {
        return [](AdEvent, const std::string&) {};
    }

    sluice::ManualAdClock clock;
    AdSandbox sandbox{AdSandboxPlan::FillEverything(), &clock};

  private:
    AdSandbox* previous_ = nullptr;
};

struct EventCase {
    const char* name;
    AdEvent event;
    const char* heard;  // what the handlers wrote down; empty: none ran
};

// Needs no sandbox: Dispatch only turns an event into a handler call, so the listener can be
// called directly.
class SandboxAdDispatch : public testing::TestWithParam<EventCase> {};

TEST_P(SandboxAdDispatch, CallsTheOneHandlerOfTheEvent) {
    std::vector<std::string> heard;
    // Builds a handler that writes down its own name. `what` is copied into it because the handler
    // outlives the call, while `heard` is shared by them all.
    auto note = [&heard](const char* what) { return [&heard, what] { heard.push_back(what); }; };
    const SandboxAd::Listener listener = SandboxAd::Dispatch([&] {
        return SandboxAd::Handlers{
            .loaded = note("loaded"),
            .failedToLoad = [&heard](const std::string& why) { heard.push_back("failed " + why); },
            .opening = note("opening"),
            .started = note("started"),
            .rewarded = note("rewarded"),
            .clicked = note("clicked"),
            .closed = note("closed")};
    });
    // The text goes along with every event, but only the load failure should use it. The whole
    // list is compared, so a second handler running would also fail the test.
    listener(GetParam().event, "No fill");
    const std::vector<std::string> want =
        *GetParam().heard ? std::vector<std::string>{GetParam().heard} : std::vector<std::string>{};
    EXPECT_EQ(heard, want);
}

INSTANTIATE_TEST_SUITE_P(
    Events, SandboxAdDispatch,
    testing::Values(EventCase{"loaded", AdEvent::Loaded, "loaded"},
                    EventCase{"failed_to_load", AdEvent::FailedToLoad, "failed No fill"},
                    EventCase{"opening", AdEvent::Opening, "opening"},
                    EventCase{"started", AdEvent::Started, "started"},
                    EventCase{"rewarded", AdEvent::Rewarded, "rewarded"},
                    EventCase{"clicked", AdEvent::Clicked, "clicked"},
                    EventCase{"closed", AdEvent::Closed, "closed"},
                    EventCase{"show_failed_has_no_handler", AdEvent::ShowFailed, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SandboxAdHandlers, AnEmptyHandlerIsSkippedAndLaterChangesCount) {
    SandboxAd::Handlers current;
    // Dispatch gets a function that returns the handlers, not the handlers themselves. `current`
    // is read again for each event, so a handler set after the listener was made still runs.
    const SandboxAd::Listener listener = SandboxAd::Dispatch([&] { return current; });
    // Calling an empty std::function would throw, so Dispatch has to check each handler before it
    // calls it.
    listener(AdEvent::Loaded, "");  // nothing set: nothing runs, nothing breaks
    int loads = 0;
    current.loaded = [&] { ++loads; };
    listener(AdEvent::Loaded, "");
    EXPECT_EQ(loads, 1);
}

TEST_F(SandboxAdTest, AHandlerMayDestroyTheAdItBelongsTo) {
    struct Owner {
        SandboxAd ad;
        std::function<void()> onLoaded;
    };
    auto owner = std::make_unique<Owner>();
    int loads = 0;
    // Release comes first, while `ad` still exists. The reset then destroys `onLoaded` itself, in
    // the middle of its own call.
    owner->onLoaded = [&] {
        ++loads;
        owner->ad.Release();
        owner.reset();  // the handler running now belonged to it
    };
    // A plain pointer for the listener to use, as `owner` is emptied by the handler.
    Owner* o = owner.get();
    // The getter copies `onLoaded` into the handlers it returns, and that copy is what runs.
    // Calling the owner's member in place would leave the code running in a destroyed function
    // object.
    AdSandbox* s = o->ad.Prepare(
        AdNetwork::AdMob, AdFormat::Interstitial, "unit-1",
        SandboxAd::Dispatch([o] { return SandboxAd::Handlers{.loaded = o->onLoaded}; }));
    ASSERT_EQ(s, &sandbox);
    // Held weakly so that the test itself doesn't keep the slot alive and hide a reference kept by
    // the sandbox.
    std::weak_ptr<AdSlot> slot = o->ad.slot();
    sandbox.Load(o->ad.slot());
    Run(2);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(owner);
    EXPECT_TRUE(slot.expired()) << "the sandbox keeps no slot alive";
}

TEST_F(SandboxAdTest, PrepareMakesTheSlotOnceAndShowNeedsALoad) {
    SandboxAd ad;
    ASSERT_EQ(ad.Prepare(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo, "first", Silent()),
              &sandbox);
    const std::shared_ptr<AdSlot> first = ad.slot();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->network, AdNetwork::AudienceNetwork);
    EXPECT_EQ(first->format, AdFormat::RewardedVideo);
    // A second Prepare keeps the slot and ignores the new network, format and unit, so callers can
    // call it before each load without losing an ad already loaded.
    ad.Prepare(AdNetwork::AdMob, AdFormat::Interstitial, "second", Silent());
    EXPECT_EQ(ad.slot(), first);
    EXPECT_EQ(first->unit, "first");

    EXPECT_FALSE(ad.Show()) << "not loaded";
    sandbox.Load(ad.slot());
    Run(2);
    EXPECT_TRUE(ad.Loaded());
    EXPECT_TRUE(ad.Show());
    EXPECT_EQ(first->state, AdSlot::State::Showing);
    // Loaded means ready to show, so it turns false as soon as the ad is on screen.
    EXPECT_FALSE(ad.Loaded());
}

TEST_F(SandboxAdTest, WithoutASandboxNothingIsMadeOrShown) {
    // The fixture's destructor puts back the sandbox that was current before the test, so this
    // needs no undoing.
    AdSandbox::SetCurrent(nullptr);
    SandboxAd ad;
    EXPECT_EQ(ad.Prepare(AdNetwork::AdMob, AdFormat::Interstitial, "unit-1", Silent()), nullptr);
    EXPECT_FALSE(ad.slot());
    EXPECT_FALSE(ad.Loaded());
    EXPECT_FALSE(ad.Show());
    ad.Release();  // nothing to release
}

// One way for an ad to let go of its slot, with the state the slot should be left in.
struct DropCase {
    const char* name;
    bool release;        // Release, or else Forget
    bool withSandbox;    // a sandbox current when dropping
    AdSlot::State left;  // the slot's state afterwards
};

class SandboxAdDrop : public SandboxAdTest, public testing::WithParamInterface<DropCase> {};

TEST_P(SandboxAdDrop, SilencesTheSlotAndTellsTheSandboxOnlyOnRelease) {
    SandboxAd ad;
    ad.Prepare(AdNetwork::AdMob, AdFormat::Interstitial, "unit-1", Silent());
    // A second owner, so that the slot can still be examined after `ad` has let go of it.
    const std::shared_ptr<AdSlot> slot = ad.slot();
    sandbox.Load(slot);
    Run(2);
    ASSERT_EQ(slot->state, AdSlot::State::Loaded);
    // Cleared only after the load, so the slot exists and is full when the sandbox goes out of
    // reach.
    if (!GetParam().withSandbox) AdSandbox::SetCurrent(nullptr);
    if (GetParam().release)
        ad.Release();
    else
        ad.Forget();
    EXPECT_FALSE(ad.slot());
    // The listener goes in all three cases, so the slot can't call back into an ad that has
    // dropped it.
    EXPECT_FALSE(slot->listener);
    EXPECT_EQ(slot->state, GetParam().left);
}

// Destroying takes both a Release and a current sandbox to tell. With either one absent the slot
// is only silenced and stays Loaded.
INSTANTIATE_TEST_SUITE_P(
    Ways, SandboxAdDrop,
    testing::Values(DropCase{"release_destroys_it", true, true, AdSlot::State::Destroyed},
                    DropCase{"release_without_sandbox", true, false, AdSlot::State::Loaded},
                    DropCase{"forget_leaves_it_loaded", false, true, AdSlot::State::Loaded}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
