// Scene data of the level's result pages: out of water, level complete, and the fish
// selection with the continue offer; with the helpers every level page is made with.
#include "game/scenes/LevelResultPages.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/GameSetup.h"
#include "game/scenes/HouseAdsPages.h"
#include "game/scenes/LevelControls.h"
#include "game/scenes/ProgressionPages.h"
#include "game/scenes/UiKit.h"
#include "level_play/hints/HelpHandler.h"
#include "level_play/props/AutoDestroy.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelInfo.h"
#include "level_play/session/LevelPages.h"
#include "level_play/sounds/WaterSounds.h"
#include "level_play/timer/Timer.h"
#include "platform/Log.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderers.h"
#include "platform/scene/TiledSceneBuilder.h"
#include "platform/ui/Widgets.h"
#include "screens/BackKey.h"
#include "screens/ButtonSound.h"
#include "screens/FailPageFigures.h"
#include "screens/FailReasonText.h"
#include "screens/FishOrOfferPage.h"
#include "screens/HiddenOnPages.h"
#include "screens/PageBackButton.h"
#include "screens/SoundManager.h"
#include "screens/UIBase.h"
#include "screens/UiHandler.h"

namespace game {

using namespace sluice;
using ui::Label;
using ui::MakeButton;
using ui::Panel;
using ui::Place;

namespace levelpages {

SceneObject* Effect(Scene& s, SceneObject* parent, const char* name, ParticleEffect::Style style,
                    Color color, bool looping) {
    // A one-shot effect stays quiet until something starts it, because playOnAwake follows
    // looping. The water and lava contact templates in the level scene are one-shots that must
    // play as soon as they are cloned, so BuildLevelScene sets playOnAwake back to true on them.
    SceneObject* o = s.CreateObject(name, parent);
    auto* e = o->Add<ParticleEffect>();
    e->style = style;
    e->color = color;
    e->looping = looping;
    e->playOnAwake = looping;
    return o;
}

SoundPlayer* Sound(SceneObject* o, const char* clip) {
    auto* a = o->Add<SoundPlayer>();
    // The clip is looked up by name while the scene is built, so the name passed in has to match a
    // registered clip.
    a->clip = SoundClips::Get(clip);
    return a;
}

SceneObject* Page(Scene& s, SceneObject* root, const char* name) {
    SceneObject* page = ui::Dimmed(s, root, name);
    // Hiding the page does not replace hiding its parts: whatever must stay unseen when the page
    // opens, such as the skip button or the earned stars, needs its own Activate(false).
    page->Activate(false);
    return page;
}

// The page's cards slide in from above; its buttons wait until they have settled.
UIBase* Animate(SceneObject* page, const std::vector<Button*>& ownLock) {
    // Only direct children named exactly "Card" are collected, so this must run after the cards
    // are attached to the page. A card under another name, or one nested deeper, would not slide
    // in.
    std::vector<SceneObject*> cards;
    for (const auto& child : page->children())
        if (child->name == "Card") cards.push_back(child.get());
    return ui::AnimatePage(page, cards, {}, ownLock);
}

}  // namespace levelpages

using namespace levelpages;

namespace {

// Makes one row of a result card: a caption aligned left and its number aligned right at the same
// height. Only the number is returned, since the caption never changes; callers store it in
// results.textfields.
Text* Figure(Scene& s, SceneObject* parent, const char* what, float y) {
    Label(s, parent, what, {0.5f, 0.5f}, {-150, y}, {300, 70}, what, 44)->alignment =
        Text::Align::Left;
    Text* value = Label(s, parent, (std::string(what) + " value").c_str(), {0.5f, 0.5f}, {170, y},
                        {300, 70}, "0", 52);
    value->alignment = Text::Align::Right;
    return value;
}

}  // namespace

// Page 1: out of water (or poisoned). "MORE WATER" asks for a continue: the first one in a level is
// free, the next opens the offer with its countdown, and so on in turn.
SceneObject* BuildFailPage(Scene& s, SceneObject* root, UiHandler* ui) {
    // The caller places the returned page in UiHandler's page list by position, so the order there
    // has to keep matching LevelPage.
    SceneObject* page = Page(s, root, "Level Fail");
    page->Add<FailPageFigures>();
    SceneObject* c = ui::Card(s, page, {0, 40}, {900, 1180}, FailReasonText::kOutOfWaterTitle, 80);
    auto* reason = page->Add<FailReasonText>();
    // The card has already made its own title, so it is looked up by name and handed to the reason
    // component, which can then reword it. If no "Title" child is found, the component's title
    // stays unset.
    if (Transform* title = c->transform().Find("Title"))
        reason->title = title->sceneObject().Get<Text>();
    reason->line = Label(s, c, "Reason", {0.5f, 1}, {0, -220}, {800, 70}, "", 44);
    // Index 0 already holds the in-game score, which BuildInGameDisplay appended; growing to 7
    // keeps it and opens empty places 1 to 6. This page fills 4 to 6 and BuildCompletePage fills 1
    // to 3. So the display must be built before this page, and this page before the complete page:
    // a display built later would append its score at index 7.
    ui->results.textfields.resize(7);
    ui->results.textfields[4] = Figure(s, c, "SCORE", 270);
    ui->results.textfields[5] = Figure(s, c, "COINS", 180);
    ui->results.textfields[6] = Figure(s, c, "TIME", 90);
    MakeButton(s, c, "More Water", {0.5f, 0}, {0, 520}, {600, 150}, "MORE WATER",
               {0.2f, 0.65f, 0.95f, 1}, ui, "Fail");
    MakeButton(s, c, "Retry", {0.5f, 0}, {-200, 330}, {340, 140}, "RETRY", ui::kGreen, ui,
               "OnlyRetry");
    // BuildLevelUi finds this button by the name "Menu" to wire the back key. Renaming the object
    // would leave that back step empty.
    MakeButton(s, c, "Menu", {0.5f, 0}, {200, 330}, {340, 140}, "MENU", ui::kBlue, ui, "GoMenu");
    Button* skip = MakeButton(s, c, "Skip", {0.5f, 0}, {0, 150}, {500, 120}, "SKIP LEVEL",
                              {0.6f, 0.4f, 0.9f, 1}, ui, "SkipLevel");
    // The handler keeps the object itself so that it can reveal the button later; it starts
    // hidden.
    ui->results.skipLevel = skip->sceneObject();
    skip->sceneObject()->Activate(false);
    AddMiniVideoAd(s, page, AdManager::LF, {0.5f, 0}, {0, 200}, 320);
    Animate(page);
    return page;
}

// Page 2: the level is complete.
SceneObject* BuildCompletePage(Scene& s, SceneObject* root, UiHandler* ui) {
    SceneObject* page = Page(s, root, "Level Complete");
    // Opaque: the level behind it is switched off once it is up.
    page->Get<Image>()->color = {0.04f, 0.06f, 0.1f, 1};
    // The name "Card" is what Animate searches for, so this hand-made panel slides in like those
    // from ui::Card.
    Image* card =
        Panel(s, page, "Card", {0.5f, 0.5f}, {0, 0}, {940, 1500}, "panel", ui::kPanelColor);
    SceneObject* c = card->sceneObject();
    ui->lcLevelNumTxt = Label(s, c, "Level", {0.5f, 1}, {0, -90}, {800, 90}, "LEVEL 1", 60);
    Label(s, c, "Title", {0.5f, 1}, {0, -190}, {800, 110}, "COMPLETE!", 88);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -220, 0 and 220, and the middle one is 30 units lower than its
        // neighbours (-400 against -370).
        const float x = static_cast<float>(i - 1) * 220;
        Panel(s, c, "Star Slot " + std::to_string(i + 1), {0.5f, 1},
              {x, i == 1 ? -400.0f : -370.0f}, {180, 180}, "star", {0.2f, 0.24f, 0.32f, 1});
        // The gold star lies exactly over its dark slot and starts hidden, so a star that is not
        // earned shows as the empty slot. Position and size must change together with the slot's.
        Image* star = Panel(s, c, "Result Star " + std::to_string(i + 1), {0.5f, 1},
                            {x, i == 1 ? -400.0f : -370.0f}, {180, 180}, "star", ui::kGold);
        star->sceneObject()->Add<AnimationController>();
        Sound(star->sceneObject(), "star");
        Effect(s, star->sceneObject(), "burst", ParticleEffect::Style::Confetti, ui::kGold, false);
        star->sceneObject()->Activate(false);
        // Appended from left to right, so index 0 is the left star.
        ui->results.starAnimators.emplace_back(star->sceneObject()->Get<AnimationController>());
    }
    // These indices exist only because BuildFailPage has already resized the list.
    ui->results.textfields[1] = Figure(s, c, "SCORE", 180);
    ui->results.textfields[2] = Figure(s, c, "COINS", 90);
    ui->results.textfields[3] = Figure(s, c, "TIME", 0);

    // Progress to the next boss level: five dots that turn green, under their caption.
    Label(s, c, "Boss Caption", {0.5f, 0.5f}, {0, -72}, {700, 44}, "TO THE NEXT BOSS LEVEL", 32)
        ->color = {0.75f, 0.8f, 0.9f, 1};
    SceneObject* boss = s.CreateObject("Boss Progress", c);
    Place(boss, {0.5f, 0.5f}, {0, -130}, {700, 100});
    ui->display.bossSet1 = boss;
    for (int i = 0; i < 5; ++i) {
        // Five dots 120 units apart and centred on the row: i = 0 gives x = -240, i = 2 gives 0, i
        // = 4 gives 240.
        Image* dot =
            Panel(s, boss, "Dot " + std::to_string(i + 1), {0.5f, 0.5f},
                  {static_cast<float>(i - 2) * 120, 0}, {70, 70}, "circle", {0.25f, 0.3f, 0.4f, 1});
        // At 56 units inside a 70 unit dot, the green leaves a dark rim of 7 units all round.
        Image* green = Panel(s, dot->sceneObject(), "Green", {0.5f, 0.5f}, {0, 0}, {56, 56},
                             "circle", ui::kGreen);
        green->sceneObject()->Activate(false);
        // The list holds the outer dot, not the green one, so code that lights a dot has to reach
        // its "Green" child.
        ui->display.bossProgressDots.emplace_back(dot->sceneObject()->Get<UiRect>());
    }
    ui->display.bossProgressStartCount =
        Label(s, boss, "Start", {0, 0.5f}, {-40, 0}, {80, 60}, "1", 40);
    ui->display.bossEffectImg =
        Panel(s, boss, "Boss", {1, 0.5f}, {60, 0}, {100, 100}, "boss", {1, 1, 1, 1});
    // Both fields point to the same image at the end of the row, so a change made through one
    // shows through the other.
    ui->display.progressEndImg = ui->display.bossEffectImg;
    ui->display.bossImg = {"boss"};
    ui->display.bonusImg = {"coin"};

    // Progress to the next fish, under its caption.
    Label(s, c, "Fish Caption", {0.5f, 0.5f}, {0, -216}, {700, 44}, "TO THE NEXT FISH", 32)
        ->color = {0.75f, 0.8f, 0.9f, 1};
    Image* barBack = Panel(s, c, "Fish Bar", {0.5f, 0.5f}, {0, -270}, {640, 50}, "rounded",
                           {0.2f, 0.24f, 0.32f, 1});
    Image* bar = Panel(s, barBack->sceneObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {640, 50},
                       "rounded", {0.95f, 0.6f, 0.2f, 1});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillShape::Horizontal;
    // Starts empty, in step with the "0%" text below.
    bar->fillLevel = 0;
    ui->display.fishProgressBar = bar;
    // Added after the fill, so the text is drawn over the bar as it grows.
    ui->display.fishProgressTxt =
        Label(s, barBack->sceneObject(), "Fish Text", {0.5f, 0.5f}, {0, 0}, {600, 50}, "0%", 36);

    // Coins that fly from the figures to the wallet.
    SceneObject* coinBox = s.CreateObject("Coins", c);
    Place(coinBox, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Image* coin = Panel(s, coinBox, "Coin", {0.5f, 0.5f}, {0, 0}, {70, 70}, "coin", {1, 1, 1, 1});
    Sound(coin->sceneObject(), "coin");
    coin->sceneObject()->Activate(false);
    // The hidden coin is the template for the flying ones, and it carries the coin sound with it.
    ui->results.coinRef = coin->sceneObject();
    SceneObject* from = s.CreateObject("Coins From", c);
    // The same spot as the COINS number: Figure puts its value at x = 170, and that row is at y =
    // 90. If the row moves, this point has to move with it.
    Place(from, {0.5f, 0.5f}, {170, 90}, {10, 10});
    ui->results.creationPoint = from;
    // A child of the page rather than the card, so its anchor is the page's top left corner and it
    // does not slide with the card.
    SceneObject* to = s.CreateObject("Wallet", page);
    Place(to, {0, 1}, {120, -90}, {10, 10});
    ui->results.destinationPoint = to;

    // The badges sit in a row of their own between the fish bar and NEXT. Three keys open the
    // chest page (page 7).
    Button* chest = MakeButton(s, c, "Chest", {0.5f, 0}, {-300, 310}, {200, 140}, "",
                               {0.85f, 0.6f, 0.25f, 1}, ui, ui::ShowPageCall(LevelPage::kChests));
    Panel(s, chest->sceneObject(), "chest", {0.5f, 0.55f}, {0, 0}, {110, 110}, "chest",
          {1, 1, 1, 1});
    ui->chestBtn = chest->sceneObject();
    // The boss and bonus buttons make the same NextLevel call as NEXT. They only announce what
    // comes next; the button passes nothing about the kind of level.
    ui->bossLvlBtn = MakeButton(s, c, "Boss", {0.5f, 0}, {0, 310}, {260, 140}, "BOSS!", ui::kRed,
                                ui, "NextLevel")
                         ->sceneObject();
    ui->bonusBtn = MakeButton(s, c, "Bonus", {0.5f, 0}, {300, 310}, {240, 140}, "BONUS", ui::kGold,
                              ui, "NextLevel")
                       ->sceneObject();
    for (auto* b : {ui->chestBtn.Get(), ui->bossLvlBtn.Get(), ui->bonusBtn.Get()})
        b->Activate(false);
    MakeButton(s, c, "Next", {0.5f, 0}, {150, 130}, {440, 160}, "NEXT", ui::kGreen, ui,
               "NextLevel");
    // The back key finds this button by its name too.
    MakeButton(s, c, "Menu", {0.5f, 0}, {-250, 130}, {240, 160}, "icon_home", ui::kBlue, ui,
               "GoMenu");
    AddMiniVideoAd(s, page, AdManager::LC, {0.5f, 0}, {0, 105}, 320);
    AddSocialPanel(s, page, {0.5f, 1}, {0, -100}, 50);
    Animate(page);
    return page;
}

// Page 3: the fish selection, and the continue offer with its countdown, which shares the index.
SceneObject* BuildFishAndOfferPage(Scene& s, SceneObject* root, UiHandler* ui) {
    SceneObject* page = Page(s, root, "Fish And Offer");
    // Holds both cards, because the two share one page index and the component needs to reach
    // either of them.
    auto* cards = page->Add<FishOrOfferPage>();

    SceneObject* fish = BuildFishCard(s, page, ui, true);
    cards->fishCard = fish;

    SceneObject* c = ui::Card(s, page, {0, 0}, {860, 900}, "CONTINUE?", 76);
    // Hidden from the start so that the offer does not lie over the fish card when the page opens
    // for a fish selection.
    c->Activate(false);
    cards->offerCard = c;
    ui->results.TryAgainTypes.emplace_back(c);
    // Two radial rings around one centre, 300 and 250 units wide, frame the count. The handler
    // gets them separately as failTimer and failTimer2.
    Image* ring = Panel(s, c, "Ring", {0.5f, 0.5f}, {0, 60}, {300, 300}, "ring", ui::kGold);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillShape::Radial;
    Image* ring2 =
        Panel(s, c, "Ring Inner", {0.5f, 0.5f}, {0, 60}, {250, 250}, "ring", {1, 1, 1, 0.6f});
    ring2->type = Image::Type::Filled;
    ring2->fillMethod = Image::FillShape::Radial;
    ui->results.failTimer = ring;
    ui->results.failTimer2 = ring2;
    ui->results.timerTxt = Label(s, c, "Count", {0.5f, 0.5f}, {0, 60}, {200, 150}, "5", 110);
    // CONTINUE costs a video: the button and a note under the countdown say so.
    Label(s, c, "Cost", {0.5f, 0.5f}, {0, -130}, {800, 60}, "Watch a video for more water", 38)
        ->catchesPointer = false;
    ui->results.continueBtn = MakeButton(s, c, "Watch", {0.5f, 0}, {0, 230}, {520, 140}, "CONTINUE",
                                         ui::kGreen, ui, "VideoContinue");
    Panel(s, ui->results.continueBtn->sceneObject(), "video", {0.13f, 0.55f}, {0, 0}, {76, 76},
          "icon_video", {1, 1, 1, 1})
        ->catchesPointer = false;
    // Moves the caption 40 units to the right to make room for the video icon, whose anchor at
    // 0.13 of the 520 unit button lies about 68 units from its left edge.
    if (auto* label = ui->results.continueBtn->sceneObject()->FindInChildren("label"))
        label->Get<UiRect>()->anchorOffset = {40, 0};
    // The countdown locks the button at 0; it opens again with the next offer.
    ui->results.continueBtn->sceneObject()->Add<PageBackButton>()->ActiveOnEnable = true;
    // The back key looks this button up as "No Thanks", so going back from the offer does the same
    // as declining it.
    Button* noThanks = MakeButton(s, c, "No Thanks", {0.5f, 0}, {0, 90}, {400, 100}, "NO THANKS",
                                  {0.4f, 0.45f, 0.55f, 1}, ui, "cancelTimer");
    // A second call on the same button, next to cancelTimer. The argument is written inside the
    // name string.
    noThanks->AddNamed(ui, "ShowRetryPage(0)");
    ui->results.tapButton = noThanks->sceneObject();
    // Takes the same place and size as NO THANKS, so only one of the two should be visible at a
    // time; this one starts hidden.
    ui->results.resumeBtn = MakeButton(s, c, "Resume", {0.5f, 0}, {0, 90}, {400, 100}, "RESUME",
                                       ui::kBlue, ui, "ContinueGame")
                                ->sceneObject();
    ui->results.resumeBtn->Activate(false);
    // The countdown locks and unlocks CONTINUE itself.
    Animate(page, {ui->results.continueBtn.Get()});
    return page;
}

}  // namespace game
