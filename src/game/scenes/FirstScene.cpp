/*
 * Lays out the objects that live on after the first scene: the ad manager with its adapters, the
 * configuration loader, the loading overlay, the popup canvas and the house-ad pages.
 * BuildFirstScene makes the manager first, because the later builders store links and callbacks in
 * it. The callbacks hold no pointers; they look up AdManager::Instance or
 * WelcomePageHandler::Instance when called and do nothing, or give zero or false, when there is
 * none. The back key is wired last, since it finds its pages and buttons by name among what has
 * been built.
 */
#include "game/scenes/FirstScene.h"

#include "ads/adapters/AllAdsHandler.h"
#include "ads/adapters/FacebookAdHandler.h"
#include "ads/config/XMLLoadHandler.h"
#include "ads/manager/AdManager.h"
#include "ads/manager/AnalyticsSetup.h"
#include "ads/manager/KeepAcrossScenes.h"
#include "engagement/WelcomePageHandler.h"
#include "game/GameSetup.h"
#include "game/scenes/EngagementPages.h"
#include "game/scenes/HouseAdsPages.h"
#include "game/scenes/ProgressionPages.h"
#include "game/scenes/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "screens/BackKey.h"
#include "screens/LoadingAnim.h"
#include "screens/Settings.h"

namespace game {

using namespace sluice;
using ui::Label;
using ui::MakeButton;
using ui::Panel;

namespace {

// Used for the camera and for the loading overlay alike, so the screen keeps one colour when the
// overlay comes or goes.
constexpr Color kBackground{0.07f, 0.1f, 0.17f, 1};

// Turns the category text of the build settings into the manager's enum. The match is exact,
// capitals included: "Racing" gives Racing, while "racing", an empty text or an unknown word falls
// through to Casual.
AdManager::GameCategory CategoryNamed(const std::string& name) {
    using C = AdManager::GameCategory;
    const std::pair<const char*, C> names[] = {
        {"Driving", C::Driving}, {"Simulation", C::Simulation},
        {"Action", C::Action},   {"Racing", C::Racing},
        {"Casual", C::Casual},   {"Tapping", C::Tapping},
        {"Match3", C::Match3},   {"Other", C::Other}};
    for (const auto& [n, c] : names)
        if (name == n) return c;
    return C::Casual;
}

// The overlay shown while the menu is being reached.
SceneObject* LoadingOverlay(Scene& s) {
    SceneObject* canvas = ui::CanvasObject(s, "LoadingPage", 50);
    ui::Fill(canvas);
    canvas->Add<KeepAcrossScenes>();
    canvas->Add<Image>()->color = kBackground;
    Label(s, canvas, "Title", {0.5f, 0.6f}, {0, 0}, {1000, 200}, "SLUICE", 160);
    Image* barBack = Panel(s, canvas, "Bar", {0.5f, 0.4f}, {0, 0}, {700, 60}, "rounded",
                           {0.2f, 0.24f, 0.32f, 1});
    // The blue bar has the full size of its grey back and is cut by fillLevel, so 0 shows only the
    // back and a full level covers it.
    Image* bar = Panel(s, barBack->sceneObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {700, 60},
                       "rounded", ui::kBlue);
    bar->type = Image::Type::Filled;
    bar->fillLevel = 0;
    auto* anim = canvas->Add<LoadingAnim>();
    anim->_progressBar = bar;
    // Asked for through a callback, so the animation needs no knowledge of the manager. Without a
    // manager the progress stays at 0.
    anim->waitProgress = [] {
        return AdManager::Instance ? AdManager::Instance->MenuWaitProgress() : 0.0f;
    };
    anim->_LoadingText = Label(s, canvas, "Text", {0.5f, 0.34f}, {0, 0}, {700, 80}, "", 52);
    // Stays off until it is needed; the manager gets the object as its Loading and can switch it
    // on from there.
    canvas->Activate(false);
    return canvas;
}

// The welcome page: accept the terms (or read them) before the first game.
WelcomePageHandler* WelcomePage(Scene& s, SceneObject* popups, AdManager* ads) {
    // Control runs in a circle here: the manager calls openWelcomePage, the handler opens the
    // page, and once it is closed onClosed tells the manager to load the first scene. Without
    // onClosed, accepting the terms would lead nowhere.
    SceneObject* holder = s.CreateObject("WelcomePage", popups);
    ui::Fill(holder);
    auto* welcome = holder->Add<WelcomePageHandler>();
    SceneObject* page = ui::Dimmed(s, holder, "Page");
    SceneObject* card = ui::Card(s, page, {0, 0}, {900, 1100}, "WELCOME", 90);
    welcome->page = page;
    welcome->PopUp = card;
    welcome->Desc = Label(s, card, "Desc", {0.5f, 0.5f}, {0, 250}, {800, 240},
                          "Pour, pull and fill the glass! Please accept our terms of service "
                          "and privacy policy to play.",
                          44);
    MakeButton(s, card, "Terms", {0.5f, 0.5f}, {-200, 20}, {360, 120}, "TERMS",
               {0.45f, 0.5f, 0.6f, 1}, welcome, "TermsClicked");
    MakeButton(s, card, "Privacy", {0.5f, 0.5f}, {200, 20}, {360, 120}, "PRIVACY",
               {0.45f, 0.5f, 0.6f, 1}, welcome, "PrivacyPolicyClicked");
    MakeButton(s, card, "Accept", {0.5f, 0}, {0, 300}, {600, 170}, "ACCEPT", ui::kGreen, welcome,
               "AcceptClicked");
    MakeButton(s, card, "Quit", {0.5f, 0}, {0, 120}, {400, 110}, "QUIT", ui::kRed, welcome,
               "CloseAppClicked");
    // Only the inner page is switched off. The holder with the handler on it stays active, so the
    // handler can still be reached to open the page.
    page->Activate(false);
    welcome->onClosed = [] {
        if (AdManager::Instance) AdManager::Instance->LoadFirstScene();
    };
    welcome->openTerms = [] {
        if (AdManager::Instance) AdManager::Instance->OpenTermsOfService();
    };
    welcome->openPrivacy = [] {
        if (AdManager::Instance) AdManager::Instance->OpenPrivacyPolicy();
    };
    ads->openWelcomePage = [] {
        if (WelcomePageHandler::Instance) WelcomePageHandler::Instance->Open();
    };
    // Gives false both when the page is hidden and when no handler exists, so the caller need not
    // tell the two apart.
    ads->welcomePageShowing = [] {
        return WelcomePageHandler::Instance && WelcomePageHandler::Instance->showing();
    };
    return welcome;
}

// Back on the pages kept over every scene, before the scene's own key: an ad page's close once
// it shows (until then the press goes nowhere), QUIT on the welcome page, and the popups'
// own way out once it shows (the rate and share prompts' close, the claim popup's close, the
// reminder gift's CONTINUE after its claim), so that no page behind them sees the press.
void OverlayBackKey(Scene& s, SceneObject* popups) {
    SceneObject* houseAds = nullptr;
    // The house-ad canvas is made without a parent and so is found among the scene's roots. If it
    // has not been built yet, houseAds stays null and its four pages come out null as well.
    for (const auto& root : s.roots())
        if (root->name == "HouseAdsCanvas") houseAds = root.get();
    auto pageOf = [](SceneObject* parent, const char* name) {
        return parent ? parent->FindInChildren(name, true) : nullptr;
    };
    // A missing page, a missing button or an object without a Button gives an empty Ref and no
    // error, so a renamed button drops out of the back key unnoticed. The welcome page's Quit lies
    // under an object that is already off, so the search has to reach inactive children too.
    auto buttonOf = [](SceneObject* page, const char* name) {
        SceneObject* o = page ? page->FindInChildren(name, true) : nullptr;
        return Ref<Button>(o ? o->Get<Button>() : nullptr);
    };
    SceneObject* gameAd = pageOf(houseAds, "GameAdPage");
    SceneObject* menuAd = pageOf(houseAds, "MenuAdPage");
    SceneObject* welcome = pageOf(popups, "WelcomePage");
    auto* back = popups->Add<BackKey>();
    back->priority = 1;
    SceneObject* rate = pageOf(popups, "RatePopup");
    SceneObject* share = pageOf(popups, "SharePopup");
    SceneObject* claim = pageOf(popups, "CoinsClaim");
    SceneObject* gift = pageOf(popups, "NotificationReward");
    // The plug-in's pages drawn by the game: back closes them, and nothing behind them.
    SceneObject* moreGames = pageOf(houseAds, "MoreGamesPage");
    SceneObject* leave = pageOf(houseAds, "ExitPage");
    // Several pages have a button called "Close"; each search starts at its own page, so the names
    // do not clash.
    back->steps = {buttonOf(gameAd, "Close"),
                   buttonOf(menuAd, "Close"),
                   buttonOf(welcome, "Quit"),
                   buttonOf(claim, "Claim Close"),
                   buttonOf(rate, "Rate Close"),
                   buttonOf(share, "Share Close"),
                   buttonOf(gift, "Notification Continue"),
                   buttonOf(moreGames, "Close"),
                   buttonOf(leave, "No")};
    // The pages that swallow the press even while their button is not yet showing. The welcome
    // page is the one page with a step and no hold.
    back->holds = {Ref<SceneObject>(gameAd),    Ref<SceneObject>(menuAd), Ref<SceneObject>(claim),
                   Ref<SceneObject>(rate),      Ref<SceneObject>(share),  Ref<SceneObject>(gift),
                   Ref<SceneObject>(moreGames), Ref<SceneObject>(leave)};
}

}  // namespace

// The order of the calls matters: the manager before everything that takes it, the welcome and
// claim popups before the engagement popups, and all pages before the back key.
void BuildFirstScene(Scene& s, GameContext& context) {
    const BuildSettings& build = context.build;
    ui::MainCamera(s)->backgroundColor = kBackground;

    SceneObject* manager = s.CreateObject("AdManager");
    manager->Add<KeepAcrossScenes>();
    auto* ads = manager->Add<AdManager>();
    ads->runsStartUp = true;
    ads->build.gameCategory = CategoryNamed(build.gameCategory);
    // Only the exact spelling "LandScape" selects landscape; any other text, an empty one
    // included, gives Portrait.
    ads->build.Game_Resolution = build.gameResolution == "LandScape"
                                     ? AdManager::GameResolution::LandScape
                                     : AdManager::GameResolution::Portrait;
    ads->build.configHostUrl = build.configHost;
    // The file name is joined on with nothing between, so configHost has to end in its separator:
    // "host/" gives "host/allcomman.xml", but "host" would give "hostallcomman.xml".
    ads->build.commonDocumentUrl = build.configHost + "allcomman.xml";
    ads->build.privacyPolicyUrl = build.privacyPolicyUrl;
    ads->build.termsOfServiceUrl = build.termsOfServiceUrl;
    ads->build.shareUrl = build.shareUrl;
    ads->WelcomeGiftReward = build.welcomeGiftReward;
    ads->build.splashMovie = "SplashVideo.mp4";
    auto* adapter = manager->Add<AllAdsHandler>();
    adapter->builtIn = {0, build.fbInterstitialId, build.fbRewardedId, build.thirdAdsGameId};
    adapter->AdmobAdUnitID = build.admobAdUnitId;
    adapter->AdmobRewardID = build.admobRewardId;
    adapter->ThirdAdsPlacementId = build.thirdAdsPlacementId;
    manager->Add<FacebookAdHandler>();
    SceneObject* analytics = s.CreateObject("AnalyticsSetup");
    analytics->Add<KeepAcrossScenes>();
    analytics->Add<AnalyticsSetup>();
    // A static handler outlives this scene, which is why it asks for the manager at the moment of
    // the call and captures nothing.
    Settings::privacyPolicyHandler = [] {
        if (AdManager::Instance) AdManager::Instance->OpenPrivacyPolicy();
    };

    SceneObject* loader = s.CreateObject("XMLLoadHandler");
    loader->Add<KeepAcrossScenes>();
    auto* xml = loader->Add<XMLLoadHandler>();
    xml->sources.overrideHostUrl = build.overrideHost;
    xml->sources.applicationId = build.applicationId;
    xml->sources.locationUrl = build.locationUrl;
    // A path inside the game's own files, with the same file name as the common document on the
    // configuration host.
    xml->sources.builtInDocument = "config/allcomman.xml";

    ads->Loading = LoadingOverlay(s);

    SceneObject* popups = ui::CanvasObject(s, "RCCCanvas", 60);
    ui::Fill(popups);
    popups->Add<KeepAcrossScenes>();
    // This is the canvas from which start-up takes its popup list, so the order of its children is
    // part of the contract.
    ads->canvasObject = popups;
    // The returned handler is not needed here, as the callbacks reach it through
    // WelcomePageHandler::Instance.
    WelcomePage(s, popups, ads);
    BuildClaimPopup(s, popups);
    BuildEngagementPopups(s, popups, ads, build);
    BuildHouseAdPages(s, ads, build);
    // Has to follow BuildHouseAdPages, or the ad pages would not be found. It adds a component and
    // no child, so the last three children of the canvas stay what they were.
    OverlayBackKey(s, popups);
}

}  // namespace game
