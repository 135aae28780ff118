// The social button runs the action its scene data names, with its coins where the action pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/EngagementAds.h"
#include "engagement/SocialButton.h"
#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

using namespace game;

namespace engagement_test {
namespace {

// Records the social requests as "Name coins".
class RecordingAds : public EngagementAds {
  public:
    // What Present() answers. Turning it off imitates an ad manager that is installed but not
    // there to use.
    bool present = true;
    std::vector<std::string> calls;

    bool Present() const override { return present; }
    int IsAppReviewOn() const override { return 0; }
    std::string RateDesc() const override { return ""; }
    std::string ShareDesc() const override { return ""; }
    int RateCoins() const override { return 0; }
    int ShareCoins() const override { return 0; }
    void RatePopupCheckDone() override {}
    // Left out of the record, like the settings above, so the list holds nothing but the requests
    // a button can make.
    void AddCoinsWithDelay(float, int, RewardDescType) override {}
    void ShowRatePopUp() override { calls.push_back("ShowRatePopUp"); }
    void FacebookShare(int c) override { Record("FacebookShare", c); }
    // Recorded under the action's name, not the method's, because the test compares these texts
    // with its table.
    void FBLike(int c) override { Record("FacebookLike", c); }
    void InstagramFollow(int c) override { Record("InstagramFollow", c); }
    void TwitterFollow(int c) override { Record("TwitterFollow", c); }
    void YoutubeSubscribe(int c) override { Record("YoutubeSubscribe", c); }
    void ShowLeaderBoards() override { calls.push_back("ShowLeaderboards"); }
    void ShowAchievements() override { calls.push_back("ShowAchievements"); }

  private:
    // Puts the coins into the text, so a wrong amount fails the comparison too: 40 coins give
    // "TwitterFollow 40". Requests without coins are recorded as the bare name.
    void Record(const char* name, int coins) {
        calls.push_back(std::string(name) + " " + std::to_string(coins));
    }
};

class SocialActionTest : public ::testing::Test {
  protected:
    // Clears the process-wide state before installing the recorder, then loads an empty scene and
    // ticks once, so a scene is up before a test creates objects.
    SocialActionTest() {
        game::ResetProcessState();
        EngagementAds::Install(&ads);
        engine.scenes().Register("s", 0, [](sluice::Scene&) {});
        engine.scenes().Load("s");
        engine.Tick();
    }
    // Runs before the members are destroyed, so the installed pointer never outlives the recorder
    // it points to.
    ~SocialActionTest() override { EngagementAds::Install(nullptr); }

    // A button carrying a social button with that action and 40 coins, one frame on.
    sluice::Button* Make(SocialButton::Action action) {
        sluice::SceneObject* o = engine.CreateObject("Social");
        auto* button = o->Add<sluice::Button>();
        auto* social = o->Add<SocialButton>();
        social->action = action;
        social->RewardCoins = 40;
        engine.Tick(1.0 / 60.0);
        return button;
    }

    // Declared before the engine and therefore destroyed after it, so the recorder is still there
    // while the engine's objects go away.
    RecordingAds ads;
    sluice::Engine engine;
};

TEST_F(SocialActionTest, APressRunsTheNamedActionOnce) {
    using A = SocialButton::Action;
    const struct {
        A action;
        const char* call;
    } cases[] = {
        {A::FacebookLike, "FacebookLike 40"},         {A::FacebookShare, "FacebookShare 40"},
        {A::InstagramFollow, "InstagramFollow 40"},   {A::TwitterFollow, "TwitterFollow 40"},
        {A::YoutubeSubscribe, "YoutubeSubscribe 40"}, {A::ShowLeaderboards, "ShowLeaderboards"},
        {A::ShowAchievements, "ShowAchievements"},
    };
    for (const auto& c : cases) {
        // The buttons of earlier cases stay in the scene. With the list emptied first, a single
        // matching entry shows that only the pressed button acted, and only once.
        ads.calls.clear();
        Make(c.action)->Click();
        EXPECT_EQ(ads.calls, std::vector<std::string>{c.call}) << c.call;
    }
}

TEST_F(SocialActionTest, WithoutAnAdManagerAPressDoesNothing) {
    // Covers both ways of having no ad manager: one that is installed but reports itself absent,
    // and then none at all. In the second case the recorder is out of reach, so what counts is
    // that the press returns normally.
    ads.present = false;
    Make(SocialButton::Action::TwitterFollow)->Click();
    EngagementAds::Install(nullptr);
    Make(SocialButton::Action::ShowAchievements)->Click();
    EXPECT_TRUE(ads.calls.empty());
}

}  // namespace
}  // namespace engagement_test
