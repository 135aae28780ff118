// Pages: element animations, button locking, the page switch and the per-scene page table.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "screens/PageBackButton.h"

using namespace game;

namespace screens_test {
namespace {

using game::UIBase;
using game::UiElementSet;

// A page with one element per requested set and one button, built inactive under `parent`.
struct PageParts {
    // The pointers are only borrowed: the objects belong to the scene tree under the parent, so a
    // PageParts is of use only while that page exists.
    SceneObject* page = nullptr;
    UIBase* base = nullptr;
    sluice::UiRect* element = nullptr;
    sluice::Image* image = nullptr;
    sluice::Button* button = nullptr;
};

// Everything is made between BeginConstruction and EndConstruction, and configure runs last inside
// that block, when all parts exist. Timings and flags set there are in place before construction
// ends. The page is left inactive, so a test starts the opening itself with Activate(true).
PageParts MakePage(SceneObject* parent, const std::function<void(PageParts&)>& configure = {}) {
    sluice::Engine& e = sluice::Engine::Current();
    PageParts p;
    e.BeginConstruction();
    p.page = e.CreateObject("page", parent);
    p.page->Add<sluice::UiRect>();
    p.page->Activate(false);
    SceneObject* el = e.CreateObject("element", p.page);
    p.element = el->Add<sluice::UiRect>();
    // This is the rest position that the slide tests measure from: an element coming from above
    // starts at 20 + 500, one from the left at 10 - 500.
    p.element->anchorOffset = {10, 20};
    p.image = el->Add<sluice::Image>();
    p.button = e.CreateObject("button", p.page)->Add<sluice::Button>();
    p.base = p.page->Add<UIBase>();
    p.base->buttons = {p.button};
    if (configure) configure(p);
    e.EndConstruction();
    return p;
}

class Pages : public ScreensTest {};

// One sum to check: startValue is put into totalDelay beforehand, sets fills the page's element
// sets, and expected is totalDelay after the page is first activated.
struct SettleCase {
    const char* what;
    float startValue;
    std::function<void(UIBase&)> sets;
    float expected;
};

class SettleTime : public Pages, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTime, CreationAddsTheSlidingAndFadingSetsToTheStartValue) {
    const SettleCase& c = GetParam();
    Load(kLevelScene);
    PageParts p = MakePage(canvas, [&](PageParts& parts) {
        parts.base->totalDelay = c.startValue;
        c.sets(*parts.base);
    });
    // The total is read straight after activation, with no frame in between, so it has to be
    // worked out during the activation itself.
    p.page->Activate(true);
    EXPECT_NEAR(p.base->totalDelay, c.expected, 1e-5) << c.what;
}

// Makes a set of n null elements. A null entry still counts towards the settle time, so the sums
// can be checked without building real elements.
UiElementSet Set(int n, float delay, float time, float each) {
    UiElementSet s;
    for (int i = 0; i < n; ++i) s.elements.emplace_back(nullptr);
    s.Delay = delay;
    s.time = time;
    s.elementsDelay = each;
    return s;
}

// Each counted set adds Delay + time + n * elementsDelay, and a set without elements adds nothing.
// One top element gives 0.1 + 0.4 + 0.01 = 0.51. Three bottom elements give 0.65 and two fading
// ones 0.42, together 1.07. In the last case each set would add 6 if it counted, yet the total
// stays at 0.1.
INSTANTIATE_TEST_SUITE_P(
    Sets, SettleTime,
    ::testing::Values(SettleCase{"one top element", 0,
                                 [](UIBase& b) { b.topElements = Set(1, 0.1f, 0.4f, 0.01f); },
                                 0.51f},
                      SettleCase{"start value kept", 0.25f,
                                 [](UIBase& b) { b.topElements = Set(1, 0.1f, 0.4f, 0.01f); },
                                 0.76f},
                      SettleCase{"bottom and fade sets", 0,
                                 [](UIBase& b) {
                                     b.bottomElements = Set(3, 0.2f, 0.3f, 0.05f);
                                     b.onlyFadeElements = Set(2, 0, 0.4f, 0.01f);
                                 },
                                 0.2f + 0.3f + 0.15f + 0.4f + 0.02f},
                      SettleCase{"left and right", 0,
                                 [](UIBase& b) {
                                     b.leftElements = Set(2, 0, 0.5f, 0.1f);
                                     b.rightElements = Set(1, 0.3f, 0.2f, 0);
                                 },
                                 0.5f + 0.2f + 0.3f + 0.2f},
                      SettleCase{"pulsing and scaling sets do not count", 0.1f,
                                 [](UIBase& b) {
                                     b.AnimElements = Set(4, 1, 1, 1);
                                     b.scaleElements = Set(4, 1, 1, 1);
                                 },
                                 0.1f}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

// The buttons are locked as soon as the page opens and unlock after its settle time, here 0.1 +
// 0.4 + 0.01 = 0.51 s, which the checks at 0.49 s and 0.53 s enclose.
TEST_F(Pages, ButtonsUnlockOnceThePageHasSettledOnEveryOpening) {
    Load(kLevelScene);
    PageParts p = MakePage(canvas, [](PageParts& parts) {
        UiElementSet& top = parts.base->topElements;
        top.elements = {parts.element};
        top.Delay = 0.1f;
        top.time = 0.4f;
        top.elementsDelay = 0.01f;
    });
    // The second opening shows that the settle time is not added up again: a doubled total of 1.02
    // s would leave the button locked at 0.53 s.
    for (int opening = 0; opening < 2; ++opening) {
        p.page->Activate(true);
        const double opened = sluice::GameClock::time();
        EXPECT_FALSE(p.button->interactable);
        RunUntil(opened, 0.49);
        EXPECT_FALSE(p.button->interactable) << "opening " << opening;
        RunUntil(opened, 0.53);
        EXPECT_TRUE(p.button->interactable) << "opening " << opening;
        p.page->Activate(false);
    }
}

// The start is read with no frame after activation, so the element must already be moved and clear
// before it can be drawn at rest. From y 20 and a distance of 500 it begins at 520, and half a
// second later it is back at 20 and fully opaque.
TEST_F(Pages, TopElementsSlideInFromAboveAndFadeFromClear) {
    Load(kLevelScene);
    PageParts p = MakePage(canvas);
    p.base->topElements.elements = {p.element};
    p.base->topElements.distance = 500;
    p.page->Activate(true);
    EXPECT_FLOAT_EQ(p.element->anchorOffset.y, 520);
    EXPECT_FLOAT_EQ(p.image->color.a, 0);
    RunFor(0.5);
    EXPECT_NEAR(p.element->anchorOffset.y, 20, 1e-3);
    EXPECT_NEAR(p.image->color.a, 1, 1e-3);
}

TEST_F(Pages, WithoutOpenSoundTopElementsAppearAtRestButStillLeaveAnimated) {
    Load(kLevelScene);
    // With this flag off the top set skips its entry: the element is at y 20 with full alpha
    // straight away, and no tween runs on it. The way out is not affected by the flag.
    PageParts p = MakePage(canvas, [](PageParts& parts) { parts.base->needBtnOpenSound = false; });
    p.base->topElements.elements = {p.element};
    p.page->Activate(true);
    EXPECT_FLOAT_EQ(p.element->anchorOffset.y, 20);
    EXPECT_FLOAT_EQ(p.image->color.a, 1);
    EXPECT_FALSE(engine.tweens().IsTweening(p.element));

    p.base->TweenOutAllElements();
    RunFor(0.45);  // the slide (0.4 s) is over, the switch-off (0.6 s) not yet
    EXPECT_TRUE(p.page->activeOwn());
    EXPECT_NEAR(p.element->anchorOffset.y, 520, 1e-3);
    EXPECT_NEAR(p.image->color.a, 0, 1e-3);
    RunFor(0.2);
    EXPECT_FALSE(p.page->activeOwn());
    EXPECT_FLOAT_EQ(p.element->anchorOffset.y, 20) << "put back to rest for the next opening";
}

TEST_F(Pages, APageWithoutFadeStillFadesOutAndDoesNotFadeBackIn) {
    Load(kLevelScene);
    // With needFade off the page leaves alpha alone when it opens, while leaving still fades it to
    // 0. An element that has left once therefore comes back with the alpha of 0 it went out with.
    // The slide runs in either case.
    PageParts p = MakePage(canvas, [](PageParts& parts) { parts.base->needFade = false; });
    p.base->leftElements.elements = {p.element};
    p.page->Activate(true);
    EXPECT_FLOAT_EQ(p.image->color.a, 1);
    EXPECT_FLOAT_EQ(p.element->anchorOffset.x, 10 - 500) << "still slides";
    RunFor(0.5);
    p.base->TweenOutAllElements();
    RunFor(0.7);
    EXPECT_FALSE(p.page->activeOwn());
    EXPECT_NEAR(p.image->color.a, 0, 1e-3);
    p.page->Activate(true);
    RunFor(0.5);
    EXPECT_NEAR(p.image->color.a, 0, 1e-3);
}

// A part of an element that is off while its page comes back (the result page's progress dots
// before they light) must still show once switched on, even though the page faded it out when
// it last left. The level-complete page after the fish page is shown again without a reload.
TEST_F(Pages, APartSwitchedOffWhileThePageReopensShowsWhenSwitchedOnAgain) {
    Load(kLevelScene);
    PageParts p = MakePage(canvas);
    sluice::Engine& e = sluice::Engine::Current();
    e.BeginConstruction();
    // The dot is a child of the listed element and is not in a set itself; it fades because the
    // page's fade reaches down to the images below an element.
    SceneObject* dot = e.CreateObject("dot", p.element->sceneObject());
    dot->Add<sluice::UiRect>();
    sluice::Image* lit = dot->Add<sluice::Image>();
    e.EndConstruction();
    p.base->bottomElements.elements = {p.element};

    p.page->Activate(true);
    RunFor(0.5);
    ASSERT_NEAR(lit->color.a, 1, 1e-3);
    p.base->TweenOutAllElements();
    RunFor(0.7);
    ASSERT_FALSE(p.page->activeOwn());
    ASSERT_NEAR(lit->color.a, 0, 1e-3) << "faded out with its page";

    // The order matters: the dot goes off after the page has left and before it reopens, so it is
    // inactive during the whole fade-in.
    dot->Activate(false);
    p.page->Activate(true);
    RunFor(0.5);
    // No frame runs between switching the dot on and reading its alpha, so the alpha must have
    // been restored by then rather than by a later fade.
    dot->Activate(true);
    EXPECT_NEAR(lit->color.a, 1, 1e-3);
    EXPECT_NEAR(p.image->color.a, 1, 1e-3) << "the element itself faded back in as before";
}

// Without elements there is no slide to wait for, and only a tail of about 0.2 s is left: the page
// is still on at 0.18 s and off at 0.23 s. With a slide of 0.4 s the same tail makes the 0.6 s
// seen in the open-sound test.
TEST_F(Pages, AnEmptyPageSwitchesOffAfterTheFixedTail) {
    Load(kLevelScene);
    PageParts p = MakePage(canvas);
    p.page->Activate(true);
    p.base->TweenOutAllElements();
    RunFor(0.18);
    EXPECT_TRUE(p.page->activeOwn());
    RunFor(0.05);
    EXPECT_FALSE(p.page->activeOwn());
}

// The same element is in both sets, since growing on opening and pulsing are started separately:
// activation scales it from 0 to 1, and ScaleLoopObjects starts the pulse, but only with
// IsScaleAnim set. Scale tweens are registered on the transform, whereas the slide test looks them
// up by the UiRect.
TEST_F(Pages, ScaleElementsGrowFromNothingAndPulseOnlyWhenEnabled) {
    Load(kLevelScene);
    PageParts p = MakePage(canvas);
    p.base->scaleElements.elements = {p.element};
    p.base->AnimElements.elements = {p.element};
    p.page->Activate(true);
    EXPECT_FLOAT_EQ(p.element->transform().localScale().x, 0);
    RunFor(0.5);
    EXPECT_NEAR(p.element->transform().localScale().x, 1, 1e-3);

    p.base->ScaleLoopObjects();
    EXPECT_FALSE(engine.tweens().IsTweening(&p.element->transform()));
    p.base->IsScaleAnim = true;
    p.base->ScaleLoopObjects();
    // Ten seconds is far longer than the other tweens in these tests last, so one still running
    // must be a loop. Only StopScaleLoopObjects ends it.
    RunFor(10);
    EXPECT_TRUE(engine.tweens().IsTweening(&p.element->transform())) << "endless";
    p.base->StopScaleLoopObjects();
    EXPECT_FALSE(engine.tweens().IsTweening(&p.element->transform()));
}

// --- page switch ---

TEST_F(Pages, RequestingTheShownPlainPageSwitchesItOffAndOnAFrameLater) {
    Load(kLevelScene);
    ui->ShowPageFun(4, 0);
    Frames(2);
    ASSERT_TRUE(pages[4]->activeOwn());
    ui->ShowPageFun(4, 0);
    // A plain page has nothing to animate, so it goes off within the call itself. Even with a
    // delay of 0 it comes back only on the next frame, so the object really passes through off and
    // on.
    EXPECT_FALSE(pages[4]->activeOwn());
    EXPECT_EQ(ui->lastPageIndex, 4);
    Frames(1);
    EXPECT_TRUE(pages[4]->activeOwn());
}

TEST_F(Pages, ThePageComingInDrawsOverThePagesGoingOut) {
    Load(kLevelScene);
    // Gives an object's place among its siblings, where a later place is drawn on top. An object
    // that is not found gets the sibling count.
    auto order = [&](const SceneObject* o) {
        const auto& siblings = o->parent()->children();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == o) return i;
        return siblings.size();
    };
    // Going from page 4 to page 1 shows that the order is changed on each switch; a fixed order
    // could not put both of them on top in turn.
    for (int first : {4, 1}) {
        ui->ShowPageFun(first, 0);
        Frames(2);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (static_cast<int>(i) == first) continue;
            EXPECT_GT(order(pages[static_cast<std::size_t>(first)]), order(pages[i]))
                << "page " << first << " over page " << i;
        }
    }
}

TEST_F(Pages, RequestingTheShownAnimatedPageLetsItAnimateOutAndEndOff) {
    Load(kLevelScene);
    PageParts p = MakePage(canvas);
    p.base->bottomElements.elements = {p.element};
    // The controller's own entry is replaced by a page with element animations, so that the
    // request takes the animated way out and not the immediate one.
    ui->pages[4] = p.page;
    ui->ShowPageFun(4, 0);
    RunFor(1);
    ASSERT_TRUE(p.page->activeOwn());
    ui->ShowPageFun(4, 0);
    Frames(2);
    EXPECT_TRUE(p.page->activeOwn()) << "stays active while it animates out";
    // Two frames and 0.6 s together just pass the 0.6 s switch-off. Unlike a plain page, this one
    // is still active when the repeated request would show it, and it is off at the end.
    RunFor(0.6);
    EXPECT_FALSE(p.page->activeOwn());
}

TEST_F(Pages, SwitchTakesDownEveryActivePageAndShowsTheTargetAfterItsDelay) {
    Load(kLevelScene);
    // Loading the level has already opened a page, so its music and reports are cleared to leave
    // only what the switch below causes.
    sound->StopBgM();
    ads->reports.clear();
    // Two pages are switched on past the controller, so it has to find the active ones itself.
    // Both go off within the call, and lastPageIndex ends as 5, the higher of the two.
    pages[2]->Activate(true);
    pages[5]->Activate(true);
    ui->ShowPage(1, 0.3f);
    const double asked = sluice::GameClock::time();
    EXPECT_FALSE(pages[2]->activeOwn());
    EXPECT_FALSE(pages[5]->activeOwn());
    EXPECT_EQ(ui->lastPageIndex, 5);
    // currentPageIndex names the target at once, although the page and its music come only after
    // the 0.3 s delay.
    EXPECT_EQ(ui->currentPageIndex, 1);
    RunUntil(asked, 0.28);
    EXPECT_FALSE(pages[1]->activeOwn());
    EXPECT_EQ(MusicClip(), "");
    RunUntil(asked, 0.32);
    EXPECT_TRUE(pages[1]->activeOwn());
    EXPECT_EQ(MusicClip(), "music_fail");
    EXPECT_FALSE(sound->MUSICSOURCE[0]->loop);
    EXPECT_TRUE(ads->reports.empty());
}

TEST_F(Pages, AnIndexOutsideTheListOnlyTakesPagesDown) {
    Load(kLevelScene);
    ads->reports.clear();
    pages[0]->Activate(true);
    // Index 9 is past the end of the list: the active page is still taken down, then nothing is
    // shown and nothing is reported.
    ui->ShowPageFun(9, 0);
    Frames(3);
    for (SceneObject* p : pages) EXPECT_FALSE(p->activeOwn());
    EXPECT_TRUE(ads->reports.empty());
}

// What opening one page must cause in one of the two scenes. The loop value is compared only when
// music is expected.
struct TableCase {
    bool levelScene;
    int index;
    const char* music;  // "" when none plays
    bool loop;
    std::vector<RecordingAds::Report> reports;
};

class PageTable : public Pages, public ::testing::WithParamInterface<TableCase> {};

TEST_P(PageTable, EachSceneGivesItsPagesMusicAndReports) {
    const TableCase& c = GetParam();
    // The level 7 and best score 88 are the numbers looked for in the reports. They are set before
    // the load, together with the start page.
    LevelSelectionHandler::currentLevel = 7;
    sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, 88);
    UIHandlerBase::StartPageIndex = 6;  // a page without music or report
    if (c.levelScene) {
        LoadLevel(7);
    } else {
        Load("Menu");
    }
    // The two controllers have to meet in one pointer type for the conditional; the rest of the
    // test uses the shared base alone.
    UIHandlerBase* controller = c.levelScene ? static_cast<UIHandlerBase*>(ui) : menuUi;
    sound->StopBgM();
    ads->reports.clear();
    // Opening page 0 sets the continue count back to 0, while the other pages must leave the 2 as
    // it is.
    controller->totalContinues = 2;
    controller->ShowPageFun(c.index, 0);
    Frames(2);
    EXPECT_EQ(MusicClip(), c.music);
    if (*c.music) {
        EXPECT_EQ(sound->MUSICSOURCE[0]->loop, c.loop);
    }
    EXPECT_EQ(ads->reports, c.reports);
    EXPECT_EQ(controller->totalContinues, c.index == 0 ? 0 : 2);
}

using R = RecordingAds::Report;
// The same index can mean different things in the two scenes. Page 1 plays the fail music once in
// the level scene and loops it in the menu; page 4 is silent in the level scene, while in the menu
// it has music and a report. Page 0 reports only in the menu. The upgrade report carries a score
// of 0 from the level scene and 88 from the menu.
INSTANTIATE_TEST_SUITE_P(
    BothScenes, PageTable,
    ::testing::Values(TableCase{true, 0, "music_menu", true, {}},
                      TableCase{true, 1, "music_fail", false, {}},
                      TableCase{true, 2, "music_complete", false, {R{AdManager::LCPage, 7, 88}}},
                      TableCase{true, 3, "", false, {R{AdManager::Upgrade, 7, 0}}},
                      TableCase{true, 4, "", false, {}}, TableCase{true, 5, "", false, {}},
                      TableCase{false, 0, "music_menu", true, {R{AdManager::Menu, 7, 0}}},
                      TableCase{false, 1, "music_fail", true, {}},
                      TableCase{false, 2, "", false, {}},
                      TableCase{false, 4, "music_fail", false, {R{AdManager::LvlSelection, 7, 88}}},
                      TableCase{false, 5, "", false, {R{AdManager::Upgrade, 7, 88}}}),
    [](const auto& p) {
        return std::string(p.param.levelScene ? "Level" : "Menu") + std::to_string(p.param.index);
    });

TEST_F(Pages, FishPageStopsTheMusic) {
    LoadLevel(1);
    ui->ShowPageFun(0, 0);
    Frames(2);
    // Music has to be playing first. The page table test stops it before switching, so an empty
    // clip there cannot tell a page that stops the music from one that merely starts none.
    ASSERT_EQ(MusicClip(), "music_menu");
    ui->ShowPageFun(3, 0);
    Frames(2);
    EXPECT_EQ(MusicClip(), "");
}

TEST_F(Pages, ControllerOpensTheCarriedStartPageAndHidesTheTestButton) {
    // StartPageIndex is static, so it carries over into the next scene, whose controller opens
    // that page instead of page 0.
    UIHandlerBase::StartPageIndex = 4;
    extraLevelData = [this](Scene&) {
        // The button is built switched on, so finding it off afterwards shows that the controller
        // hid it.
        ui->testVideoButton = Child(canvas, "test video", true)->Add<sluice::Button>();
    };
    LoadLevel(1);
    EXPECT_TRUE(pages[4]->activeOwn());
    EXPECT_FALSE(pages[0]->activeOwn());
    EXPECT_FALSE(ui->testVideoButton->sceneObject()->activeOwn());
    EXPECT_EQ(UIHandlerBase::Instance, ui);
}

TEST_F(Pages, WithoutAnAdManagerPagesStillSwitch) {
    withAds = false;
    Load("Menu");
    // In the menu page 4 is one that sends a report, so this switch goes through the step that
    // would use the ad manager.
    menuUi->ShowPageFun(4, 0);
    Frames(2);
    EXPECT_TRUE(pages[4]->activeOwn());
}

TEST_F(Pages, ButtonsReachOperationsByNameWithTheirNumber) {
    Load("Menu");
    sluice::Button* b = Child(canvas, "btn", true)->Add<sluice::Button>();
    // The text holds an operation's name with its number in brackets, resolved on the click.
    // CallAction returns false both for an argument that is not a number and for a name it does
    // not know.
    b->AddNamed(menuUi, "ShowPage(4)");
    b->Click();
    Frames(2);
    EXPECT_TRUE(pages[4]->activeOwn());
    EXPECT_FALSE(menuUi->CallAction("ShowPage(four)"));
    EXPECT_FALSE(menuUi->CallAction("NoSuchOperation"));
}

// --- fade, boss intro, sound button ---

TEST_F(Pages, FadeInShowsTheOverlayAndTheBossBannerOnBossLevels) {
    extraLevelData = [this](Scene& s) {
        SceneObject* overlay = s.CreateObject("fade", canvas);
        overlay->Activate(false);
        ui->fadeAnimator = overlay->Add<sluice::AnimationController>();
        ui->bossIntro = Child(canvas, "boss intro", false);
        // The list starts at 0, so index 1 is level 2, the one loaded below. The flag is set while
        // the scene is built, before the level starts and the fade asks for it.
        gm->levelsList[1]->Get<LevelInfo>()->isBossLevel = true;
    };
    LoadLevel(2);  // the session fades in as the level starts
    const double started = sluice::GameClock::time();
    EXPECT_TRUE(ui->fadeAnimator->sceneObject()->activeOwn());
    EXPECT_EQ(ui->fadeAnimator->lastTrigger, "in");
    // Times count from the level's start: the banner is up by 1.02 s, the overlay is off by 2.02 s
    // and the banner is gone by 3.05 s. For a time both are on together.
    RunUntil(started, 1.02);
    EXPECT_TRUE(ui->bossIntro->activeOwn());
    RunUntil(started, 2.02);
    EXPECT_FALSE(ui->fadeAnimator->sceneObject()->activeOwn());
    RunUntil(started, 3.05);
    EXPECT_FALSE(ui->bossIntro->activeOwn());

    // Fading out uses the same overlay, which the fade-in has switched off, so it must be switched
    // on again at once for its trigger to show. It is off again by 1.75 s.
    ui->FadeOutGame();
    EXPECT_EQ(ui->fadeAnimator->lastTrigger, "out");
    EXPECT_TRUE(ui->fadeAnimator->sceneObject()->activeOwn());
    RunFor(1.75);
    EXPECT_FALSE(ui->fadeAnimator->sceneObject()->activeOwn());
}

TEST_F(Pages, SoundButtonFacesFollowTheEffectsSwitch) {
    Load("Menu");
    // Both faces start hidden, so the one that shows after SoundOff was switched on by that call.
    menuUi->soundOn = Child(canvas, "on", false);
    menuUi->soundOff = Child(canvas, "off", false);
    menuUi->SoundOff();
    EXPECT_TRUE(SoundManager::muted);
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_FALSE(menuUi->soundOn->activeOwn());
    EXPECT_TRUE(menuUi->soundOff->activeOwn());
    menuUi->SoundOn();
    EXPECT_TRUE(menuUi->soundOn->activeOwn());
    EXPECT_FALSE(menuUi->soundOff->activeOwn());
    // Only the effects flag picks the face. With music muted and effects on, CheckSoundBtn must
    // keep the on face.
    SoundManager::musicMuted = true;  // music alone does not change the faces
    menuUi->CheckSoundBtn();
    EXPECT_TRUE(menuUi->soundOn->activeOwn());
}

// --- double-press guard ---

TEST_F(Pages, BackButtonLocksAfterItsFirstPressAndReopensWithItsObject) {
    Load("Menu");
    SceneObject* o = Child(canvas, "back", true);
    auto* button = o->Add<sluice::Button>();
    int presses = 0;
    // Counts the clicks that get through the button, which is how the lock is seen from outside.
    button->AddClickAction([&] { ++presses; });
    auto* guard = o->Add<PageBackButton>();
    guard->ActiveOnEnable = true;
    Frames(1);
    button->Click();
    // The second click follows with no frame in between, so the lock has to close during the first
    // click and not on a later update.
    button->Click();
    EXPECT_EQ(presses, 1);
    // Switching the object off and on enables the guard again, and with ActiveOnEnable set that
    // reopens the button, so the count goes from 1 to 2.
    o->Activate(false);
    o->Activate(true);
    button->Click();
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace screens_test
