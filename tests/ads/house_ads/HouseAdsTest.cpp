// The house-ad controls as the first scene and the pages carry them: the house game ad's close
// lock and its store page, the small videos in turn, the social panel's choice of button and
// the plug-in bridge's answer to the back key. Frames are 1/60 s of game time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../platform/KeyTap.h"
#include "ads/house_ads/GameAdController.h"
#include "ads/house_ads/MenuAdPageHandler.h"
#include "ads/house_ads/MiniVideoAdController.h"
#include "ads/house_ads/SocialBtnsController.h"
#include "ads/house_ads/VideoController.h"
#include "ads/house_ads/WebViewController.h"
#include "ads/manager/AdManager.h"
#include "game/BuildSettings.h"
#include "game/GameRuntime.h"
#include "game/scenes/HouseAdsPages.h"
#include "game/scenes/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/device/WebViewPages.h"
#include "platform/files/DataFolder.h"
#include "platform/links/RecordingLinkOpener.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayback.h"
#include "progression/SaveKeys.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

// The store addresses the game hands the opener (the desktop opener shows their web page).
const std::string kStore = "market://details?id=";
const fs::path kVideos = fs::path(SLUICE_ASSET_DIR) / "studio_sample" / "videos";

// The constructor only registers how the scene is built; Start builds it. A test can therefore
// fill the settings and set extra first, and the controls see those values from their first
// activation.
class HouseAds : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    HouseAds()
        : root_(fs::temp_directory_path() /
                ("sluice-house-ads-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          folder_(root_) {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
        game::ResetProcessState();
        sluice::DataFolder::SetCurrent(&folder_);
        build.applicationId = "com.sluice.waterpuzzle";
        engine.scenes().Register("Start", 0, [this](sluice::Scene& s) {
            ads = s.CreateObject("AdManager")->Add<AdManager>();
            game::BuildHouseAdPages(s, ads, build);
            page = game::ui::CanvasObject(s, "Page", 10);
            game::ui::Fill(page);
            // extra runs last, when ads and page are already set, so it can place controls on the
            // page and change the manager before they are added.
            if (extra) extra(s);
        });
    }
    ~HouseAds() override {
        // Scenes are unloaded while the data folder and the settings are still installed, so
        // components can use both as they go. The files are removed only after that.
        engine.scenes().UnloadAll();
        sluice::DataFolder::SetCurrent(nullptr);
        game::ResetProcessState();
        sluice::StoredSettings::Install(nullptr);
        fs::remove_all(root_);
    }

    void Start() {
        engine.scenes().Load("Start");
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame. 4.9 s is 294 frames, but the division can come out
    // just under that, and plain truncation would then run 293.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    sluice::SceneObject* Find(const std::string& name) { return engine.Find(name, true); }
    bool Shown(const std::string& name) {
        sluice::SceneObject* o = Find(name);
        // A missing object and a hidden one both give false. The whole chain of parents counts, so
        // a control on a closed page is not shown even if it is active itself.
        return o && o->activeInTree();
    }
    // A click on the named button under parent, as a tap would give it.
    void Click(sluice::SceneObject* parent, const std::string& name) {
        // The search starts at a given page because several pages have a button named Close.
        sluice::SceneObject* o = parent ? parent->FindInChildren(name, true) : nullptr;
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->Get<sluice::Button>(), nullptr) << name;
        // This calls the button directly, without a hit test on the screen. Whether a tap at a
        // point would reach the button is checked separately with UiSystem::ButtonAt.
        o->Get<sluice::Button>()->Click();
    }
    // A sample video copied into the data folder under this name.
    void PutVideo(const char* sample, const std::string& name) {
        fs::copy_file(kVideos / sample, root_ / name, fs::copy_options::overwrite_existing);
    }

    fs::path root_;
    sluice::DataFolder folder_;
    sluice::Engine engine;
    sluice::RecordingLinkOpener links;
    game::BuildSettings build;
    std::function<void(sluice::Scene&)> extra;
    AdManager* ads = nullptr;
    sluice::SceneObject* page = nullptr;
};

// --- The menu ad ---

// The close button is neither drawn nor usable for 2.5 s after the page shows: a tap where it
// will be does nothing (the picture under it is not the close button either), then it grows in.
TEST_F(HouseAds, TheMenuAdsCloseButtonIsHiddenAndUnusableForTwoAndAHalfSeconds) {
    Start();
    auto* handler = Find("MenuAdPage")->Get<MenuAdPageHandler>();
    ASSERT_NE(handler, nullptr);
    handler->showMenuAd();
    Frames(1);
    sluice::SceneObject* close = Find("MenuAdPage")->FindInChildren("Close", true);
    // The position is taken while the button is still hidden, so the same point can be tried
    // before and after it appears.
    const sluice::Vec2 at = close->Get<sluice::UiRect>()->ScreenCenter();
    // With the frame above this makes 139 frames, about 2.32 s, so the button is still hidden. The
    // later 0.6 s adds 36 frames and brings the total to about 2.92 s, past the 2.5 s limit.
    RunFor(2.3);
    EXPECT_FALSE(close->activeInTree());
    // Another button may lie at this point; the only demand is that it is not the close button.
    EXPECT_NE(sluice::UiSystem::ButtonAt(at), close->Get<sluice::Button>());
    RunFor(0.6);
    EXPECT_TRUE(close->activeInTree());
    EXPECT_EQ(sluice::UiSystem::ButtonAt(at), close->Get<sluice::Button>());
    close->Get<sluice::Button>()->Click();
    EXPECT_FALSE(Shown("MenuAdPage"));
}

// --- The house game ad ---

class GameAd : public HouseAds {
  protected:
    // The links, the stored name and the video file are all in place before Start builds the
    // scene, and each test begins with the page closed.
    GameAd() {
        AdManager::settings.GameAdsLinkToList = {"market://details?id=com.sluice.coinminer",
                                                 "market://details?id=com.sluice.starhopper"};
        sluice::StoredSettings::SetString(SaveKeys::GameVideoFileNameKey(1), "CoinMinerAd.MP4");
        PutVideo("coin_miner_ad.mp4", "CoinMinerAd.MP4");
        Start();
    }
    // The rotation's turn: the video is in the data folder, so showing plays it and, once it is
    // prepared, opens the page.
    void Show() {
        // The index goes back to 0 for each showing, so every showing advertises the first game
        // and the expected address is the same even after several.
        ads->rotation.GameAdIndex = 0;
        VideoController::_instance->LoadGameAd();
        VideoController::_instance->Start_VideoClip(folder_.PathOf("CoinMinerAd.MP4")->string());
        Frames(2);
        // A failed assertion returns from Show only, and the calling test goes on to its next
        // line.
        ASSERT_TRUE(Shown("GameAdPage"));
    }
    sluice::SceneObject* GamePage() { return Find("GameAdPage"); }
};

TEST_F(GameAd, ItsCloseButtonCannotBeUsedDuringTheFirstFiveSeconds) {
    Show();
    // Show has already run two frames, so the first click comes at most 4.93 s after the page
    // opened and is ignored. The next nine frames bring that to at most 5.08 s, past the lock, and
    // the second click closes the page.
    RunFor(4.9);
    Click(GamePage(), "Close");
    EXPECT_TRUE(Shown("GameAdPage"));
    // The ignored click must not open the store either, since closing a page that was not tapped
    // does open it.
    EXPECT_TRUE(links.launched.empty());
    RunFor(0.15);
    Click(GamePage(), "Close");
    EXPECT_FALSE(Shown("GameAdPage"));
    EXPECT_FALSE(VideoController::_instance->m_videoPlayer->playing());
}

struct Showing {
    const char* name;
    // The last field follows from the two before it: a showing opens the store once per tap, or
    // once on closing if there was no tap. Two taps give 2, and two showings without a tap give 1
    // each.
    int tapsBeforeClosing;
    int showings;
    int storePagesOpened;
};

void PrintTo(const Showing& c, std::ostream* os) {
    *os << c.name;
}

class GameAdShowings : public GameAd, public ::testing::WithParamInterface<Showing> {};

TEST_P(GameAdShowings, OpenTheStorePageOncePerShowingUnlessTappedMore) {
    const Showing& c = GetParam();
    for (int showing = 0; showing < c.showings; ++showing) {
        Show();
        for (int tap = 0; tap < c.tapsBeforeClosing; ++tap) Click(GamePage(), "Video");
        // The taps come at once and the closing after 5.1 s, because the close button is locked
        // during the first five seconds.
        RunFor(5.1);
        Click(GamePage(), "Close");
        ASSERT_FALSE(Shown("GameAdPage"));
    }
    // The list is built as that many copies of one address, so it checks the number of store pages
    // and also that each was the first game's.
    EXPECT_EQ(links.launched, std::vector<std::string>(static_cast<std::size_t>(c.storePagesOpened),
                                                       kStore + "com.sluice.coinminer"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GameAdShowings,
                         ::testing::Values(Showing{"ClosedWithoutATap", 0, 1, 1},
                                           Showing{"TappedThenClosed", 1, 1, 1},
                                           Showing{"TappedTwiceThenClosed", 2, 1, 2},
                                           Showing{"TwoShowingsClosedWithoutATap", 0, 2, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// The file exists, so what fails is the preparing and not the lookup. Three frames are run, one
// more than Show needs to open the page with a good video.
TEST_F(GameAd, AVideoThatCannotBePreparedNeverOpensThePage) {
    ASSERT_TRUE(folder_.WriteAllBytes("Broken.MP4", "not a video"));
    VideoController::_instance->Start_VideoClip(folder_.PathOf("Broken.MP4")->string());
    Frames(3);
    EXPECT_FALSE(Shown("GameAdPage"));
}

// --- Small house videos ---

class SmallVideos : public HouseAds {
  protected:
    // Three videos on the device, listed as present in that order, and the control on a page
    // of this type.
    void Place(AdManager::PageType type, int session = 2) {
        const char* samples[] = {"bubble_drift_mini.mp4", "key_quest_mini.mp4",
                                 "coin_miner_mini.mp4"};
        for (int i = 0; i < 3; ++i) {
            // File names and their stored keys count from 1, while the downloaded list below
            // counts from 0. Position 0 therefore stands for Mini1.MP4.
            const std::string name = "Mini" + std::to_string(i + 1) + ".MP4";
            sluice::StoredSettings::SetString(SaveKeys::MiniGameVideoFileNameKey(i + 1), name);
            PutVideo(samples[i], name);
        }
        AdManager::settings.MiniGameAdsDownloadedIndexList = {0, 1, 2};
        AdManager::settings.MiniGameAdsLinkToList = {"market://details?id=com.sluice.bubbledrift",
                                                     "market://details?id=com.sluice.keyquest",
                                                     "market://details?id=com.sluice.coinminer"};
        extra = [this, type, session](sluice::Scene& s) {
            // The session number is set before the control is added, so the control's very first
            // activation already judges by it.
            ads->SessionCount = session;
            game::AddMiniVideoAd(s, page, type, {0.5f, 0.5f}, {0, 0}, 320);
        };
        Start();
        control = Find("MiniVideoAd");
        ASSERT_NE(control, nullptr);
    }
    void Reactivate() {
        // Switching the control off and on again stands for its page being closed and reopened;
        // each activation picks the next video.
        control->Activate(false);
        control->Activate(true);
        Frames(1);
    }
    MiniVideoAdController* mini() { return control->Get<MiniVideoAdController>(); }

    sluice::SceneObject* control = nullptr;
};

// The first video comes from the activation in Start and the other three from Reactivate, so the
// positions run 0, 1, 2 and then wrap to 0. Files are compared as well as positions, since the
// number alone would not show that the player had changed its file.
TEST_F(SmallVideos, SuccessiveActivationsShowThePresentVideosInTurn) {
    Place(AdManager::Menu);
    std::vector<int> shown;
    std::vector<std::string> files;
    shown.push_back(mini()->MiniGameAdIndexToShow);
    files.push_back(fs::path(control->Get<sluice::VideoPlayback>()->file).filename());
    for (int i = 0; i < 3; ++i) {
        Reactivate();
        ASSERT_TRUE(control->activeInTree());
        shown.push_back(mini()->MiniGameAdIndexToShow);
        files.push_back(fs::path(control->Get<sluice::VideoPlayback>()->file).filename());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(files,
              (std::vector<std::string>{"Mini1.MP4", "Mini2.MP4", "Mini3.MP4", "Mini1.MP4"}));
    EXPECT_TRUE(control->Get<sluice::VideoPlayback>()->playing());
}

TEST_F(SmallVideos, OneTapOpensTheShownVideosGameOnceHoweverOftenItWasActivated) {
    Place(AdManager::Menu);
    Reactivate();
    Reactivate();  // positions 0, 1, 2: the third video shows
    Click(page, "MiniVideoAd");
    // A single address proves two things: the tap follows the video now on screen, and earlier
    // activations did not leave extra click handlers behind, which would have opened the page more
    // than once.
    EXPECT_EQ(links.launched, std::vector<std::string>{kStore + "com.sluice.coinminer"});
}

struct HideRule {
    const char* name;
    AdManager::PageType page;
    // Session and time are the two values the rules weigh; the page decides which of them counts.
    int session;
    double gameTime;  // when the control becomes active
    bool shown;
};

void PrintTo(const HideRule& c, std::ostream* os) {
    *os << c.name;
}

class SmallVideoRules : public SmallVideos, public ::testing::WithParamInterface<HideRule> {};

// The limits are 10 s and session 2. On the complete and fail pages the time matters only in the
// first session: 5 s hides, 11 s shows, and in session 2 it shows at 5 s already. On the menu the
// session decides: session 1 hides even at 11 s, and session 2 shows at once.
TEST_P(SmallVideoRules, DecideWhetherTheControlShows) {
    const HideRule& c = GetParam();
    // The limits are set before Place, because the scene built there activates the control for the
    // first time.
    AdManager::settings.MiniAdStartFrmTime = 10;
    AdManager::settings.MiniAdStartFrmSession = 2;
    Place(c.page, c.session);
    RunFor(c.gameTime);
    Reactivate();
    // The control's own state is read, since it is the control that switches itself off while its
    // page stays open.
    EXPECT_EQ(control->activeOwn(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallVideoRules,
    ::testing::Values(HideRule{"CompletePageEarlyInTheFirstSession", AdManager::LC, 1, 5, false},
                      HideRule{"CompletePageLaterInTheFirstSession", AdManager::LC, 1, 11, true},
                      HideRule{"FailPageEarlyInALaterSession", AdManager::LF, 2, 5, true},
                      HideRule{"MenuBeforeItsSession", AdManager::Menu, 1, 11, false},
                      HideRule{"MenuFromItsSession", AdManager::Menu, 2, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Start showed the first video, so the next activation is the turn of Mini2.MP4, which has just
// been deleted. The control hides; it does not go on to Mini3.MP4, which is still there.
TEST_F(SmallVideos, AControlWhoseVideoHasGoneHides) {
    Place(AdManager::Menu);
    ASSERT_TRUE(folder_.Delete("Mini2.MP4"));
    Reactivate();
    EXPECT_FALSE(control->activeOwn());
}

// --- The social follow panel ---

struct SocialCase {
    const char* name;
    std::vector<bool> used;  // Facebook, YouTube, Twitter, Instagram
    // The position in the order given above at which the search begins; a used button there is
    // passed over.
    int storedStart;
    std::vector<std::string> offered;  // the button shown at each of four openings
};

void PrintTo(const SocialCase& c, std::ostream* os) {
    *os << c.name;
}

class SocialPanel : public HouseAds, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialPanel, OffersOneUnusedButtonAtATimeInTurn) {
    const SocialCase& c = GetParam();
    // The order of these keys has to match the order of the used list, as the loop pairs them by
    // position. The flags are stored as the words true and false, not as numbers.
    const char* flags[] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
    for (int i = 0; i < 4; ++i)
        sluice::StoredSettings::SetString(flags[i],
                                          c.used[static_cast<std::size_t>(i)] ? "true" : "false");
    sluice::StoredSettings::SetInt("ScocialBtnType", c.storedStart);
    extra = [this](sluice::Scene& s) { game::AddSocialPanel(s, page, {0.5f, 1}, {0, -100}, 50); };
    Start();
    sluice::SceneObject* panel = Find("SocialPanel");
    ASSERT_NE(panel, nullptr);
    auto shown = [&] {
        std::string names;
        for (const char* b :
             {"Follow Facebook", "Follow YouTube", "Follow Twitter", "Follow Instagram"})
            if (panel->FindInChildren(b, true)->activeInTree()) names += names.empty() ? b : "+";
        return names.empty() ? std::string("none") : names;
    };
    // Shown with its page, then closed and opened again three times.
    std::vector<std::string> offered{shown()};
    for (int opening = 0; opening < 3; ++opening) {
        ads->prompts.HideSocialBtns();
        // The panel must really be closed between openings, or the next call would not count as a
        // new one.
        ASSERT_FALSE(panel->activeOwn());
        ads->prompts.ShowSocialBtns();
        offered.push_back(shown());
    }
    EXPECT_EQ(offered, c.offered);
}

// The last case shows the turn in full. The start is 1, YouTube, which is used, so Twitter at 2 is
// offered, then Instagram at 3. The turn wraps to Facebook at 0, passes YouTube again and comes
// back to Twitter. With one button left, that one is offered each time.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocialPanel,
    ::testing::Values(
        SocialCase{
            "OnlyInstagramUnused",
            {true, true, true, false},
            0,
            {"Follow Instagram", "Follow Instagram", "Follow Instagram", "Follow Instagram"}},
        SocialCase{"AllUsed", {true, true, true, true}, 2, {"none", "none", "none", "none"}},
        SocialCase{"NoneUsed",
                   {false, false, false, false},
                   0,
                   {"Follow Facebook", "Follow YouTube", "Follow Twitter", "Follow Instagram"}},
        SocialCase{"UsedOnesSkippedFromTheStoredStart",
                   {false, true, false, false},
                   1,
                   {"Follow Twitter", "Follow Instagram", "Follow Facebook", "Follow Twitter"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HouseAds, AFollowButtonOpensItsPageAndTheNextOneIsOffered) {
    extra = [this](sluice::Scene& s) { game::AddSocialPanel(s, page, {0.5f, 1}, {0, -100}, 50); };
    // Position 3 is Instagram, the last in the order, so the button offered after the click also
    // shows the wrap back to Facebook.
    sluice::StoredSettings::SetInt("ScocialBtnType", 3);
    Start();
    // The address is set after Start, because the manager is created with the scene.
    ads->build.instagramPageUrl = "https://social.example/instagram";
    sluice::SceneObject* panel = Find("SocialPanel");
    ASSERT_TRUE(panel->FindInChildren("Follow Instagram", true)->activeInTree());
    EXPECT_EQ(panel->FindInChildren("Follow Instagram", true)
                  ->FindInChildren("Coins")
                  ->Get<sluice::Text>()
                  ->text,
              "50");
    Click(panel, "Follow Instagram");
    EXPECT_EQ(links.launched, std::vector<std::string>{"https://social.example/instagram"});
    EXPECT_EQ(sluice::StoredSettings::GetString("InstagramUsed", "false"), "true");
    // The used button gives way to the next one at once, without the panel being closed and opened
    // again.
    EXPECT_TRUE(panel->FindInChildren("Follow Facebook", true)->activeInTree());
}

// --- The plug-in bridge and the back key ---

class Bridge : public HouseAds {
  protected:
    // Start runs inside this constructor, so extra has to be set first. The games list comes
    // afterwards because it needs the manager that Start creates.
    Bridge() {
        // Stands for the game's own back handling, created after the first scene's objects.
        extra = [this](sluice::Scene& s) {
            s.CreateObject("Later")->Add<BackWatcher>()->presses = &laterPresses;
        };
        Start();
        // A games list with one game, so that the more-games page has something to show.
        ads->MgLinkToList = {"market://details?id=com.sluice.keyquest"};
        // The sprite has a name, which is what marks an icon as arrived. Another test below puts
        // an unnamed one in its place.
        ads->MgImgList = {sluice::Sprite{"rounded"}};
    }
    void Back() {
        sluice_test::QueueKeyTap(engine, sluice::Key::Back);
        Frames(2);
    }
    // Its object is created after the bridge's, so it looks at the key later in the same frame. A
    // press the bridge has taken is not counted here.
    class BackWatcher : public sluice::ComponentOf<BackWatcher> {
      public:
        int* presses = nullptr;
        void EveryFrame() override {
            if (sluice::Input::KeyPressed(sluice::Key::Back)) ++*presses;
        }
    };
    int laterPresses = 0;
};

// This calls the bridge's action directly. With a plug-in page open the action closes it, and with
// none open it opens the exit page.
TEST_F(Bridge, BackWithTheMoreGamesPageOpenClosesItAndTheNextOpensTheExitPage) {
    WebViewController* bridge = WebViewController::Instance;
    bridge->ShowMoreGames();
    ASSERT_TRUE(Shown("MoreGamesPage"));
    bridge->BackPressedAction();
    EXPECT_FALSE(Shown("MoreGamesPage"));
    EXPECT_FALSE(bridge->showWebView);
    bridge->BackPressedAction();
    EXPECT_TRUE(Shown("ExitPage"));
    EXPECT_TRUE(bridge->showExitView);
    EXPECT_EQ(sluice::WebViewPages::openPage(), sluice::WebViewPages::Page::Exit);
}

// The real key behaves differently from the direct action when no plug-in page is open: the second
// press is left to the game, so the later watcher counts it and the exit page stays closed.
TEST_F(Bridge, TheBackKeyClosesAnOpenPluginPageAndNothingElseSeesThatPress) {
    WebViewController::Instance->ShowMoreGames();
    Back();
    EXPECT_FALSE(Shown("MoreGamesPage"));
    EXPECT_FALSE(WebViewController::Instance->showWebView);
    EXPECT_EQ(laterPresses, 0);
    // With no plug-in page open the key is the game's again.
    Back();
    EXPECT_FALSE(Shown("ExitPage"));
    EXPECT_EQ(laterPresses, 1);
}

TEST_F(Bridge, AnIconOnTheMoreGamesPageOpensItsGamesStorePage) {
    WebViewController::Instance->ShowMoreGames();
    // Icons are named from 1, so "Game 1" belongs to the first entry of both lists.
    Click(Find("MoreGamesPage"), "Game 1");
    EXPECT_EQ(links.launched, std::vector<std::string>{kStore + "com.sluice.keyquest"});
    EXPECT_TRUE(Shown("MoreGamesPage"));
}

// Nothing to show, nothing shown: without icons the page does not open (no empty card) and the
// plug-in counts as closed again.
TEST_F(Bridge, WithoutGamesTheMoreGamesPageStaysClosed) {
    // The link is still in its list, so it is the missing icon alone that keeps the page closed.
    ads->MgImgList = {sluice::Sprite{}};  // the icon has not arrived
    WebViewController::Instance->ShowMoreGames();
    EXPECT_FALSE(Shown("MoreGamesPage"));
    EXPECT_EQ(sluice::WebViewPages::openPage(), sluice::WebViewPages::Page::None);
}

// --- More games on a page: the button and the single icon ---

class MoreGamesOnAPage : public HouseAds {
  protected:
    // Start is left to the tests, so the button and the icon are built while the games lists are
    // still as the new manager has them.
    MoreGamesOnAPage() {
        extra = [this](sluice::Scene& s) {
            game::AddMoreGamesButton(s, page, {0, 1}, {190, -210});
            game::AddMoreGamesIcon(s, page, 0, {1, 0.5f}, {-150, 0}, 190);
        };
    }
    // Links and icons belong together by position, so both lists are emptied and filled in step
    // and always have the same length.
    void Links(int n) {
        ads->MgLinkToList.clear();
        ads->MgImgList.clear();
        for (int i = 1; i <= n; ++i) {
            ads->MgLinkToList.push_back("market://details?id=com.sluice.game" + std::to_string(i));
            ads->MgImgList.push_back(sluice::Sprite{"rounded"});
        }
    }
};

// The four cases cover both values of the switch with and without games, and only both together
// show the button. The same button is used throughout, so it has to react to the changes while its
// page stays open, and one frame is enough for that.
TEST_F(MoreGamesOnAPage, TheButtonShowsOnlyWhileItsSwitchIsOnAndAGameHasArrived) {
    const struct {
        int moreGamesOn, games;
        bool shown;
    } cases[] = {{0, 3, false}, {1, 0, false}, {1, 3, true}, {0, 0, false}};
    Start();
    for (const auto& c : cases) {
        AdManager::settings.IsMoreGamesOn = c.moreGamesOn;
        Links(c.games);
        Frames(1);
        EXPECT_EQ(Shown("More Games"), c.shown) << c.moreGamesOn << " " << c.games;
    }
}

// An icon set to the first game, with a games list of seven: it shows that game and opens it.
TEST_F(MoreGamesOnAPage, AnIconWithMoreThanFiveLinksStillShowsAndOpensItsGame) {
    Start();
    AdManager::settings.IsMoreGamesOn = 1;
    Links(7);
    // The list was filled after the icon's first activation, so the icon is activated again to
    // read it. Position 0 must still lead to game1 when the list holds seven entries.
    page->FindInChildren("More Games Icon", true)->Activate(true);  // the page shows again
    ASSERT_TRUE(Shown("More Games Icon"));
    Click(page, "More Games Icon");
    EXPECT_EQ(links.launched, std::vector<std::string>{kStore + "com.sluice.game1"});
}

}  // namespace
