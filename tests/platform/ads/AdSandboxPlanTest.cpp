// Reading the sandbox plan: what each form of a network's entry sets, and the texts refused.
#include <gtest/gtest.h>

#include "platform/ads/AdSandboxPlan.h"

namespace {

using sluice::AdNetworkPlan;
using sluice::AdSandboxPlan;

TEST(AdSandboxPlan, ReadsEveryFormOfANetworkEntry) {
    std::string why;
    // The three entries use different forms on purpose: AdMob gives a word and a single number,
    // AudienceNetwork an object and a pair, ThirdAds a list, so one text covers each way of
    // writing `fill`.
    const auto plan = AdSandboxPlan::Parse(R"({
        "seed": 9,
        "AdMob": {"fill": "never", "loadSeconds": 2, "rewarded": "close-early"},
        "AudienceNetwork": {"fill": {"rate": 0.25, "seed": 7}, "loadSeconds": [0.1, 0.3],
                            "interstitial": "visit"},
        "ThirdAds": {"fill": [true, false], "rewarded": "skip", "interstitial": "close"}
    })",
                                           &why);
    // Has to stop the test here, because the lines below reach into the plan.
    ASSERT_TRUE(plan) << why;
    EXPECT_EQ(plan->seed, 9u);
    EXPECT_EQ(plan->admob.fill, AdNetworkPlan::Fill::Never);
    // A single number sets both ends of the range: 2 gives a least and a most of 2, so the load
    // time is fixed.
    EXPECT_EQ(plan->admob.loadMinSeconds, 2);
    EXPECT_EQ(plan->admob.loadMaxSeconds, 2);
    EXPECT_EQ(plan->admob.rewarded, AdNetworkPlan::RewardedViewer::CloseEarly);
    EXPECT_EQ(plan->audienceNetwork.fill, AdNetworkPlan::Fill::Rate);
    EXPECT_EQ(plan->audienceNetwork.rate, 0.25);
    EXPECT_EQ(plan->audienceNetwork.rateSeed, 7u);
    EXPECT_EQ(plan->audienceNetwork.loadMaxSeconds, 0.3);
    EXPECT_EQ(plan->audienceNetwork.interstitial, AdNetworkPlan::InterstitialViewer::Visit);
    EXPECT_EQ(plan->thirdAds.fill, AdNetworkPlan::Fill::Sequence);
    EXPECT_EQ(plan->thirdAds.sequence, (std::vector<bool>{true, false}));
    EXPECT_EQ(plan->thirdAds.rewarded, AdNetworkPlan::RewardedViewer::Skip);
    EXPECT_EQ(plan->thirdAds.interstitial, AdNetworkPlan::InterstitialViewer::Close);
}

TEST(AdSandboxPlan, AnEmptyPlanFillsEveryNetworkWithNobodyActing) {
    // A caller that doesn't want the reason may pass null, at least for a text that parses.
    const auto plan = AdSandboxPlan::Parse("{}", nullptr);
    ASSERT_TRUE(plan);
    for (auto n : {sluice::AdNetwork::AdMob, sluice::AdNetwork::AudienceNetwork,
                   sluice::AdNetwork::ThirdAds}) {
        // A missing network entry leaves the defaults in place, and `For` picks the entry by enum
        // value.
        EXPECT_EQ(plan->For(n).fill, AdNetworkPlan::Fill::Always);
        EXPECT_EQ(plan->For(n).loadMinSeconds, 0.5);
        EXPECT_EQ(plan->For(n).loadMaxSeconds, 1.5);
        EXPECT_EQ(plan->For(n).rewarded, AdNetworkPlan::RewardedViewer::Player);
    }
}

struct Refused {
    const char* name;
    const char* json;
    const char* why;  // part of the reason given
};

class AdSandboxPlanRefuses : public testing::TestWithParam<Refused> {};

// The reason is matched as a substring, so its wording may change around the part given. A refusal
// that leaves `why` empty fails too.
TEST_P(AdSandboxPlanRefuses, SaysWhy) {
    std::string why;
    EXPECT_FALSE(AdSandboxPlan::Parse(GetParam().json, &why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

// The names become part of the test names, so GoogleTest needs them unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, AdSandboxPlanRefuses,
    testing::Values(
        Refused{"NotJson", "{\"AdMob\":", "not a JSON object"},
        Refused{"AnArray", "[]", "not a JSON object"},
        Refused{"UnknownNetwork", R"({"Admob": {}})", "unknown key \"Admob\""},
        Refused{"UnknownKey", R"({"AdMob": {"fil": "never"}})", "unknown key"},
        Refused{"FillWord", R"({"AdMob": {"fill": "sometimes"}})", "AdMob.fill"},
        Refused{"RateAboveOne", R"({"AdMob": {"fill": {"rate": 1.5}}})", "from 0 to 1"},
        Refused{"RateMissing", R"({"AdMob": {"fill": {"seed": 3}}})", "needs"},
        Refused{"EmptySequence", R"({"AdMob": {"fill": []}})", "1 to 10000"},
        Refused{"SequenceOfNumbers", R"({"AdMob": {"fill": [1, 0]}})", "true or false"},
        Refused{"NegativeLoad", R"({"AdMob": {"loadSeconds": -1}})", "seconds"},
        Refused{"LoadRangeBackwards", R"({"AdMob": {"loadSeconds": [2, 1]}})", "least above most"},
        Refused{"RewardedWord", R"({"ThirdAds": {"rewarded": "maybe"}})", "ThirdAds.rewarded"},
        Refused{"NegativeSeed", R"({"seed": -4})", "whole number"}),
    [](const testing::TestParamInfo<Refused>& p) { return std::string(p.param.name); });

TEST(AdSandboxPlan, RefusesAPlanOverItsSizeCap) {
    // The text stays well-formed JSON while it grows by five bytes a turn. At 64 KiB it holds
    // about 13,000 entries, which also breaks the list's limit of 10000, so finding "64 KiB" in
    // the reason shows that the size is what gets reported.
    std::string big = "{\"AdMob\": {\"fill\": [";
    while (big.size() <= AdSandboxPlan::kMaxFileBytes) big += "true,";
    big += "true]}}";
    std::string why;
    EXPECT_FALSE(AdSandboxPlan::Parse(big, &why));
    EXPECT_NE(why.find("64 KiB"), std::string::npos) << why;
}

}  // namespace
