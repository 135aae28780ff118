/*
 * Builds the house-ad pages kept across scenes, and offers helpers that put smaller house ads on a
 * page the caller passes in. The kept part is a bridge object with the web view and video
 * controllers, and a canvas with the menu ad, the game ad and the plug-in's pages. Presses reach
 * the controllers through operation names given as text. The menu-ad page is opened by the ad
 * manager through a callback set here, and the More Games button finds the bridge's
 * WebViewController through its Instance, so the kept part has to exist before that button can do
 * anything.
 */
#include "game/scenes/HouseAdsPages.h"

#include <string>

#include "ads/house_ads/GameAdController.h"
#include "ads/house_ads/InternalAdvertisement.h"
#include "ads/house_ads/MenuAdPageHandler.h"
#include "ads/house_ads/MiniVideoAdController.h"
#include "ads/house_ads/MoreGamesButton.h"
#include "ads/house_ads/PluginPages.h"
#include "ads/house_ads/SocialBtnsController.h"
#include "ads/house_ads/VideoController.h"
#include "ads/house_ads/WebViewController.h"
#include "ads/manager/KeepAcrossScenes.h"
#include "game/BuildSettings.h"
#include "game/scenes/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/device/WebViewPages.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayback.h"

namespace game {

using namespace sluice;
using ui::Label;
using ui::MakeButton;
using ui::Panel;

namespace {

constexpr Color kDim{0, 0, 0, 0.75f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.45f, 0.5f, 0.6f, 1};
// The grid in PluginPagesOf is laid out for four rows of three, so up to 12 icons fit without new
// spacing.
constexpr int kMoreGamesIcons = 10;

// Makes an image whose texture is set while the game runs, by an ad picture or by video frames,
// unlike Panel, which names a sprite at once.
PictureImage* Picture(Scene& s, SceneObject* parent, const std::string& name, Vec2 anchor,
                      Vec2 offset, Vec2 size) {
    SceneObject* o = s.CreateObject(name, parent);
    ui::Place(o, anchor, offset, size);
    return o->Add<PictureImage>();
}

// The menu-ad page: the picture over a dimmed screen, its close button at the top right.
void MenuAdPage(Scene& s, SceneObject* canvas, AdManager* ads) {
    SceneObject* page = s.CreateObject("MenuAdPage", canvas);
    ui::Fill(page);
    auto* handler = page->Add<MenuAdPageHandler>();
    // Two images with separate jobs: MenuAdImg is the dimming on the page itself, MenuAdImgNew the
    // advertised picture on top of it.
    handler->MenuAdImg = page->Add<Image>();
    handler->MenuAdImg->color = kDim;
    PictureImage* picture = Picture(s, page, "Picture", {0.5f, 0.5f}, {0, -40}, {900, 1350});
    handler->MenuAdImgNew = picture;
    // The button sits on the picture alone, so a press on the dimmed area around it does not count
    // as a click on the ad.
    picture->sceneObject()->Add<Button>()->AddNamed(handler, "MenuAdClick");
    Label(s, page, "Ad", {0.5f, 0.5f}, {-380, 665}, {140, 60}, "AD", 40);
    handler->CloseBtn = MakeButton(s, page, "Close", {0.5f, 0.5f}, {400, 680}, {110, 110}, "X",
                                   ui::kRed, handler, "Close")
                            ->sceneObject();
    // Both objects are looked up at the time of the call, so nothing dangles if either has gone.
    ads->rotation.openMenuAdPage = [](int image) {
        MenuAdPageHandler* p = MenuAdPageHandler::Instance;
        const AdManager* a = AdManager::Instance;
        // An index outside the loaded pictures opens nothing: with three textures 0 to 2 pass,
        // while -1 and 3 return here. With no textures loaded no index passes, so an empty ad page
        // cannot appear.
        if (!p || !a || image < 0 || image >= static_cast<int>(a->MenuAdTextures.size())) return;
        // The texture is set before Open, so the page never comes up with the picture of the
        // previous ad.
        if (p->MenuAdImgNew) p->MenuAdImgNew->texture = a->MenuAdTextures[image];
        p->Open();
    };
}

// The house game-ad page: the video over black, the close button with its countdown ring.
void GameAdPage(Scene& s, SceneObject* canvas, SceneObject* persistent) {
    // The video controller goes on the persistent object and not on the page, so it does not
    // depend on the page being active. It shares one VideoPlayback and one picture with the page.
    SceneObject* page = s.CreateObject("GameAdPage", canvas);
    ui::Fill(page);
    page->Add<Image>()->color = {0, 0, 0, 1};
    auto* handler = page->Add<GameAdController>();
    PictureImage* video = Picture(s, page, "Video", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    video->sceneObject()->Add<Button>()->AddNamed(handler, "GameAdClick");
    auto* playback = video->sceneObject()->Add<VideoPlayback>();
    // The playback draws into the same picture that carries the click button, so a press on the
    // running video is a click on the ad.
    playback->target = video;
    Image* ring = Panel(s, page, "Ring", {1, 1}, {-100, -100}, {130, 130}, "circle", kWhite);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillShape::Radial;
    // The ring is 130 wide and the close button 100 at the same centre, which leaves a rim of 15
    // showing. Without this line a press on that rim would be caught by the ring.
    ring->catchesPointer = false;
    handler->CloseFillImg = ring;
    handler->CloseBtn = MakeButton(s, page, "Close", {1, 1}, {-100, -100}, {100, 100}, "X",
                                   {0.15f, 0.15f, 0.2f, 1}, handler, "Close");
    Label(s, page, "Ad", {0, 1}, {110, -90}, {160, 70}, "AD", 44);
    auto* player = persistent->Add<VideoController>();
    player->m_rawImage = video;
    player->m_videoPlayer = playback;
}

// The plug-in's pages: a card of the maker's games as icons, and the exit question.
void PluginPagesOf(Scene& s, SceneObject* canvas) {
    SceneObject* holder = s.CreateObject("PluginPages", canvas);
    ui::Fill(holder);
    // One handler on the holder serves both pages below it, so either page can be hidden without
    // touching the handler.
    auto* pages = holder->Add<PluginPages>();
    SceneObject* more = s.CreateObject("MoreGamesPage", holder);
    ui::Fill(more);
    more->Add<Image>()->color = kDim;
    SceneObject* card = ui::Card(s, more, {0, 0}, {960, 1400}, "MORE GAMES", 84);
    // Four rows of three at most, all clear of CLOSE.
    for (int i = 0; i < kMoreGamesIcons; ++i) {
        // Column and row come from the index: i = 5 gives column 2 and row 1, so x = (2 - 1) * 280
        // = 280 and y = 370 - 255 = 115. The tenth icon, i = 9, starts the fourth row alone at x =
        // -280, y = -395.
        const float x = static_cast<float>(i % 3 - 1) * 280;
        const float y = 370 - static_cast<float>(i / 3) * 255;
        Image* icon = Panel(s, card, "Game " + std::to_string(i + 1), {0.5f, 0.5f}, {x, y},
                            {210, 210}, "rounded", kWhite);
        // The operation counts from 0 and the object's name from 1: "Game 1" calls
        // "IconClicked(0)". The index is also the icon's place in pages->icons, so the two have to
        // be filled in step.
        icon->sceneObject()->Add<Button>()->AddNamed(pages,
                                                     "IconClicked(" + std::to_string(i) + ")");
        pages->icons.emplace_back(icon->sceneObject());
    }
    MakeButton(s, card, "Close", {0.5f, 0}, {0, 110}, {400, 120}, "CLOSE", kGrey, pages,
               "CloseMoreGames");
    pages->moreGamesPage = more;

    SceneObject* exit = s.CreateObject("ExitPage", holder);
    ui::Fill(exit);
    exit->Add<Image>()->color = kDim;
    SceneObject* ask = ui::Card(s, exit, {0, 0}, {860, 600}, "LEAVE SLUICE?", 76);
    Label(s, ask, "Question", {0.5f, 0.5f}, {0, 40}, {760, 100}, "Do you want to exit the game?",
          46);
    MakeButton(s, ask, "Yes", {0.5f, 0}, {-190, 120}, {320, 130}, "YES", ui::kRed, pages,
               "ExitYes");
    // The first scene's back key looks up "No" on "ExitPage" and "Close" on "MoreGamesPage" by
    // these names.
    MakeButton(s, ask, "No", {0.5f, 0}, {190, 120}, {320, 130}, "NO", ui::kGreen, pages, "ExitNo");
    pages->exitPage = exit;
}

}  // namespace

void BuildHouseAdPages(Scene& s, AdManager* ads, const BuildSettings& build) {
    // The name comes from WebViewPages, so the object and the code that addresses it by name
    // cannot drift apart. The bridge is made before the canvas because GameAdPage adds its video
    // controller to it.
    SceneObject* bridge = s.CreateObject(WebViewPages::kReceiverObject);
    bridge->Add<KeepAcrossScenes>();
    bridge->Add<WebViewController>()->applicationId = build.applicationId;

    SceneObject* canvas = ui::CanvasObject(s, "HouseAdsCanvas", 70);
    ui::Fill(canvas);
    canvas->Add<KeepAcrossScenes>();
    MenuAdPage(s, canvas, ads);
    GameAdPage(s, canvas, bridge);
    PluginPagesOf(s, canvas);
}

// Puts a small looping video ad on a page. The type tells the controller which page it stands on.
// The height follows from the width at 16:9, so a width of 480 gives 270; the sum is done in float
// and loses no fraction.
void AddMiniVideoAd(Scene& s, SceneObject* page, AdManager::PageType type, Vec2 anchor, Vec2 offset,
                    float width) {
    PictureImage* video = Picture(s, page, "MiniVideoAd", anchor, offset, {width, width * 9 / 16});
    SceneObject* o = video->sceneObject();
    auto* playback = o->Add<VideoPlayback>();
    playback->target = video;
    playback->loop = true;
    auto* mini = o->Add<MiniVideoAdController>();
    mini->m_rawImage = video;
    mini->m_videoPlayer = playback;
    mini->currentPageType = type;
    o->Add<Button>()->AddNamed(mini, "OpenAdvertisedGame");
    // The label lies over the video, so it must let presses through to the button beneath.
    Label(s, o, "Ad", {0, 1}, {40, -22}, {70, 40}, "AD", 28)->catchesPointer = false;
}

void AddMoreGamesIcon(Scene& s, SceneObject* page, int game, Vec2 anchor, Vec2 offset, float side) {
    Image* icon =
        Panel(s, page, "More Games Icon", anchor, offset, {side, side}, "rounded", kWhite);
    auto* ad = icon->sceneObject()->Add<InternalAdvertisement>();
    ad->gameImage = icon;
    // The number is taken over as the enum value without a check, so the caller has to pass one
    // that Games defines.
    ad->advertisedGame = static_cast<InternalAdvertisement::Games>(game);
    icon->sceneObject()->Add<Button>()->AddNamed(ad, "OpenAdvertisedGame");
}

// Makes four follow buttons and hands them to one controller, all with the same reward.
void AddSocialPanel(Scene& s, SceneObject* page, Vec2 anchor, Vec2 offset, int coins) {
    SceneObject* panel = s.CreateObject("SocialPanel", page);
    constexpr Vec2 kSize{460, 120};
    ui::Place(panel, anchor, offset, kSize);
    auto* social = panel->Add<SocialBtnsController>();
    struct Follow {
        const char* name;
        const char* label;
        Color color;
        const char* operation;
        Ref<SceneObject>* button;
        Ref<Text>* coinsText;
        int* reward;
    };
    // The rows point straight at the controller's fields, so one loop can fill in all four sets.
    // The pointers are used only inside this function, while the controller is certain to exist.
    const Follow follows[] = {
        {"Follow Facebook",
         "LIKE US",
         {0.23f, 0.35f, 0.6f, 1},
         "FacebookBtnClick",
         &social->FacebookBtn,
         &social->FBCoinsTxt,
         &social->FBRewardCoins},
        {"Follow YouTube", "SUBSCRIBE", ui::kRed, "YoutubeBtnClick", &social->YoutubeBtn,
         &social->YoutubeCoinsTxt, &social->YoutubeRewardCoins},
        {"Follow Twitter",
         "FOLLOW US",
         {0.2f, 0.6f, 0.9f, 1},
         "TwitterBtnClick",
         &social->TwitterBtn,
         &social->TwitterCoinsTxt,
         &social->TwitterRewardCoins},
        {"Follow Instagram",
         "FOLLOW US",
         {0.8f, 0.3f, 0.55f, 1},
         "InstagramBtnClick",
         &social->InstagramBtn,
         &social->InstagramCoinsTxt,
         &social->InstagramRewardCoins},
    };
    for (const Follow& f : follows) {
        // All four buttons have the panel's full size and centre, so they lie on top of each other
        // and the panel has room for one at a time. The controller gets their objects and can
        // switch between them.
        Button* b = MakeButton(s, panel, f.name, {0.5f, 0.5f}, {0, 0}, kSize, "", f.color, social,
                               f.operation);
        Label(s, b->sceneObject(), "Name", {0, 0.5f}, {150, 0}, {280, 70}, f.label, 40)
            ->catchesPointer = false;
        Panel(s, b->sceneObject(), "Coin", {1, 0.5f}, {-130, 0}, {56, 56}, "coin", kWhite)
            ->catchesPointer = false;
        // Starts empty; the text is passed to the controller together with the reward, so the
        // amount can be written later.
        Text* amount = Label(s, b->sceneObject(), "Coins", {1, 0.5f}, {-55, 0}, {90, 70}, "", 40);
        amount->catchesPointer = false;
        *f.button = b->sceneObject();
        *f.coinsText = amount;
        *f.reward = coins;
    }
}

void AddMoreGamesButton(Scene& s, SceneObject* page, Vec2 anchor, Vec2 offset) {
    Button* b = MakeButton(s, page, "More Games", anchor, offset, {300, 100}, "MORE GAMES",
                           {0.6f, 0.4f, 0.9f, 1}, nullptr, "");
    // Clears whatever MakeButton attached, so that a press runs the action below and nothing else.
    b->ClearClickActions();
    b->AddClickAction([] {
        // The controller lives on the bridge object of the first scene. If that was never built,
        // the press does nothing.
        if (WebViewController::Instance) WebViewController::Instance->ShowMoreGames();
    });
    // The component goes on the page and only refers to the button, so it stays active even when
    // the button is hidden.
    page->Add<MoreGamesButton>()->button = b->sceneObject();
}

}  // namespace game
