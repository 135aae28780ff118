/*
 * Builds the engagement popups on the first scene's kept canvas and the engagement buttons of the
 * menu's home page. The popup builders make a dimmed holder, add the handler component to it, then
 * lay out a card whose buttons name an operation of that handler as text, and store in the handler
 * the objects it works with. The coin grant is finished late: NotificationReward returns it so
 * that BuildEngagementPopups can give it a target made after the popups. BuildEngagementPopups
 * must be the last call that appends to the canvas, because start-up counts off its final three
 * children.
 */
#include "game/scenes/EngagementPages.h"

#include <string>
#include <vector>

#include "ads/manager/AdManager.h"
#include "ads/manager/KeepAcrossScenes.h"
#include "engagement/ExitPopHandler.h"
#include "engagement/FBLikeNewHandler.h"
#include "engagement/NotificationRewardHandler.h"
#include "engagement/RateBtnHandler.h"
#include "engagement/RatePopHandler.h"
#include "engagement/ReminderSeries.h"
#include "engagement/ReviewManagerHandler.h"
#include "engagement/SharePopHandler.h"
#include "engagement/SocialButton.h"
#include "game/BuildSettings.h"
#include "game/scenes/UiKit.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "progression/WatchVideoCoins.h"

namespace game {

using namespace sluice;
using ui::Dimmed;
using ui::kWhite;
using ui::Label;
using ui::MakeButton;
using ui::Panel;
using ui::Place;

namespace {

constexpr int kStars = 5;
constexpr int kFollowCoins = 50;  // each follow button pays this once pressed

// The reminder series, in order: day 1, day 3, day 7, then every second day.
const std::vector<std::string>& ReminderTexts() {
    // Built on the first call and kept, so the returned reference stays valid while the program
    // runs. The place in the list ties a text to its day: a line inserted in the middle moves all
    // later texts one reminder on.
    static const std::vector<std::string> texts = {
        "Your daily coins are waiting: come back and claim them!",
        "The glass is empty again. Can you fill it?",
        "New pins to pull and pipes to draw: your next level is ready.",
        "A boss glass is waiting for a real flood.",
        "Your fish miss you. Dress the cannon in a new one!",
        "Three keys open a chest full of coins.",
        "One more level before bed? The water is ready.",
        "Puzzle of the day: pour smart, not hard.",
        "Your cannon is full. Time to pour!",
        "Stuck on a level? Try a new angle on the cannon.",
        "Fill three stars on every glass: how far have you got?",
        "The sliders and paddles missed you.",
        "A quick pour, a full glass: five minutes of calm.",
        "We kept your progress safe. Jump back in!"};
    return texts;
}

// Makes a picture that lets presses through. The rate stars rely on this: they lie on top of their
// buttons and would otherwise take the press meant for StarClick.
Image* Picture(Scene& s, SceneObject* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
               std::string sprite, Color color = kWhite) {
    Image* img = Panel(s, parent, std::move(name), anchor, offset, size, std::move(sprite), color);
    img->catchesPointer = false;
    return img;
}

// The names "RatePopup" and "Rate Close" are also looked up by the first scene's back key, so
// renaming either one here needs the same change there.
void RatePopup(Scene& s, SceneObject* popups, const BuildSettings& build) {
    SceneObject* holder = Dimmed(s, popups, "RatePopup");
    auto* rate = holder->Add<RatePopHandler>();
    rate->packageId = build.applicationId;
    SceneObject* card = ui::Card(s, holder, {0, 0}, {900, 900}, "RATE US", 90);
    rate->PopUp = card;
    rate->Desc = Label(s, card, "Desc", {0.5f, 0.5f}, {0, 200}, {800, 160},
                       "Enjoying Sluice? Tap the stars to rate it!", 48);
    for (int i = 1; i <= kStars; ++i) {
        // Star 3 is the centre of the row: star 1 lands at (1 - 3) * 150 = -300 and star 5 at 300.
        // Buttons 130 wide leave gaps of 20. The 3 belongs to kStars = 5 and has to change with
        // it.
        const float x = static_cast<float>(i - 3) * 150;
        // The star's number travels inside the operation text, so star 4 is bound to
        // "StarClick(4)". These numbers start at 1 while FillStars is filled from index 0: the
        // gold picture of star 4 is FillStars[3].
        Button* star =
            MakeButton(s, card, "Rate Star " + std::to_string(i), {0.5f, 0.5f}, {x, 20}, {130, 130},
                       "", {0.2f, 0.24f, 0.32f, 1}, rate, "StarClick(" + std::to_string(i) + ")");
        Picture(s, star->sceneObject(), "empty", {0.5f, 0.5f}, {0, 0}, {104, 104}, "star",
                {0.4f, 0.44f, 0.52f, 1});
        // The gold star has the size and place of the grey one and is made after it, so switching
        // its object on covers the grey star and switching it off uncovers it again.
        rate->FillStars.emplace_back(Picture(s, star->sceneObject(), "filled", {0.5f, 0.5f}, {0, 0},
                                             {104, 104}, "star", ui::kGold)
                                         ->sceneObject());
    }
    rate->RateBtn = MakeButton(s, card, "Rate Store", {0.5f, 0}, {0, 170}, {520, 150}, "RATE",
                               ui::kGreen, rate, "RateClick")
                        ->sceneObject();
    // Has the same place and size as RATE, so the two are alternatives: with both active, this
    // later one would lie over the other.
    rate->ThankYouBtn = MakeButton(s, card, "Rate Thanks", {0.5f, 0}, {0, 170}, {520, 150},
                                   "THANK YOU", ui::kBlue, rate, "ThankYouClick")
                            ->sceneObject();
    MakeButton(s, card, "Rate Close", {1, 1}, {-40, -40}, {110, 110}, "icon_close", ui::kRed, rate,
               "Close");
}

void SharePopup(Scene& s, SceneObject* popups) {
    SceneObject* holder = Dimmed(s, popups, "SharePopup");
    auto* share = holder->Add<SharePopHandler>();
    SceneObject* card = ui::Card(s, holder, {0, 0}, {900, 820}, "SHARE", 90);
    share->PopUp = card;
    share->Desc = Label(s, card, "Desc", {0.5f, 0.5f}, {0, 120}, {800, 200},
                        "Share Sluice with your friends!", 50);
    MakeButton(s, card, "Share Now", {0.5f, 0}, {0, 170}, {520, 150}, "SHARE", ui::kGreen, share,
               "ShareClick");
    // Unlike the rate prompt's close button, this one is also stored in the handler, which can
    // then show or hide it apart from the card.
    share->CloseBtn = MakeButton(s, card, "Share Close", {1, 1}, {-40, -40}, {110, 110},
                                 "icon_close", ui::kRed, share, "Close")
                          ->sceneObject();
}

// Returns the coin grant with destinPoint still unset. The caller has to fill it in, since the
// target object must come after the popups on the canvas.
WatchVideoCoins* NotificationReward(Scene& s, SceneObject* popups) {
    SceneObject* holder = Dimmed(s, popups, "NotificationReward");
    auto* page = holder->Add<NotificationRewardHandler>();
    auto* grant = holder->Add<WatchVideoCoins>();
    SceneObject* card = ui::Card(s, holder, {0, 0}, {900, 900}, "WELCOME BACK", 76);
    page->PopUp = card;
    Picture(s, card, "Coin", {0.5f, 0.5f}, {0, 120}, {220, 220}, "coin");
    // The amount is read from WatchVideoCoins, so the sentence follows when that constant changes.
    Label(s, card, "Desc", {0.5f, 0.5f}, {0, -70}, {800, 130},
          "Your reminder gift: " + std::to_string(WatchVideoCoins::kNotificationCoins) + " coins",
          50);
    page->ClaimBtn = MakeButton(s, card, "Notification Claim", {0.5f, 0}, {0, 170}, {520, 150},
                                "CLAIM", ui::kGreen, page, "ClaimBtnClick")
                         ->sceneObject();
    // Lies exactly where CLAIM does, to take its place after the claim. The first scene's back key
    // presses this button, not CLAIM.
    page->ContinueBtn = MakeButton(s, card, "Notification Continue", {0.5f, 0}, {0, 170},
                                   {520, 150}, "CONTINUE", ui::kBlue, page, "ContinueBtnClick")
                            ->sceneObject();
    Image* coin = Picture(s, card, "Flying Coin", {0.5f, 0.5f}, {0, 120}, {70, 70}, "coin");
    coin->sceneObject()->Add<SoundPlayer>()->clip = SoundClips::Get("coin");
    // The small coin has the same centre as the large one, so it starts switched off; otherwise it
    // would show on top of it as soon as the card opens.
    coin->sceneObject()->Activate(false);
    grant->coinRef = coin->sceneObject();
    grant->genPoint = card;
    page->claimGrant = grant;
    return grant;
}

}  // namespace

// Needs the welcome page and the claim popup on the canvas already. Anything appended to the
// canvas after this call would push one of the three closing objects out of the last three places,
// and start-up would then count it as a popup.
void BuildEngagementPopups(Scene& s, SceneObject* popups, AdManager* ads,
                           const BuildSettings& build) {
    ads->build.developerPageUrl = build.developerPageUrl;
    ads->build.videoChannelUrl = build.videoChannelUrl;
    ads->build.twitterPageUrl = build.twitterPageUrl;
    ads->build.facebookPageUrl = build.facebookPageUrl;
    ads->build.instagramPageUrl = build.instagramPageUrl;
    RatePopup(s, popups, build);
    SharePopup(s, popups);
    WatchVideoCoins* grant = NotificationReward(s, popups);
    // The last three children are not popups: where reward coins fly (the wallet's corner),
    // the in-app review starter and the reminder series.
    SceneObject* coinsTarget = s.CreateObject("CoinsTarget", popups);
    // Anchor {0, 1} is the top left corner. The object draws nothing; its position is all that
    // matters to the grant.
    Place(coinsTarget, {0, 1}, {190, -90}, {10, 10});
    grant->destinPoint = coinsTarget;
    SceneObject* review = s.CreateObject("ReviewManager", popups);
    review->Add<ReviewManagerHandler>();
    SceneObject* reminders = s.CreateObject("ReminderSeries", popups);
    auto* notify = reminders->Add<ReminderSeries>();
    notify->reminderTexts = ReminderTexts();
    notify->productName = "Sluice";
}

void BuildMenuEngagement(Scene& s, SceneObject* home) {
    // MakeButton gets neither a target nor an operation here: the behaviour comes from the
    // RateBtnHandler added to the button's own object.
    MakeButton(s, home, "Rate Us", {1, 1}, {-90, -230}, {120, 120}, "icon_star", ui::kGold, nullptr,
               "")
        ->sceneObject()
        ->Add<RateBtnHandler>();

    // Follow buttons: each pays its coins once the maker's page has opened.
    struct Follow {
        const char* name;
        const char* label;
        Color color;
        SocialButton::Action action;  // every button but the like button
    };
    // The order of the rows is the order on screen from left to right. The like button must stay
    // first, because the loop recognises it by index 0 and never reads its action.
    const Follow follows[] = {
        {"Like", "LIKE", {0.23f, 0.35f, 0.6f, 1}, SocialButton::Action::FacebookLike},
        {"Follow Video", "VIDEO", {0.85f, 0.2f, 0.2f, 1}, SocialButton::Action::YoutubeSubscribe},
        {"Follow Twitter", "TWEET", {0.2f, 0.62f, 0.95f, 1}, SocialButton::Action::TwitterFollow},
        {"Follow Instagram",
         "INSTA",
         {0.78f, 0.25f, 0.55f, 1},
         SocialButton::Action::InstagramFollow},
        {"Share Game", "SHARE", ui::kGreen, SocialButton::Action::FacebookShare}};
    // Spreads the five buttons around the centre: i = 0 gives (0 - 2) * 190 = -380, i = 4 gives
    // 380, with gaps of 20 between buttons 170 wide. A sixth row in the table needs both the 5 and
    // the 2 changed.
    for (int i = 0; i < 5; ++i) {
        const Follow& f = follows[i];
        Button* b = MakeButton(s, home, f.name, {0.5f, 0}, {static_cast<float>(i - 2) * 190, 235},
                               {170, 90}, f.label, f.color, nullptr, "");
        SceneObject* o = b->sceneObject();
        // The like button has its own handler with a named operation, and kFollowCoins is not
        // passed to it. The other four, the share button included, get a SocialButton with that
        // reward.
        if (i == 0) {
            b->AddNamed(o->Add<FBLikeNewHandler>(), "LikeBtnClick");
            continue;
        }
        auto* social = o->Add<SocialButton>();
        social->action = f.action;
        social->RewardCoins = kFollowCoins;
    }
    // The exit popup, over everything else on the home page; the back key opens it.
    auto* exit = home->Add<ExitPopHandler>();
    SceneObject* overlay = Dimmed(s, home, "ExitPopup");
    SceneObject* card = ui::Card(s, overlay, {0, 0}, {860, 700}, "LEAVE?", 90);
    Label(s, card, "Desc", {0.5f, 0.5f}, {0, 60}, {760, 140}, "Do you really want to quit?", 52);
    exit->ExitInNoNet = overlay;
    exit->PopUp = card;
    exit->YesBtn = MakeButton(s, card, "Exit Yes", {0.5f, 0}, {-180, 150}, {300, 140}, "YES",
                              ui::kRed, exit, "YesClick")
                       ->sceneObject();
    exit->NoBtn = MakeButton(s, card, "Exit No", {0.5f, 0}, {180, 150}, {300, 140}, "NO",
                             ui::kGreen, exit, "NoClick")
                      ->sceneObject();
}

}  // namespace game
