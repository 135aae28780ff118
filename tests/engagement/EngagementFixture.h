/*
 * Gives each test its own engine, with an empty settings store and test services installed as the
 * process-wide current ones, and removes them afterwards. The constructor only registers the
 * scene; its objects are built when Start() loads it, so a test sets build and extra before that
 * call. From then on a test clicks buttons by name, runs frames and reads the result through
 * Shown(), ClaimShown() and Flag().
 */
#pragma once
// A first scene with the real engagement popups, the claim popup and an ad manager that does
// not run start-up, on a memory store, with the review, notification, clipboard and link
// services of a test. Frames are 1/60 s of game time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/manager/AdManager.h"
#include "game/BuildSettings.h"
#include "game/GameRuntime.h"
#include "game/scenes/EngagementPages.h"
#include "game/scenes/ProgressionPages.h"
#include "game/scenes/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/device/MemoryClipboard.h"
#include "platform/links/RecordingLinkOpener.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/review/InAppReview.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/StoreManager.h"

namespace engagement_test {

using namespace game;

class EngagementTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngagementTest() {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
        game::ResetProcessState();
        review.AttachTo(engine);
        sluice::InAppReview::SetCurrent(&review);
        sluice::LocalNotifications::SetCurrent(&notifications);
        sluice::Clipboard::SetCurrent(&clipboard);
        // Reads online at each call, so a test can change the connection in the middle of a run.
        AdManager::reachability = [this] { return online; };
        build.applicationId = "com.sluice.test";
        build.videoChannelUrl = "https://video.example/channel";
        build.twitterPageUrl = "https://social.example/twitter";
        build.facebookPageUrl = "https://social.example/facebook";
        build.instagramPageUrl = "https://social.example/instagram";
        build.developerPageUrl = "https://play.google.com/store/apps/dev?id=1";
        engine.scenes().Register("Start", 0, [this](sluice::Scene& s) { Build(s); });
    }
    // The scenes go first, while the services and the store are still installed for whatever their
    // objects do on unloading. The current pointers are cleared here because they point at
    // members, which are destroyed once this body ends.
    ~EngagementTest() override {
        engine.scenes().UnloadAll();
        sluice::InAppReview::SetCurrent(nullptr);
        sluice::LocalNotifications::SetCurrent(nullptr);
        sluice::Clipboard::SetCurrent(nullptr);
        game::ResetProcessState();
        sluice::StoredSettings::Install(nullptr);
    }

    void Build(sluice::Scene& s) {
        ads = s.CreateObject("AdManager")->Add<AdManager>();
        ads->settings.ShareUrl = "https://share.example/sluice";
        popups = game::ui::CanvasObject(s, "RCCCanvas", 60);
        game::BuildClaimPopup(s, popups);
        game::BuildEngagementPopups(s, popups, ads, build);
        // Runs last so that it can look up or extend what is built above.
        if (extra) extra(s);
    }

    // Loads the scene and runs its first frame; the ad manager gets its popup list as
    // start-up would give it.
    void Start() {
        engine.scenes().Load("Start");
        Frames(1);
        const auto& children = popups->children();
        // Leaves out the last three children: 8 children give indexes 0 to 4, and 3 or fewer give
        // none. Adding 3 on the left keeps the unsigned size from wrapping below zero. An extra
        // that adds children to popups moves the cut.
        for (std::size_t i = 0; i + 3 < children.size(); ++i)
            ads->prompts.allPopups.emplace_back(children[i].get());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // Rounds to the nearest frame, so 0.5 s is 30 frames even if the division lands just under 30;
    // less than half a frame runs none.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    sluice::SceneObject* Find(const std::string& name) { return engine.Find(name, true); }
    // An unknown name counts as not shown, so a negative check passes for a misspelled one too.
    bool Shown(const std::string& name) {
        sluice::SceneObject* o = Find(name);
        return o && o->activeInTree();
    }
    // A failed assertion ends only this helper, and the test carries on after it.
    void Click(const std::string& name) {
        sluice::SceneObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* b = o->Get<sluice::Button>();
        ASSERT_NE(b, nullptr) << name;
        b->Click();
    }
    // Looks at the popup's own switch, not its parents' as Shown() does.
    bool ClaimShown() {
        return CoinsClaimPopHandler::Instance &&
               CoinsClaimPopHandler::Instance->sceneObject()->activeOwn();
    }
    // A key that was never stored reads the same as a stored "false".
    static std::string Flag(std::string_view key) {
        return sluice::StoredSettings::GetString(key, "false");
    }

    sluice::Engine engine;
    sluice::InAppReview review;
    sluice::LocalNotifications notifications;
    sluice::MemoryClipboard clipboard;
    sluice::RecordingLinkOpener links;
    game::BuildSettings build;
    bool online = true;
    std::function<void(sluice::Scene&)> extra;  // more scene data, built last
    // Null until Start(); the scene owns both objects, so neither pointer may be used after an
    // unload.
    AdManager* ads = nullptr;
    sluice::SceneObject* popups = nullptr;
};

}  // namespace engagement_test
