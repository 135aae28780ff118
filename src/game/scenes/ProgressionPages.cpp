/*
 * Builds the object trees of the fish card, the fish unlock page, the chest page, the menu's daily
 * and video popups and the coin claim popup. A builder creates the pictures, labels and buttons,
 * adds the component that runs them and stores references to the parts in it, often in lists whose
 * index links a part to its fish or design. Presses reach a component by the name of an operation,
 * or through a lambda when the call needs the pressed object. BuildMenuRewards needs a finished
 * home page, since it looks up the wallet there.
 */
#include "game/scenes/ProgressionPages.h"

#include <string>

#include "game/scenes/UiKit.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"
#include "progression/ChestHandler.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/CoinsStatus.h"
#include "progression/DailyBonus.h"
#include "progression/DailyRewardPopup.h"
#include "progression/FishesHandler.h"
#include "progression/IAPCallbacksHandler.h"
#include "progression/MenuPages.h"
#include "progression/MenuRewards.h"
#include "progression/UpgradeHandler.h"
#include "progression/VideoUpgradePopup.h"
#include "progression/WatchVideoCoins.h"
#include "screens/UIHandlerBase.h"

namespace game {

using namespace sluice;
using ui::Dimmed;
using ui::kWhite;
using ui::Label;
using ui::MakeButton;
using ui::Panel;
using ui::Place;

namespace {

constexpr Color kGrey{0.45f, 0.5f, 0.6f, 1};
constexpr Color kVideo{0.6f, 0.4f, 0.9f, 1};
constexpr Color kCell{0.16f, 0.24f, 0.38f, 1};

std::string Fish(int n) {
    return "fish_" + std::to_string(n);
}

// Compares with the number the grid loop counts by, which starts at 0.
bool HasVideo(int fish) {
    for (int v : kVideoFishCells)
        if (v == fish) return true;
    return false;
}

// Draws the sprite in white, thus in its own colours, and lets presses through to whatever lies
// below, which is why pictures can sit on buttons and cells. The image is returned so that a
// caller can tint it, as the glows do.
Image* Picture(Scene& s, SceneObject* parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
               std::string sprite) {
    Image* img = Panel(s, parent, std::move(name), anchor, offset, size, std::move(sprite), kWhite);
    img->catchesPointer = false;
    return img;
}

// A wallet: a coin and the total, kept up to date.
SceneObject* Wallet(Scene& s, SceneObject* parent, Vec2 anchor, Vec2 offset) {
    Image* wallet =
        Panel(s, parent, "Wallet", anchor, offset, {300, 100}, "rounded", ui::kPanelColor);
    Picture(s, wallet->sceneObject(), "coin", {0, 0.5f}, {50, 0}, {70, 70}, "coin");
    Label(s, wallet->sceneObject(), "Amount", {0.5f, 0.5f}, {30, 0}, {200, 80}, "+0", 48);
    wallet->catchesPointer = false;
    wallet->sceneObject()->Add<CoinsStatus>();
    return wallet->sceneObject();
}

// A coin for the flights, hidden; its clones fly.
SceneObject* CoinTemplate(Scene& s, SceneObject* parent, Vec2 anchor, Vec2 offset) {
    Image* coin = Picture(s, parent, "Flying Coin", anchor, offset, {70, 70}, "coin");
    // The player sits on the template so that a clone can bring the coin sound with it.
    coin->sceneObject()->Add<SoundPlayer>()->clip = SoundClips::Get("coin");
    coin->sceneObject()->Activate(false);
    return coin->sceneObject();
}

// An object without a picture, used for its position alone as the start or end of coin flights.
SceneObject* Point(Scene& s, SceneObject* parent, const char* name, Vec2 anchor, Vec2 offset) {
    SceneObject* o = s.CreateObject(name, parent);
    Place(o, anchor, offset, {10, 10});
    return o;
}

}  // namespace

// Serves both the menu and the level. The difference lies in the last button: with inLevel it
// calls CloseFishSelection on the card's own handler, otherwise it sends ui to the home page. The
// parameter ui is therefore used in the menu case only.
SceneObject* BuildFishCard(Scene& s, SceneObject* parent, game::UIHandlerBase* ui, bool inLevel) {
    SceneObject* card = ui::Card(s, parent, {0, 0}, {960, 1640}, "FISH", 84);
    auto* page = card->Add<UpgradeHandler>();
    Wallet(s, card, {1, 1}, {-190, -80});

    // The cannon dressed in the selected fish.
    Image* rays = Picture(s, card, "Glow", {0.5f, 1}, {0, -400}, {460, 460}, "rays");
    rays->color = {1, 0.9f, 0.5f, 0.35f};
    page->cannonPreview =
        Picture(s, card, "Preview", {0.5f, 1}, {0, -400}, {340, 340}, "cannon_preview_0");
    // The index is the fish number, in step with the cells and the upgrades list below. Another
    // order would dress the cannon in the wrong fish.
    for (int i = 0; i < UpgradeHandler::kFishCount; ++i)
        page->cannonImages.push_back({"cannon_preview_" + std::to_string(i)});
    SceneObject* fx = s.CreateObject("Unlock Effect", card);
    Place(fx, {0.5f, 1}, {0, -400}, {10, 10});
    auto* effect = fx->Add<ParticleEffect>();
    effect->style = ParticleEffect::Style::Confetti;
    effect->color = ui::kGold;
    effect->speed = 220;
    effect->size = 18;
    page->unlockEffect = effect;

    // Ten cells, five to a row; a cell's place among its siblings is its fish number.
    SceneObject* grid = s.CreateObject("Fish Grid", card);
    Place(grid, {0.5f, 0.5f}, {0, -90}, {900, 440});
    page->lockFish = {"icon_lock"};
    for (int i = 0; i < UpgradeHandler::kFishCount; ++i) {
        // Columns run from -2 to 2 and the lower row starts at 5: cell 7 stands at x = 0, y =
        // -112. Cells of 164 by 212 leave gaps of 12 both ways. The formula has room for ten
        // cells; an eleventh would land on cell 5.
        const float x = static_cast<float>(i % 5 - 2) * 176;
        const float y = i < 5 ? 112.0f : -112.0f;
        Image* face = Panel(s, grid, "Fish Cell " + std::to_string(i), {0.5f, 0.5f}, {x, y},
                            {164, 212}, "button", kCell);
        SceneObject* cell = face->sceneObject();
        // The click action outlives this loop, so it keeps references and checks the handler at
        // the press, when a raw pointer might no longer be valid.
        Ref<SceneObject> cellRef(cell);
        Ref<UpgradeHandler> pageRef(page);
        // SelectFish gets the cell, not a number. Since the number is the cell's place in the
        // grid, another child put among the cells would shift the fish after it.
        cell->Add<Button>()->AddClickAction([pageRef, cellRef] {
            if (UpgradeHandler* p = pageRef.Get()) p->SelectFish(cellRef.Get());
        });
        Label(s, cell, "FishPrice", {0.5f, 0}, {0, 36}, {160, 50}, "", 32);
        Picture(s, cell, "Fish", {0.5f, 0.6f}, {0, 0}, {132, 100}, Fish(i));
        if (HasVideo(i)) {
            Image* badge =
                Panel(s, cell, "VideoBtn", {1, 1}, {-30, -30}, {58, 58}, "circle", kVideo);
            // The badge is a sign, not a button, in spite of its name. With the pointer off, a
            // press on it still selects the cell.
            badge->catchesPointer = false;
            Picture(s, badge->sceneObject(), "icon", {0.5f, 0.5f}, {0, 0}, {38, 38}, "icon_video");
        }
        page->upgrades.emplace_back(cell);
    }

    // Buy, or select once owned; the video for coins beside them.
    Button* buy = MakeButton(s, card, "Buy Fish", {0.5f, 0}, {-215, 400}, {400, 150}, "",
                             ui::kGreen, page, "BuyChar");
    Picture(s, buy->sceneObject(), "coin", {0, 0.55f}, {62, 0}, {72, 72}, "coin");
    page->fishBuyPriceTxt =
        Label(s, buy->sceneObject(), "Price", {0.5f, 0.55f}, {36, 0}, {270, 80}, "0", 60);
    // Buy and select share their place, size and operation, so the handler decides what a press on
    // BuyChar means. It gets both objects below, to show the one that fits the selected fish.
    Button* select = MakeButton(s, card, "Select Fish", {0.5f, 0}, {-215, 400}, {400, 150},
                                "SELECT", ui::kBlue, page, "BuyChar");
    page->selectBtn = select->sceneObject();
    page->buyBtn = buy->sceneObject();
    // Made without a target, because WatchToAddCoins takes this very button as its argument. The
    // click action is added below, once the button exists.
    Button* video = MakeButton(s, card, "Video Coins", {0.5f, 0}, {215, 400}, {400, 150}, "",
                               kVideo, nullptr, "");
    Picture(s, video->sceneObject(), "icon", {0, 0.55f}, {62, 0}, {72, 72}, "icon_video");
    Picture(s, video->sceneObject(), "coin", {1, 0.55f}, {-56, 0}, {60, 60}, "coin");
    page->videoRewardCoinsTxt =
        Label(s, video->sceneObject(), "Reward", {0.5f, 0.55f}, {-6, 0}, {200, 80},
              std::to_string(UpgradeHandler::kFirstVideoReward), 56);
    Ref<UpgradeHandler> pageRef(page);
    Ref<Button> videoRef(video);
    video->AddClickAction([pageRef, videoRef] {
        if (UpgradeHandler* p = pageRef.Get()) p->WatchToAddCoins(videoRef.Get());
    });
    page->coinRef = CoinTemplate(s, video->sceneObject(), {0.5f, 0.5f}, {0, 0});
    // The wallet is centred at -190 and is 300 wide, and its coin stands 50 in from the left edge:
    // -190 - 150 + 50 = -290. The flights therefore end on the coin, not in the middle of the
    // wallet.
    page->destinationPoint = Point(s, card, "Coins To", {1, 1}, {-290, -80});

    if (inLevel)
        MakeButton(s, card, "Play On", {0.5f, 0}, {0, 190}, {440, 150}, "PLAY", ui::kGreen, page,
                   "CloseFishSelection");
    else
        MakeButton(s, card, "Back", {0.5f, 0}, {0, 190}, {400, 140}, "BACK", kGrey, ui,
                   ui::ShowPageCall(MenuPage::kHome));
    return card;
}

SceneObject* BuildFishUnlockPage(Scene& s, SceneObject* root, game::UIHandlerBase* ui) {
    SceneObject* page = Dimmed(s, root, "Fish Unlock");
    SceneObject* card = ui::Card(s, page, {0, 0}, {860, 1000}, "NEW FISH!", 84);
    auto* preview = card->Add<FishesHandler>();
    preview->fishUnlockPage = true;
    preview->cannonPreview =
        Picture(s, card, "Preview", {0.5f, 0.5f}, {0, 60}, {420, 420}, Fish(1));
    // Uses the plain fish sprites, unlike the fish card, whose list holds cannon previews. The
    // index is again the fish number.
    for (int i = 0; i < UpgradeHandler::kFishCount; ++i) preview->cannonSkins.push_back({Fish(i)});
    MakeButton(s, card, "Choose Fish", {0.5f, 0}, {0, 130}, {480, 150}, "CHOOSE", ui::kGreen, ui,
               "ShowFishSelectionFromFishUnlock");
    page->Activate(false);
    return page;
}

SceneObject* BuildChestPage(Scene& s, SceneObject* root) {
    SceneObject* page = Dimmed(s, root, "Chests");
    auto* chests = page->Add<ChestHandler>();
    // From the top: wallet, title, the keys, then the hint (or the prize) in a band of its
    // own above the chests.
    Label(s, page, "Title", {0.5f, 1}, {0, -200}, {900, 130}, "TREASURE!", 100);
    chests->destinationPoint = Wallet(s, page, {0, 1}, {190, -90});
    for (int i = 0; i < 3; ++i) {
        Image* key = Picture(s, page, "Key " + std::to_string(i + 1), {0.5f, 1},
                             {static_cast<float>(i - 1) * 120, -330}, {100, 100}, "key");
        chests->keys.emplace_back(key->sceneObject());
    }
    chests->toHide = Label(s, page, "Hint", {0.5f, 0.5f}, {0, 500}, {940, 90},
                           "OPEN 3 CHESTS WITH YOUR KEYS", 44)
                         ->sceneObject();
    // The reward text takes the same place as the hint, so the two can't be read together. That is
    // why the handler also holds the hint, as toHide.
    chests->rewardTxt = Label(s, page, "Reward", {0.5f, 0.5f}, {0, 500}, {600, 100}, "", 84);
    chests->rewardTxt->color = ui::kGold;

    SceneObject* grid = s.CreateObject("Chest Grid", page);
    Place(grid, {0.5f, 0.5f}, {0, 20}, {840, 840});
    chests->chestGrid = grid;
    for (int i = 0; i < 9; ++i) {
        // Fills rows from the top left: chest i = 5 is one step right of the centre and in the
        // middle row, so x = 280, y = 0. The row needs the integer division in i / 3. Steps of 280
        // leave 30 between chests of 250.
        const Vec2 at{static_cast<float>(i % 3 - 1) * 280, static_cast<float>(1 - i / 3) * 280};
        Image* face = Panel(s, grid, "Chest " + std::to_string(i + 1), {0.5f, 0.5f}, at, {250, 250},
                            "button", {0.22f, 0.18f, 0.32f, 1});
        SceneObject* chest = face->sceneObject();
        Ref<ChestHandler> handler(chests);
        Ref<SceneObject> chestRef(chest);
        chest->Add<Button>()->AddClickAction([handler, chestRef] {
            if (ChestHandler* h = handler.Get()) h->OpenChest(chestRef.Get());
        });
        // The children in the order the chest page reads them: the gift is the fourth.
        Picture(s, chest, "coin icon", {0.5f, 0.5f}, {0, 20}, {130, 130}, "coin");
        Panel(s, chest, "Coin Box", {0.5f, 0}, {0, 40}, {200, 60}, "rounded",
              {0.1f, 0.08f, 0.16f, 0.9f})
            ->catchesPointer = false;
        Image* glow =
            Picture(s, chest, "Chest selection", {0.5f, 0.5f}, {0, 10}, {250, 250}, "rays");
        glow->color = {1, 0.85f, 0.3f, 0.8f};
        // Has to remain the fourth child, index 3, behind coin icon, Coin Box and Chest selection.
        // A new child can go after prizeTxt without moving the others.
        SceneObject* gift = s.CreateObject("Gift", chest);
        Place(gift, {0.5f, 0.5f}, {0, 10}, {190, 190});
        gift->Add<AnimationController>();
        Image* closed = Picture(s, gift, "Gift Box", {0.5f, 0.5f}, {0, 0}, {190, 190}, "chest");
        // The holder and the box inside it have a controller each, so the two can be animated
        // apart.
        closed->sceneObject()->Add<AnimationController>();
        Label(s, chest, "prizeTxt", {0.5f, 0}, {0, 40}, {200, 60}, "", 46)->color = ui::kGold;
    }
    SceneObject* fx = s.CreateObject("Chest Effect", page);
    Place(fx, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* effect = fx->Add<ParticleEffect>();
    effect->style = ParticleEffect::Style::Sparkle;
    effect->color = ui::kGold;
    effect->speed = 160;
    effect->size = 16;
    fx->Activate(false);
    chests->effect = effect;
    chests->coinRef = CoinTemplate(s, page, {0.5f, 0.5f}, {0, 0});
    chests->coinRef->Get<SoundPlayer>()->clip = SoundClips::Get("coin");

    chests->backBtn = MakeButton(s, page, "Collect", {0.5f, 0}, {-220, 260}, {400, 150}, "COLLECT",
                                 ui::kGreen, chests, "ShowLC")
                          ->sceneObject();
    Button* more = MakeButton(s, page, "More Chests", {0.5f, 0}, {220, 260}, {400, 150}, "", kVideo,
                              chests, "WatchVideoToGetKeys");
    Picture(s, more->sceneObject(), "icon", {0, 0.55f}, {62, 0}, {72, 72}, "icon_video");
    Label(s, more->sceneObject(), "label", {0.5f, 0.55f}, {36, 0}, {290, 80}, "3 MORE", 56);
    chests->watchVideoForKeys = more->sceneObject();
    page->Activate(false);
    return page;
}

namespace {

// One design of a rotating popup: a card with a title, a picture and its text lines.
SceneObject* Design(Scene& s, SceneObject* popup, const std::string& title, Color color,
                    const std::string& picture, const std::string& line) {
    // The designs of a popup are stacked at its centre, so they are meant to be shown one at a
    // time. The caller puts the returned card into the popup's list of designs.
    Image* card = Panel(s, popup, "Design " + title, {0.5f, 0.5f}, {0, 0}, {880, 1180}, "panel",
                        ui::kPanelColor);
    SceneObject* c = card->sceneObject();
    Panel(s, c, "Band", {0.5f, 1}, {0, -110}, {880, 170}, "rounded", color)->catchesPointer = false;
    Label(s, c, "Title", {0.5f, 1}, {0, -110}, {820, 130}, title, 66);  // one row
    Image* rays = Picture(s, c, "Glow", {0.5f, 0.5f}, {0, 170}, {520, 520}, "rays");
    rays->color = {color.r, color.g, color.b, 0.5f};
    Picture(s, c, "Picture", {0.5f, 0.5f}, {0, 170}, {300, 300}, picture);
    Label(s, c, "Line", {0.5f, 0.5f}, {0, -60}, {800, 90}, line, 48);
    return c;
}

}  // namespace

// Sets up two flows that share the wallet, the coin template and the starting point: the daily
// claim, with MenuRewards and DailyRewardPopup, and the video offer, with VideoUpgradePopup and
// WatchVideoCoins. The popups go under root, so they are not children of the home page.
void BuildMenuRewards(Scene& s, SceneObject* home, SceneObject* root) {
    auto* rewards = home->Add<MenuRewards>();
    // Stays null when home has no child named Coins; the null is then passed on as the
    // destination.
    SceneObject* wallet =
        home->transform().Find("Coins") ? &home->transform().Find("Coins")->sceneObject() : nullptr;
    rewards->destinPoint = wallet;

    // Video for coins, right of the wallet.
    Button* video =
        MakeButton(s, home, "Video Coins", {0, 1}, {430, -90}, {160, 100}, "", kVideo, nullptr, "");
    // The component lives on the button it serves, so the button is made first without a target,
    // and the call is added once both exist.
    auto* grant = video->sceneObject()->Add<WatchVideoCoins>();
    video->AddNamed(grant, "WatchVideoToGetCoins");
    Picture(s, video->sceneObject(), "icon", {0.5f, 0.5f}, {-34, 0}, {60, 60}, "icon_video");
    Label(s, video->sceneObject(), "label", {0.5f, 0.5f}, {36, 0}, {80, 60}, "+", 56);
    grant->coinRef = CoinTemplate(s, home, {0, 1}, {430, -90});
    grant->genPoint = video->sceneObject();
    grant->destinPoint = wallet;

    // The daily bonus, along the bottom between settings and help: its label says when the
    // next claim is due.
    Button* daily = MakeButton(s, home, "Daily", {0, 0}, {330, 110}, {270, 110}, "",
                               {0.95f, 0.45f, 0.35f, 1}, rewards, "OpenDaily");
    Picture(s, daily->sceneObject(), "icon", {0, 0.55f}, {38, 0}, {52, 52}, "icon_gift");
    rewards->dailyButtonTxt =
        Label(s, daily->sceneObject(), "label", {0.5f, 0.55f}, {30, 0}, {200, 70}, "", 34);
    rewards->coinRef = CoinTemplate(s, home, {0.5f, 0.5f}, {0, 0});
    rewards->genPoint = Point(s, home, "Daily Coins From", {0.5f, 0.5f}, {0, 0});

    // The daily popup, three designs in turn.
    SceneObject* popup = Dimmed(s, root, "Daily Reward");
    auto* dailyPopup = popup->Add<DailyRewardPopup>();
    const struct {
        const char* title;
        Color color;
        const char* picture;
    } designs[] = {{"DAILY BONUS", {0.95f, 0.45f, 0.35f, 1}, "chest"},
                   {"WELCOME BACK!", {0.25f, 0.6f, 1, 1}, "coin"},
                   {"YOUR DAY'S GIFT", {0.35f, 0.8f, 0.45f, 1}, "fish_5"}};
    // The lists grow together, one entry a design, except dailyPopup->claimButtons, which gets
    // two: design 1 owns entries 2 and 3. Code that reads that list by design has to allow for
    // this.
    for (const auto& d : designs) {
        SceneObject* c = Design(s, popup, d.title, d.color, d.picture, "Come back every day!");
        Text* coins = Label(s, c, "Coins", {0.5f, 0.5f}, {0, -170}, {800, 110}, "+500",
                            MenuRewards::kCoinsFont);
        coins->color = ui::kGold;
        rewards->dailyCoinsTxts.emplace_back(coins);
        // One press carries two calls: Claim on the rewards here, and ClaimReward on the popup,
        // added next.
        Button* claim = MakeButton(s, c, "Claim", {0.5f, 0}, {-200, 140}, {340, 150}, "CLAIM",
                                   ui::kGreen, rewards, "Claim");
        claim->AddNamed(dailyPopup, "ClaimReward");
        // This button calls the popup alone; the doubled claim comes later, through videoRewarded.
        Button* twice = MakeButton(s, c, "Claim Twice", {0.5f, 0}, {200, 140}, {340, 150}, "",
                                   kVideo, dailyPopup, "WatchRewardVideo");
        Picture(s, twice->sceneObject(), "icon", {0, 0.55f}, {56, 0}, {64, 64}, "icon_video");
        Label(s, twice->sceneObject(), "label", {0.5f, 0.55f}, {30, 0}, {230, 80}, "x2", 60);
        dailyPopup->rewardPopupTypes.emplace_back(c);
        dailyPopup->claimButtons.emplace_back(claim->sceneObject());
        dailyPopup->claimButtons.emplace_back(twice->sceneObject());
        rewards->dailyClaimBtns.emplace_back(claim->sceneObject());
        rewards->dailyVideoBtns.emplace_back(twice->sceneObject());
        rewards->dailyLineTxts.emplace_back(c->FindInChildren("Line")->Get<Text>());
        rewards->dailyClaimTxts.emplace_back(
            claim->sceneObject()->FindInChildren("label")->Get<Text>());
    }
    Ref<MenuRewards> rewardsRef(rewards);
    // The popup reports the watched video through this callback, and ClaimDouble does the rest.
    // The reference is checked because the rewards sit on another object, which may be gone first.
    dailyPopup->videoRewarded = [rewardsRef] {
        if (MenuRewards* r = rewardsRef.Get()) r->ClaimDouble();
    };
    rewards->dailyPopup = dailyPopup;

    // The watch-video popup: coins towards the next fish, two designs in turn.
    SceneObject* offer = Dimmed(s, root, "Watch Video");
    auto* videoPopup = offer->Add<VideoUpgradePopup>();
    // Two components share this object: VideoUpgradePopup answers the buttons, and WatchVideoCoins
    // brings the coins when videoRewarded is called.
    auto* offerGrant = offer->Add<WatchVideoCoins>();
    // Takes over the template and the starting point from the rewards, so these lines have to stay
    // after the assignments above.
    offerGrant->coinRef = rewards->coinRef;
    offerGrant->genPoint = rewards->genPoint;
    offerGrant->destinPoint = wallet;
    const struct {
        const char* title;
        Color color;
        const char* picture;
    } offers[] = {{"A NEW FISH AWAITS", {0.95f, 0.6f, 0.2f, 1}, "fish_2"},
                  {"FREE COINS!", {0.6f, 0.4f, 0.9f, 1}, "coin"}};
    for (const auto& d : offers) {
        // The 1000 here and the +1000 on the button are just text. No amount is passed to
        // offerGrant, so a different reward means changing both labels as well.
        SceneObject* c =
            Design(s, offer, d.title, d.color, d.picture, "Watch a video for 1000 coins");
        MakeButton(s, c, "No Thanks", {0.5f, 0}, {-200, 140}, {340, 130}, "LATER", kGrey,
                   videoPopup, "CloseOffer");
        Button* watch = MakeButton(s, c, "Watch", {0.5f, 0}, {200, 140}, {340, 150}, "", kVideo,
                                   videoPopup, "WatchUpgradeVideo");
        Picture(s, watch->sceneObject(), "icon", {0, 0.55f}, {56, 0}, {64, 64}, "icon_video");
        Label(s, watch->sceneObject(), "label", {0.5f, 0.55f}, {30, 0}, {230, 80}, "+1000", 54);
        videoPopup->rewardPopupTypes.emplace_back(c);
        videoPopup->claimButtons.emplace_back(watch->sceneObject());
    }
    Ref<WatchVideoCoins> grantRef(offerGrant);
    videoPopup->videoRewarded = [grantRef] {
        if (WatchVideoCoins* g = grantRef.Get()) g->CollectCoinAnimation();
    };
    rewards->videoPopup = videoPopup;
}

// The two components sit on the dimmed holder, while CoinsClaimPopHandler gets the card inside it
// as PopUp.
void BuildClaimPopup(Scene& s, SceneObject* popups) {
    SceneObject* holder = Dimmed(s, popups, "CoinsClaim");
    holder->Add<IAPCallbacksHandler>();
    auto* claim = holder->Add<CoinsClaimPopHandler>();
    Image* card =
        Panel(s, holder, "PopUp", {0.5f, 0.5f}, {0, 0}, {840, 900}, "panel", ui::kPanelColor);
    SceneObject* c = card->sceneObject();
    claim->PopUp = c;
    Image* rays = Picture(s, c, "Glow", {0.5f, 0.5f}, {0, 150}, {460, 460}, "rays");
    rays->color = {1, 0.85f, 0.3f, 0.5f};
    Picture(s, c, "Coin", {0.5f, 0.5f}, {0, 150}, {220, 220}, "coin");
    // The thanks sits below the close button's corner; the reward has room for two lines.
    claim->Desc = Label(s, c, "Desc", {0.5f, 1}, {0, -150}, {780, 100}, "", 60);
    claim->RewardDesc = Label(s, c, "RewardDesc", {0.5f, 0.5f}, {0, -60}, {780, 140}, "", 52);
    Button* more = MakeButton(s, c, "One More Video", {0.5f, 0}, {0, 130}, {500, 140}, "", kVideo,
                              claim, "WatchVideoClick");
    Picture(s, more->sceneObject(), "icon", {0, 0.55f}, {60, 0}, {64, 64}, "icon_video");
    Label(s, more->sceneObject(), "label", {0.5f, 0.55f}, {30, 0}, {380, 80}, "ONE MORE", 56);
    // Centred 40 in from the card's corner and 110 wide, the button sticks out by 15. Its lower
    // edge lies 95 below the card's top and the Desc box begins at 100, so the two don't overlap.
    claim->CloseBtn = MakeButton(s, c, "Claim Close", {1, 1}, {-40, -40}, {110, 110}, "icon_close",
                                 ui::kRed, claim, "Close")
                          ->sceneObject();
}

}  // namespace game
