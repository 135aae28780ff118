// Small looks of the shipped scenes: the settings toggles read clearly when off, the continue
// offer says what CONTINUE costs, the level's buttons make the press sound, and level 1's
// cannon starts aimed where the player can see its arc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "game/GameSetup.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderers.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"
#include "screens/SoundManager.h"

using namespace game;

namespace {

using sluice::SceneObject;

// Each test gets a runtime of its own. It is built in SetUp, once the process state has been reset
// and the options filled in, so options changed after that point would come too late for its
// construction.
class ShippedScene : public ::testing::Test {
  protected:
    void SetUp() override {
        game::ResetProcessState();
        options.assets = SLUICE_ASSET_DIR;
        options.memoryStore = true;
        runtime = std::make_unique<game::GameRuntime>(options);
    }
    sluice::Engine& engine() { return runtime->engine(); }
    void Open(const char* scene, int frames) {
        engine().scenes().Load(scene);
        engine().RunFrames(frames);
    }
    // The toggle test looks its object up before activating it and its parents, so it relies on
    // the true passed here.
    SceneObject* Find(const char* name) { return engine().Find(name, true); }

    game::RuntimeOptions options;
    std::unique_ptr<game::GameRuntime> runtime;
};

// Gives the first item drawn for the component, or null when the list holds none. The pointer
// leads into the list's own items, so it is good only while that list lives and isn't rebuilt.
const sluice::DrawItem* ItemOf(const sluice::DrawList& list, const sluice::Component* c) {
    for (const auto& it : list.items)
        if (it.source == c) return &it;
    return nullptr;
}

TEST_F(ShippedScene, ASettingsToggleThatIsOffShowsAGreyTrackReadingOffWithTheKnobLeft) {
    Open(game::kMenuSceneName, 10);
    SceneObject* toggle = Find("Music Toggle");
    ASSERT_NE(toggle, nullptr);
    for (SceneObject* o = toggle; o; o = o->parent()) o->Activate(true);  // its page on screen
    engine().RunFrames(60);
    // Sets the animation's switch directly instead of pressing the toggle, so the test covers the
    // look of the off state and not the setting behind it. One frame later that look must already
    // be in place.
    toggle->Get<sluice::AnimationController>()->SetSwitch("isOn", false);
    engine().RunFrames(1);

    sluice::DrawList list;
    sluice::BuildDrawList(engine(), 1080, 1920, list);
    const sluice::DrawItem* track = ItemOf(list, toggle->Get<sluice::Image>());
    const sluice::DrawItem* knob =
        ItemOf(list, toggle->FindInChildren("knob")->Get<sluice::Image>());
    ASSERT_NE(track, nullptr);
    ASSERT_NE(knob, nullptr);
    // With a track 100 wide centred at x 500, the knob's centre has to be left of 480.
    EXPECT_LT(knob->center.x, track->center.x - 0.2f * track->size.x) << "the knob sits left";
    bool readsOff = false, readsOn = false;
    // The label is found by where it is drawn, not by object name: a text counts when its centre
    // lies within one full track width and height of the track's centre. Both words are looked
    // for, since an "ON" left visible beside the "OFF" would be just as wrong.
    for (const auto& it : list.items) {
        if (it.kind != sluice::DrawItem::Kind::Text) continue;
        if (std::abs(it.center.y - track->center.y) > track->size.y) continue;
        if (std::abs(it.center.x - track->center.x) > track->size.x) continue;
        readsOff |= it.text == "OFF";
        readsOn |= it.text == "ON";
    }
    EXPECT_TRUE(readsOff);
    EXPECT_FALSE(readsOn);
    // What the player sees of the track is grey, not green.
    const sluice::DrawItem* face = track;
    // face starts as the track itself, so it is never null. Only sprites with exactly the same
    // centre replace it, which leaves out the knob to the left.
    for (const auto& it : list.items)
        if (it.kind == sluice::DrawItem::Kind::Sprite && it.center.x == track->center.x &&
            it.center.y == track->center.y)
            face = &it;  // the last one painted over the track's middle
    // Grey has nearly equal channels, so green minus red is close to 0; a green of 0.8 over a red
    // of 0.3 gives 0.5 and fails.
    EXPECT_LT(face->color.g - face->color.r, 0.15f) << "green still shows when off";
}

TEST_F(ShippedScene, TheContinueOfferSaysItCostsAVideo) {
    Open(game::kLevelSceneName, 10);
    SceneObject* watch = Find("Watch");
    ASSERT_NE(watch, nullptr);
    // Searching from the button's parent lets the word stand on the button or anywhere else on its
    // card.
    SceneObject* card = watch->parent();
    std::vector<sluice::Text*> texts;
    card->GetAllInChildren<sluice::Text>(texts, true);
    const bool saysVideo = std::any_of(texts.begin(), texts.end(), [](const sluice::Text* t) {
        std::string s = t->text;
        // Lowers a copy, so "VIDEO" and "Video" both match. The lambda takes unsigned char because
        // tolower is undefined for negative char values.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return s.find("video") != std::string::npos;
    });
    EXPECT_TRUE(saysVideo);
}

TEST_F(ShippedScene, TheLevelsButtonsMakeThePressSound) {
    Open(game::kLevelSceneName, 90);
    SceneObject* display = Find("RCCCanvas");
    ASSERT_NE(display, nullptr);
    SceneObject* pause = display->FindInChildren("Pause");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(SoundManager::Instance, nullptr);
    sluice::SoundPlayer* effects = SoundManager::Instance->SOURCE3.Get();
    ASSERT_NE(effects, nullptr);
    // Taken just before the click, so sounds from the level's first 90 frames can't satisfy the
    // check; only a play after this point raises the serial.
    const auto before = effects->playSerial();
    pause->Get<sluice::Button>()->Click();
    engine().RunFrames(1);
    EXPECT_GT(effects->playSerial(), before);
    EXPECT_EQ(effects->clip.name, "click");
}

TEST_F(ShippedScene, LevelOnesCannonStartsWithItsWholeArcOnScreen) {
    Open(game::kLevelSceneName, 70);
    SceneObject* dots = Find("Dots");
    ASSERT_NE(dots, nullptr);
    sluice::Camera* cam = sluice::Camera::Current();
    ASSERT_NE(cam, nullptr);
    int count = 0;
    for (const auto& dot : dots->children()) {
        if (!dot->Get<sluice::SpriteView>() || dot->IsDestroyed()) continue;
        ++count;
        // Viewport coordinates run from 0 to 1 across the screen. The 0.02 kept free at each side
        // is about 22 pixels on a screen 1080 wide; top and bottom have no such margin.
        const sluice::Vec3 v = cam->WorldToViewport(dot->transform().position());
        EXPECT_GE(v.x, 0.02f) << "a dot leaves the screen on the left";
        EXPECT_LE(v.x, 0.98f);
        EXPECT_GE(v.y, 0.0f);
        EXPECT_LE(v.y, 1.0f);
    }
    // Had the dots not been created yet, the loop would check nothing and pass.
    EXPECT_GT(count, 0);
}

}  // namespace
