// The game's links behind level play's ports: what the screens show for the session's requests,
// and what the ad manager hears of play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/manager/AdManager.h"
#include "game/GameRuntime.h"
#include "game/LevelAdsLink.h"
#include "platform/core/Engine.h"
#include "platform/settings/StoredSettings.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"
#include "screens/LevelScreensLink.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/SoundManager.h"
#include "screens/UiHandler.h"

namespace game_test {
namespace {

using namespace game;
using sluice::SceneObject;

// An ad manager that writes down the page reports and holds the rate-prompt callback.
class RecordingAds : public sluice::ComponentOf<RecordingAds, AdManager> {
  public:
    // One page report as the ad manager received it, kept in call order so a test can check both
    // the count and the contents.
    struct Report {
        PageType page;
        int level, score;
    };
    std::vector<Report> reports;
    std::vector<int> ratePromptLevels;
    // The prompt's callback is kept here unrun, so the test itself decides when the prompt is
    // over. It is empty until a prompt is asked for, and a later request replaces it.
    std::function<void()> pending;

    void RunActions(PageType page, int level, int score) override {
        reports.push_back({page, level, score});
    }
    void ShowRatePopWithCallback(int level, std::function<void()> cb) override {
        ratePromptLevels.push_back(level);
        pending = std::move(cb);
    }
};

// Each test talks to the links through the ports and then looks at the plain widgets, statics or
// ad manager behind them.
class LevelLinks : public ::testing::Test {
  protected:
    LevelLinks() {
        // Statics and stored settings outlive a test, so both are cleared before any widget is
        // made, and again in the destructor. The engine member already exists when this body runs.
        game::ResetProcessState();
        sluice::StoredSettings::Install(nullptr);
        SceneObject* canvas = engine.CreateObject("Canvas");
        // The canvas stays inactive until the handler's fields are filled, so that activating it
        // at the end never meets a half-wired handler.
        canvas->Activate(false);
        ui = canvas->Add<game::UiHandler>();
        // Three stars, so the valid indices are 0 to 2; the star test relies on 3 being out of
        // range.
        for (int i = 0; i < 3; ++i)
            ui->display.stars.emplace_back(
                engine.CreateObject("star" + std::to_string(i), canvas)->Add<sluice::Image>());
        ui->levelTxt = engine.CreateObject("levelTxt", canvas)->Add<sluice::Text>();
        ui->lcLevelNumTxt = engine.CreateObject("lcLevelNumTxt", canvas)->Add<sluice::Text>();
        ui->levelTimerTxt = engine.CreateObject("levelTimerTxt", canvas)->Add<sluice::Text>();
        ui->bossLvlBtn = engine.CreateObject("bossLvlBtn", canvas);
        ui->bonusBtn = engine.CreateObject("bonusBtn", canvas);
        ui->chestBtn = engine.CreateObject("chestBtn", canvas);
        canvas->Activate(true);
    }
    // A destructor body runs before the members go, so the process state is reset while the engine
    // and its canvas still exist.
    ~LevelLinks() override {
        game::ResetProcessState();
        sluice::StoredSettings::Install(nullptr);
    }

    // The ports are looked up on every call instead of being stored, so a test uses whichever link
    // is current at that moment.
    game::LevelScreens& screens() { return *game::LevelScreens::Current(); }
    game::LevelAds& ads() { return *game::LevelAds::Current(); }

    sluice::Engine engine;
    game::UiHandler* ui = nullptr;
};

TEST_F(LevelLinks, TheLevelLabelGoesOnTheInGameAndTheCompleteTexts) {
    screens().ShowLevelLabel("LEVEL 7");
    EXPECT_EQ(ui->levelTxt->text, "LEVEL 7");
    EXPECT_EQ(ui->lcLevelNumTxt->text, "LEVEL 7");
}

TEST_F(LevelLinks, TheTimerTextFollowsTheLevel) {
    screens().ShowLevelTimer(true);
    EXPECT_TRUE(ui->levelTimerTxt->sceneObject()->activeOwn());
    screens().ShowLevelTimer(false);
    EXPECT_FALSE(ui->levelTimerTxt->sceneObject()->activeOwn());
}

TEST_F(LevelLinks, EachResultButtonShowsAsAsked) {
    // The bits of the mask run through all eight combinations; mask 5, for example, asks for boss
    // and chest without bonus. The same buttons serve every round, so hiding is tested too: going
    // from 3 to 4 must turn boss and bonus off and chest on.
    for (int mask = 0; mask < 8; ++mask) {
        const bool boss = mask & 1, bonus = mask & 2, chest = mask & 4;
        screens().ShowResultButtons(boss, bonus, chest);
        EXPECT_EQ(ui->bossLvlBtn->activeOwn(), boss) << mask;
        EXPECT_EQ(ui->bonusBtn->activeOwn(), bonus) << mask;
        EXPECT_EQ(ui->chestBtn->activeOwn(), chest) << mask;
    }
}

TEST_F(LevelLinks, AStarShowsItsShareByAreaAndPunchesOnItsOwn) {
    // A known fill on the neighbouring star shows up any write that goes to the wrong index.
    ui->display.stars[1]->fillLevel = 0.25f;
    screens().SetStarFill(0, 0.4f);
    // The expected value comes from the link's own conversion, so this checks that the share is
    // converted and reaches the right star, not the shape of the curve.
    EXPECT_FLOAT_EQ(ui->display.stars[0]->fillLevel, game::LevelScreensLink::StarFillHeight(0.4f));
    EXPECT_FLOAT_EQ(ui->display.stars[1]->fillLevel, 0.25f);
    screens().SetStarFill(3, 1);  // no such star: nothing happens
    screens().PunchStar(1);
    EXPECT_TRUE(engine.tweens().IsTweening(&ui->display.stars[1]->transform()));
    EXPECT_FALSE(engine.tweens().IsTweening(&ui->display.stars[0]->transform()));
}

TEST_F(LevelLinks, TheLevelAndTheStarsAreTheScreensOwn) {
    // Each value is checked twice: in the screens' static, which proves where it is kept, and read
    // back through the port.
    screens().SetCurrentLevel(4);
    EXPECT_EQ(game::LevelSelectionHandler::currentLevel, 4);
    EXPECT_EQ(screens().CurrentLevel(), 4);
    screens().SetStarsCollected(2);
    EXPECT_EQ(game::UIHandlerBase::starsCollected, 2);
    EXPECT_EQ(screens().StarsCollected(), 2);
}

TEST_F(LevelLinks, BonusCoinsShowOnTheBonusPanel) {
    SceneObject* panel = engine.CreateObject("bonus panel");
    // Hidden first, so that finding it active later proves the call opened it.
    panel->Activate(false);
    ui->bonusCollectedPanel = panel;
    ui->bonusText = engine.CreateObject("bonus text")->Add<sluice::Text>();
    screens().ShowBonusCollected(37);
    EXPECT_TRUE(panel->activeOwn());
    EXPECT_EQ(ui->bonusText->text, "37");
}

TEST_F(LevelLinks, TheWaterIsMutedWithTheSoundEffects) {
    // Both values are set explicitly, so the result does not hang on the flag's default, and the
    // flag is left false at the end.
    SoundManager::muted = true;
    EXPECT_TRUE(screens().SoundsMuted());
    SoundManager::muted = false;
    EXPECT_FALSE(screens().SoundsMuted());
}

TEST_F(LevelLinks, WithoutAnAdManagerNothingHoldsTheResult) {
    ads().LevelStarted(3);
    bool shown = false;
    // False tells the caller to show the result itself, which is why the callback must not have
    // run as well.
    EXPECT_FALSE(ads().HoldResultForRatePrompt(4, [&] { shown = true; }));
    EXPECT_FALSE(shown);
}

TEST_F(LevelLinks, TheAdManagerHearsOfPlayAsAnInGamePageAndHoldsTheResultForItsPrompt) {
    // The manager is added after the fixture is complete, so the link has to cope with one that
    // turns up late.
    auto* manager = engine.CreateObject("AdManager")->Add<RecordingAds>();
    ads().LevelStarted(5);
    ASSERT_EQ(manager->reports.size(), 1u);
    EXPECT_EQ(manager->reports[0].page, AdManager::InGame);
    EXPECT_EQ(manager->reports[0].level, 5);
    EXPECT_EQ(manager->reports[0].score, 0);

    bool shown = false;
    // True means the result is held: the caller waits, and only the callback releases it.
    EXPECT_TRUE(ads().HoldResultForRatePrompt(6, [&] { shown = true; }));
    EXPECT_EQ(manager->ratePromptLevels, std::vector<int>{6});
    EXPECT_FALSE(shown);
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(manager->pending);
    manager->pending();
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace game_test
