// The settings page's toggles, the button press sound and the vibration requests.
#include <gtest/gtest.h>

#include <string>

#include "SoundTestSupport.h"
#include "platform/device/Vibrator.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"
#include "screens/ButtonSound.h"
#include "screens/Settings.h"
#include "screens/Vibration.h"

using namespace game;

namespace sluice::testing {
namespace {

// Builds a hidden settings page on top of a loaded sound manager. Each toggle is an animation
// controller whose "isOn" switch is the state shown to the player, and a test prepares stored
// values and mute flags before it activates the page.
class SettingsPage : public SoundScene {
  protected:
    void SetUp() override {
        SoundScene::SetUp();
        // The request list is shared by the whole process, so it is emptied before and after each
        // test; otherwise requests from one test would show up in another's comparison.
        Vibrator::ClearRequests();
        Load();
        page = engine.CreateObject("Settings");
        // Hidden before Settings is added, so that the page first opens when the test says so,
        // with the states the test has prepared.
        page->Activate(false);
        settings = page->Add<Settings>();
        sound = engine.CreateObject("Sound", page)->Add<AnimationController>();
        music = engine.CreateObject("Music", page)->Add<AnimationController>();
        vibration = engine.CreateObject("Vibration", page)->Add<AnimationController>();
        settings->soundBtn = sound;
        settings->musicBtn = music;
        settings->vibrationBtn = vibration;
    }
    void TearDown() override {
        Vibrator::ClearRequests();
        SoundScene::TearDown();
    }
    SceneObject* page = nullptr;
    Settings* settings = nullptr;
    AnimationController *sound = nullptr, *music = nullptr, *vibration = nullptr;
};

TEST_F(SettingsPage, OpeningShowsTheCurrentStates) {
    // Sounds and vibration are off while music stays on, so a toggle that read another one's state
    // would be noticed.
    SoundManager::Instance->DisableSounds();
    StoredSettings::SetInt(SaveKeys::vibration.name, 0);
    page->Activate(true);
    EXPECT_FALSE(sound->SwitchOn("isOn"));
    EXPECT_TRUE(music->SwitchOn("isOn"));
    EXPECT_FALSE(vibration->SwitchOn("isOn"));
    // Shown again each time the page opens.
    page->Activate(false);
    // Both sound and music are now the reverse of the first opening, so the second one passes only
    // if the states are read afresh.
    SoundManager::Instance->EnableSounds();
    SoundManager::Instance->DisableMusic();
    page->Activate(true);
    EXPECT_TRUE(sound->SwitchOn("isOn"));
    EXPECT_FALSE(music->SwitchOn("isOn"));
}

// One toggle action, the key it stores under and the state it starts from.
struct ToggleCase {
    const char* action;
    std::string_view key;
    bool startOn;
};

class Toggles : public SettingsPage, public ::testing::WithParamInterface<ToggleCase> {};

// Presses a toggle once and checks the stored value, the manager's flag and the switch together.
// For ToggleMusic from on, 1 is stored first; after the press the test expects 0, musicMuted true,
// no music playing and "isOn" false.
TEST_P(Toggles, FlipStoresOneOrZeroAndSwitches) {
    const ToggleCase c = GetParam();
    StoredSettings::SetInt(c.key, c.startOn ? 1 : 0);
    // The manager was loaded in SetUp, before the value above was stored, so its flags still say
    // on. Switching it off by hand makes the live state agree with the stored 0 before the page
    // opens.
    if (!c.startOn) {
        SoundManager::Instance->DisableMusic();
        SoundManager::Instance->DisableSounds();
    }
    page->Activate(true);
    // Calls the action by its name, as a button does; a false result means that no such action
    // exists, and the checks below would then be pointless.
    ASSERT_TRUE(settings->CallAction(c.action));
    const bool nowOn = !c.startOn;
    EXPECT_EQ(StoredSettings::GetInt(c.key, -1), nowOn ? 1 : 0);
    // The key decides which effects are checked, as music has a player to look at, sounds a flag
    // and vibration a device request.
    if (c.key == SaveKeys::musicIsOn.name) {
        EXPECT_EQ(SoundManager::musicMuted, !nowOn);
        EXPECT_EQ(Music().isPlaying(), nowOn);
        EXPECT_EQ(music->SwitchOn("isOn"), nowOn);
    } else if (c.key == SaveKeys::soundsIsOn.name) {
        EXPECT_EQ(SoundManager::muted, !nowOn);
        EXPECT_EQ(sound->SwitchOn("isOn"), nowOn);
    } else {
        // Switching vibration on buzzes once for 200 ms; switching it off is silent.
        const std::vector<Vibrator::Request> want =
            nowOn ? std::vector<Vibrator::Request>{{Vibrator::Request::Kind::Vibrate, 200, {}, -1}}
                  : std::vector<Vibrator::Request>{};
        EXPECT_EQ(Vibrator::Requests(), want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Toggles,
    ::testing::Values(ToggleCase{"ToggleMusic", SaveKeys::musicIsOn.name, true},
                      ToggleCase{"ToggleMusic", SaveKeys::musicIsOn.name, false},
                      ToggleCase{"ToggleSounds", SaveKeys::soundsIsOn.name, true},
                      ToggleCase{"ToggleSounds", SaveKeys::soundsIsOn.name, false},
                      ToggleCase{"ToggleVibration", SaveKeys::vibration.name, true},
                      ToggleCase{"ToggleVibration", SaveKeys::vibration.name, false}),
    [](const auto& p) {
        // Gives test names such as ToggleMusicFromOn, which are unique because each action appears
        // once per starting state.
        return std::string(p.param.action) + (p.param.startOn ? "FromOn" : "FromOff");
    });

// Flipping and applying are separate steps: OnOrOFF changes the switch, and OnOffSounds stores and
// applies whatever the switch shows at that moment. The order of the two calls therefore decides
// the result, 1 without a flip and 0 after one.
TEST_F(SettingsPage, ActionsReadTheToggleAsItIsWhenTheyRun) {
    page->Activate(true);
    // Without a flip first, OnOffSounds applies the state the toggle already shows (on).
    settings->OnOffSounds(*sound);
    EXPECT_EQ(StoredSettings::GetInt(SaveKeys::soundsIsOn.name, -1), 1);
    settings->OnOrOFF(*sound);
    settings->OnOffSounds(*sound);
    EXPECT_EQ(StoredSettings::GetInt(SaveKeys::soundsIsOn.name, -1), 0);
    EXPECT_TRUE(SoundManager::muted);
}

TEST_F(SettingsPage, PrivacyPolicyGoesToTheHandlerWhenThereIsOne) {
    settings->PrivacyPolicyClicked();  // none: nothing happens
    int opened = 0;
    Settings::privacyPolicyHandler = [&] { ++opened; };
    EXPECT_TRUE(settings->CallAction("PrivacyPolicyClicked"));
    // The handler is static and holds a reference to the local counter, so it must be cleared
    // before this test returns.
    Settings::privacyPolicyHandler = nullptr;
    EXPECT_EQ(opened, 1);
}

using Buttons = SoundScene;

TEST_F(Buttons, ButtonSoundPlaysClipZeroOfPlayerThree) {
    SoundManager& m = Load();
    SceneObject* o = engine.CreateObject("Play");
    auto* b = o->Add<Button>();
    o->Add<ButtonSound>();
    // Gives ButtonSound a frame to start and hook itself to the button before the click.
    engine.Tick(kFrame);
    b->Click();
    EXPECT_EQ(m.SOURCE3->clip.name, "clip0");
    EXPECT_TRUE(m.SOURCE3->isPlaying());
}

TEST_F(Buttons, WithoutASoundManagerTheButtonStaysSilent) {
    // This test does not call Load, so there must be no manager; one left over from elsewhere
    // would make the check below meaningless.
    ASSERT_EQ(SoundManager::Instance, nullptr);
    SceneObject* o = engine.CreateObject("Play");
    auto* b = o->Add<Button>();
    o->Add<ButtonSound>();
    engine.Tick(kFrame);
    // Looks at the action list instead of a player: without a manager, nothing is hooked to the
    // button at all.
    EXPECT_TRUE(b->clickActions.empty());
}

// Needs no scene, since the requests are recorded statically. The whole list is compared, so order
// and number count as well as content.
TEST(Vibration, RequestsReachTheDevice) {
    Vibrator::ClearRequests();
    Vibration::Vibrate(200);
    Vibration::Vibrate({0, 100, 50, 100}, -1);
    Vibration::Cancel();
    using K = Vibrator::Request::Kind;
    // Fields that a kind does not use keep neutral values: a single buzz has an empty pattern, and
    // a pattern has a length of 0.
    EXPECT_EQ(Vibrator::Requests(),
              (std::vector<Vibrator::Request>{{K::Vibrate, 200, {}, -1},
                                              {K::Pattern, 0, {0, 100, 50, 100}, -1},
                                              {K::Cancel, 0, {}, -1}}));
    Vibrator::ClearRequests();
}

}  // namespace
}  // namespace sluice::testing
