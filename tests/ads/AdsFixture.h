#pragma once
// The ad manager with both adapters and the analytics set-up on one object, over sandbox
// networks on a manual clock. Run() moves the manual clock and the game clock together in
// frames of 0.1 s (the game clock holds while a test ad is on screen).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/adapters/AllAdsHandler.h"
#include "ads/adapters/FacebookAdHandler.h"
#include "ads/manager/AdComponents.h"
#include "ads/manager/AdManager.h"
#include "ads/manager/AnalyticsSetup.h"
#include "platform/ads/AdSandbox.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"

namespace ads_test {

using namespace game;

class AdsTest : public testing::Test {
  protected:
    explicit AdsTest(bool analyticsAvailable = true) : analytics(analyticsAvailable) {
        ResetAll();
        RegisterAdComponents(registry);  // the delayed calls by name
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
        sluice::StoredSettings::SetInt("SessionCount", 2);
        sluice::AdSandbox::SetCurrent(&sandbox);
        sluice::Analytics::SetCurrent(&analytics);
        sandbox.AttachTo(engine);
        analytics.AttachTo(engine);
        AdManager::reachability = [this] { return reachable; };
        sluice::SceneObject* o = engine.CreateObject("AdManager");
        ads = o->Add<AdManager>();
        all = o->Add<AllAdsHandler>();
        all->AdmobAdUnitID = "admob-interstitial";
        all->AdmobRewardID = "admob-rewarded";
        all->ThirdAdsPlacementId = "rewardedVideo";
        fb = o->Add<FacebookAdHandler>();
        firebase = engine.CreateObject("AnalyticsSetup")->Add<AnalyticsSetup>();
        engine.Tick(0.001);  // first frames: the adapters take the SDK objects
    }
    ~AdsTest() override {
        engine.scenes().UnloadAll();
        ResetAll();
        sluice::AdSandbox::SetCurrent(nullptr);
        sluice::Analytics::SetCurrent(nullptr);
        sluice::StoredSettings::Install(nullptr);
    }
    static void ResetAll() {
        AdManager::ResetStatics();
        AllAdsHandler::ResetStatics();
        FacebookAdHandler::ResetStatics();
        AnalyticsSetup::ResetStatics();
        sluice::GameClock::SetTimeScale(1);
    }

    // The rotations (and the Audience Network switch) a configuration would give, then the
    // rotations restarted with the networks initialised.
    void Configure(std::vector<int> interstitials, std::vector<int> videos, bool audience = false) {
        AdManager::settings.RotationAdsList = std::move(interstitials);
        AdManager::settings.RotationVideoAdsList = std::move(videos);
        AllAdsHandler::settings.IsFBAdsOn = audience ? 1 : 0;
        ads->SetInitialAdIndex(true);
    }
    void Plan(sluice::AdNetwork network, sluice::AdNetworkPlan::Fill fill) {
        sluice::AdSandboxPlan plan = sandbox.plan();
        plan.For(network).fill = fill;
        sandbox.SetPlan(plan);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            clock.Advance(0.1);
            engine.Tick(0.1);
        }
    }
    // Game time to reach, frames of 0.1 s (nothing on screen).
    void RunToGameTime(double t) {
        while (sluice::GameClock::time() < t - 1e-6) {
            clock.Advance(0.1);
            engine.Tick(std::min(0.1, t - sluice::GameClock::time()));
        }
    }
    std::size_t Shown() const { return sandbox.journal().size(); }
    const sluice::ShownAd& Last() const { return sandbox.journal().back(); }
    static int Stored(const std::string& key) { return sluice::StoredSettings::GetInt(key, 0); }

    sluice::ComponentRegistry registry;
    sluice::Engine engine;
    sluice::ManualAdClock clock;
    sluice::AdSandbox sandbox{sluice::AdSandboxPlan::FillEverything(), &clock};
    sluice::Analytics analytics;
    bool reachable = true;
    AdManager* ads = nullptr;
    AllAdsHandler* all = nullptr;
    FacebookAdHandler* fb = nullptr;
    AnalyticsSetup* firebase = nullptr;
};

}  // namespace ads_test
