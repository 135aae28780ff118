// Scene data of the menu: the home page, level selection, the upgrade page, settings and the
// loading screen into play.
#include "game/scenes/MenuScene.h"

#include <vector>

#include "ads/manager/AdManager.h"
#include "engagement/ExitPopHandler.h"
#include "game/GameSetup.h"
#include "game/scenes/EngagementPages.h"
#include "game/scenes/HouseAdsPages.h"
#include "game/scenes/ProgressionPages.h"
#include "game/scenes/UiKit.h"
#include "level_play/session/GameManager.h"
#include "platform/audio/SoundClips.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "progression/CoinsStatus.h"
#include "progression/DailyRewardPopup.h"
#include "progression/MenuPages.h"
#include "progression/VideoUpgradePopup.h"
#include "screens/BackKey.h"
#include "screens/ButtonSound.h"
#include "screens/LaunchGame.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/Settings.h"
#include "screens/SoundManager.h"
#include "screens/UIHandlerBase.h"

namespace game {

using namespace sluice;
using ui::Label;
using ui::MakeButton;
using ui::Panel;
using ui::Place;

namespace {

// The page fills its parent and starts inactive, so what a builder adds to it stays hidden until
// the page is activated. MenuPage::kHome and the like still compile beside a function of this
// name, because the lookup of a name before :: skips functions.
SceneObject* MenuPage(Scene& s, SceneObject* root, const char* name) {
    SceneObject* page = s.CreateObject(name, root);
    ui::Fill(page);
    page->Activate(false);
    return page;
}

void Clicky(Button* b) {
    b->sceneObject()->Add<ButtonSound>();
}

// Names given on this page are looked up later: AnimateMenuPages asks for Title, Tagline, Play and
// Levels, and BuildMenuRewards for Coins. A part renamed here must be renamed there too.
SceneObject* Home(Scene& s, SceneObject* root, game::UIHandlerBase* ui) {
    SceneObject* page = MenuPage(s, root, "Home");
    Label(s, page, "Title", {0.5f, 0.78f}, {0, 0}, {1000, 220}, "SLUICE", 200);
    Label(s, page, "Tagline", {0.5f, 0.7f}, {0, 0}, {900, 80}, "pour, pull, fill the glass", 52);
    Panel(s, page, "Glass", {0.5f, 0.52f}, {0, 0}, {300, 360}, "glass", {1, 1, 1, 1})
        ->catchesPointer = false;
    Image* water = Panel(s, page, "Water", {0.5f, 0.5f}, {0, -40}, {260, 200}, "water_fill",
                         {0.3f, 0.6f, 1, 1});
    water->catchesPointer = false;
    Button* play = MakeButton(s, page, "Play", {0.5f, 0.3f}, {0, 0}, {560, 190}, "PLAY", ui::kGreen,
                              ui, ui::ShowPageCall(MenuPage::kLoading));
    // Play goes on at the furthest level, whatever was replayed before.
    play->AddClickAction([] { game::GameManager::play.replayLevel = 0; });
    Clicky(play);
    Clicky(MakeButton(s, page, "Levels", {0.5f, 0.2f}, {0, 0}, {560, 150}, "LEVELS", ui::kBlue, ui,
                      ui::ShowPageCall(MenuPage::kLevelSelection)));
    Clicky(MakeButton(s, page, "Settings", {0, 0}, {110, 110}, {130, 130}, "icon_settings",
                      {0.45f, 0.5f, 0.6f, 1}, ui, ui::ShowPageCall(MenuPage::kSettings)));
    Button* fish = MakeButton(s, page, "Fish", {1, 0}, {-110, 110}, {130, 130}, "",
                              {0.95f, 0.6f, 0.2f, 1}, ui, ui::ShowPageCall(MenuPage::kUpgrade));
    Panel(s, fish->sceneObject(), "icon", {0.5f, 0.55f}, {0, 0}, {100, 76}, "fish_0", {1, 1, 1, 1})
        ->catchesPointer = false;
    Clicky(fish);
    Clicky(MakeButton(s, page, "Help", {0.5f, 0}, {0, 110}, {130, 130}, "?", {0.45f, 0.5f, 0.6f, 1},
                      ui, ui::ShowPageCall(MenuPage::kHowToPlay)));
    // Both switches stand at the same place, and each one's operation is the opposite of its name:
    // Sound On calls SoundOff, Sound Off calls SoundOn. The handler gets both objects below, so
    // that it can show the one that fits.
    Button* on = MakeButton(s, page, "Sound On", {1, 1}, {-90, -90}, {120, 120}, "icon_sound",
                            ui::kBlue, ui, "SoundOff");
    Button* off = MakeButton(s, page, "Sound Off", {1, 1}, {-90, -90}, {120, 120}, "icon_sound_off",
                             {0.45f, 0.5f, 0.6f, 1}, ui, "SoundOn");
    ui->soundOn = on->sceneObject();
    ui->soundOff = off->sceneObject();
    // BuildMenuRewards finds this panel by the name Coins and makes it the goal of the flying
    // coins. Under another name its lookup gives null, and the flights have no destination.
    Image* wallet =
        Panel(s, page, "Coins", {0, 1}, {190, -90}, {300, 100}, "rounded", ui::kPanelColor);
    Panel(s, wallet->sceneObject(), "coin", {0, 0.5f}, {50, 0}, {70, 70}, "coin", {1, 1, 1, 1});
    Label(s, wallet->sceneObject(), "Amount", {0.5f, 0.5f}, {30, 0}, {200, 80}, "+0", 48);
    wallet->sceneObject()->Add<CoinsStatus>();
    AddMiniVideoAd(s, page, AdManager::Menu, {0, 0.52f}, {190, 0}, 320);
    AddMoreGamesIcon(s, page, 0, {1, 0.52f}, {-150, 0}, 190);
    AddMoreGamesButton(s, page, {0, 1}, {190, -210});
    return page;
}

// What a level's tile says about it, from its map's level settings.
struct TileFacts {
    bool boss = false;
    // Also set for timer levels, so isBonusLevel and timerLevel lead to the same mark on the tile.
    bool bonus = false;
    std::string title;
};

// Gives one entry for each slot, in the library's order, so entry i describes level i + 1.
// LevelSelection takes its number of tiles from the length of this list.
std::vector<TileFacts> LevelFacts(const LevelLibrary& levels) {
    std::vector<TileFacts> facts;
    for (const LevelSlot& slot : levels.slots()) {
        TileFacts f;
        if (slot.map) {
            // A property the map doesn't have comes back as null and counts as false.
            auto flag = [&slot](const char* name) {
                const sluice::TiledValue* v = slot.map->Property(name);
                return v && v->boolValue;
            };
            f.boss = flag("isBossLevel");
            f.bonus = flag("isBonusLevel") || flag("timerLevel");
            if (const sluice::TiledValue* t = slot.map->Property("title")) f.title = t->stringValue;
        }
        // A slot without a map still adds its default entry. Skipping it would move the later
        // levels onto the wrong tiles.
        facts.push_back(f);
    }
    return facts;
}

SceneObject* LevelSelection(Scene& s, SceneObject* root, game::UIHandlerBase* ui,
                            const std::vector<TileFacts>& facts) {
    const int levels = static_cast<int>(facts.size());
    SceneObject* page = MenuPage(s, root, "Level Selection");
    Label(s, page, "Title", {0.5f, 0.85f}, {0, 0}, {900, 140}, "LEVELS", 110);
    // A grid of four tiles a row, five rows in its window; later rows scroll up.
    constexpr int kColumns = 4;
    // Tiles of 196 leave gaps of 44 between columns and 14 between rows. Four columns span 3 * 240
    // + 196 = 916, which fits the 1000 wide window.
    constexpr float kColumnStep = 240, kRowStep = 210, kTile = 196;
    SceneObject* window = s.CreateObject("Strip Window", page);
    Place(window, {0.5f, 0.5f}, {0, 80}, {1000, 5 * kRowStep});
    // Tiles scrolled beyond the window neither show nor take presses.
    window->Get<UiRect>()->clipsChildren = true;
    SceneObject* strip = s.CreateObject("Strip", window);
    auto* handler = page->Add<game::LevelSelectionHandler>();
    handler->gridColumns = kColumns;
    handler->rowStep = kRowStep;
    // Rounds up, so that a part-filled last row counts: 10 levels give (10 + 3) / 4 = 3 rows. With
    // no levels it gives 0, and the strip has no height.
    const int rows = (levels + kColumns - 1) / kColumns;
    handler->levelSlider = Place(strip, {0.5f, 1}, {0, 0}, {1000, kRowStep * rows});
    // Pivot and anchor both lie on the top edge, so the strip hangs from the top of the window and
    // grows downwards. With a centred pivot, more rows would push the first ones up out of the
    // window.
    handler->levelSlider->pivot = {0.5f, 1};
    handler->openTileColor = ui::kBlue;
    handler->lockedTileColor = {0.36f, 0.42f, 0.52f, 1};
    for (int i = 0; i < levels; ++i) {
        // Columns are centred on the strip, and rows count down from its top; i / kColumns must
        // stay an integer division to give whole rows. Tile i = 5 is in column 1, row 1: x = (1 -
        // 1.5) * 240 = -120, y = -(1 + 0.5) * 210 = -315.
        const Vec2 at{(static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kColumnStep,
                      -(static_cast<float>(i / kColumns) + 0.5f) * kRowStep};
        // The operation text carries the level number, which counts from 1 while i counts from 0:
        // tile i = 5 is named Level 6 and calls PlayLevel(6).
        Button* b =
            MakeButton(s, strip, "Level " + std::to_string(i + 1), {0.5f, 1}, at, {kTile, kTile},
                       "", ui::kBlue, handler, "PlayLevel(" + std::to_string(i + 1) + ")");
        Clicky(b);
        SceneObject* names = s.CreateObject("names", b->sceneObject());
        Place(names, {0.5f, 0.5f}, {0, 50}, {184, 70});
        Label(s, names, "lName", {0.5f, 0.5f}, {0, 0}, {184, 70}, "Level", 38);
        // The best stars the level was won with (the handler lights them).
        SceneObject* stars = s.CreateObject("stars", b->sceneObject());
        Place(stars, {0.5f, 0.5f}, {0, -2}, {170, 50});
        for (int k = 0; k < 3; ++k)
            Panel(s, stars, "star " + std::to_string(k + 1), {0.5f, 0.5f},
                  {static_cast<float>(k - 1) * 54, 0}, {48, 48}, "star", {1, 1, 1, 1})
                ->catchesPointer = false;
        Image* lock = Panel(s, b->sceneObject(), "lock", {0.5f, 0.5f}, {0, -58}, {56, 56},
                            "icon_lock", {1, 1, 1, 1});
        lock->catchesPointer = false;
        Image* select = Panel(s, b->sceneObject(), "select", {0.5f, 0.5f}, {0, -58}, {52, 52},
                              "icon_play", {1, 1, 1, 1});
        select->catchesPointer = false;
        // Boss and bonus levels carry their sign beside the play or lock sign, open or locked.
        const TileFacts& f = facts[static_cast<std::size_t>(i)];
        // A level flagged as both boss and bonus gets the boss mark only, since both marks are
        // centred on the same spot.
        if (f.boss)
            Panel(s, b->sceneObject(), "boss mark", {0.5f, 0.5f}, {62, -56}, {62, 62}, "boss",
                  {1, 1, 1, 1})
                ->catchesPointer = false;
        else if (f.bonus)
            Panel(s, b->sceneObject(), "bonus mark", {0.5f, 0.5f}, {62, -56}, {50, 50}, "coin",
                  {1, 1, 1, 1})
                ->catchesPointer = false;
        // lvlButtons and levelTitles grow together, so one index means the same level in both. A
        // level without a title adds an empty string to keep them in step.
        handler->lvlButtons.emplace_back(b);
        handler->levelTitles.push_back(f.title);
    }
    handler->earnedStarColor = ui::kGold;
    handler->missingStarColor = {0.16f, 0.22f, 0.34f, 1};
    handler->titleCaption =
        Label(s, page, "Title Caption", {0.5f, 0.235f}, {0, 0}, {1000, 70}, "", 44);
    handler->titleCaption->catchesPointer = false;
    handler->lockedNote = Label(s, page, "Locked Note", {0.5f, 0.19f}, {0, 0}, {900, 80}, "", 48);
    handler->lockedNote->catchesPointer = false;
    handler->lockedNote->sceneObject()->Activate(false);
    Clicky(MakeButton(s, page, "Back", {0.5f, 0.12f}, {0, 0}, {400, 140}, "BACK",
                      {0.45f, 0.5f, 0.6f, 1}, ui, ui::ShowPageCall(MenuPage::kHome)));
    return page;
}

SceneObject* SettingsPage(Scene& s, SceneObject* root, game::UIHandlerBase* ui) {
    SceneObject* page = MenuPage(s, root, "Settings");
    SceneObject* c = ui::Card(s, page, {0, 0}, {820, 1100}, "SETTINGS", 84);
    auto* settings = page->Add<Settings>();
    struct Row {
        const char* name;
        const char* operation;
        float y;
        // A pointer to member: it says which Settings field the row fills, so one loop can serve
        // three different fields.
        Ref<AnimationController> Settings::*field;
    };
    const Row rows[] = {{"Music", "ToggleMusic", 220, &Settings::musicBtn},
                        {"Sounds", "ToggleSounds", 70, &Settings::soundBtn},
                        {"Vibration", "ToggleVibration", -80, &Settings::vibrationBtn}};
    for (const Row& r : rows) {
        Label(s, c, r.name, {0.5f, 0.5f}, {-160, r.y}, {360, 90}, r.name, 56)->alignment =
            Text::Align::Left;
        Button* toggle = MakeButton(s, c, std::string(r.name) + " Toggle", {0.5f, 0.5f}, {220, r.y},
                                    {200, 100}, "", ui::kGreen, settings, r.operation);
        Clicky(toggle);
        // Off: a grey track reading OFF with the knob on the left; on: the green track reading
        // ON with the knob on the right.
        Image* offTrack = Panel(s, toggle->sceneObject(), "off", {0.5f, 0.5f}, {0, 0}, {200, 100},
                                "button", {0.36f, 0.39f, 0.46f, 1});
        // The grey track covers the whole 200 by 100 button, whose own green face is the track of
        // the on state. Without this line the track would catch the presses meant for the button.
        offTrack->catchesPointer = false;
        Label(s, offTrack->sceneObject(), "text", {0.5f, 0.5f}, {42, 0}, {110, 60}, "OFF", 34)
            ->catchesPointer = false;
        Label(s, toggle->sceneObject(), "on", {0.5f, 0.5f}, {-42, 0}, {110, 60}, "ON", 34)
            ->catchesPointer = false;
        Panel(s, toggle->sceneObject(), "knob", {0.5f, 0.5f}, {0, 0}, {80, 80}, "circle",
              {1, 1, 1, 1})
            ->catchesPointer = false;
        // r.field is read first, then ->* picks that member of settings: the Sounds row fills
        // settings->soundBtn.
        settings->*r.field = toggle->sceneObject()->Add<AnimationController>();
    }
    // The maker's documents, through the ad manager of the first scene when there is one; CLOSE
    // keeps a clear gap below them.
    Clicky(MakeButton(s, c, "Privacy", {0.5f, 0.5f}, {-190, -240}, {340, 110}, "PRIVACY",
                      {0.45f, 0.5f, 0.6f, 1}, settings, "PrivacyPolicyClicked"));
    Clicky(MakeButton(s, c, "Terms", {0.5f, 0.5f}, {190, -240}, {340, 110}, "TERMS",
                      {0.45f, 0.5f, 0.6f, 1}, AdManager::Instance, "OpenTermsOfService"));
    Clicky(MakeButton(s, c, "Close", {0.5f, 0}, {0, 130}, {400, 130}, "CLOSE", ui::kBlue, ui,
                      ui::ShowPageCall(MenuPage::kHome)));
    return page;
}

// Page 1: how to play.
SceneObject* HowToPlay(Scene& s, SceneObject* root, game::UIHandlerBase* ui) {
    SceneObject* page = MenuPage(s, root, "How To Play");
    SceneObject* c = ui::Card(s, page, {0, 0}, {900, 1200}, "HOW TO PLAY", 80);
    const char* lines[] = {"Hold anywhere to pour.", "Drag the cannon's handle to aim.",
                           "Tap or drag pins to open the way.",
                           "Fill the glass before the water runs out!"};
    // Each line has room for two rows.
    float y = 290;
    for (const char* line : lines) {
        Label(s, c, "Line", {0.5f, 0.5f}, {0, y}, {820, 124}, line, 46);
        y -= 150;
    }
    Clicky(MakeButton(s, c, "Close", {0.5f, 0}, {0, 130}, {400, 130}, "GOT IT", ui::kGreen, ui,
                      ui::ShowPageCall(MenuPage::kHome)));
    return page;
}

SceneObject* UpgradePage(Scene& s, SceneObject* root, game::UIHandlerBase* ui) {
    SceneObject* page = MenuPage(s, root, "Upgrade");
    BuildFishCard(s, page, ui, false);
    return page;
}

SceneObject* Loading(Scene& s, SceneObject* root) {
    SceneObject* page = MenuPage(s, root, "Loading");
    auto* back = page->Add<Image>();
    back->color = {0.07f, 0.1f, 0.17f, 1};
    Label(s, page, "Title", {0.5f, 0.6f}, {0, 0}, {1000, 200}, "SLUICE", 160);
    Image* barBack =
        Panel(s, page, "Bar", {0.5f, 0.4f}, {0, 0}, {700, 60}, "rounded", {0.2f, 0.24f, 0.32f, 1});
    Image* bar = Panel(s, barBack->sceneObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {700, 60},
                       "rounded", ui::kBlue);
    // A filled image shows just the part given by fillLevel, so the blue bar has the full size of
    // its track from the start and still looks empty at 0.
    bar->type = Image::Type::Filled;
    bar->fillLevel = 0;
    // At the rate set below, going from 0 to 1 takes 1 / 2.5 = 0.4 seconds.
    auto* launch = page->Add<LaunchGame>();
    // The level scene builds in a few milliseconds: a short bar, so PLAY to the level takes
    // well under a second.
    launch->fillPerSecond = 2.5f;
    launch->progressImg = bar;
    launch->loadingProgressTxt =
        Label(s, page, "Text", {0.5f, 0.34f}, {0, 0}, {700, 80}, "LOADING 0%", 52);
    return page;
}

// Pages slide in and out; their buttons take presses once settled (the level tiles keep the
// lock the level selection gives them).
void AnimateMenuPages(SceneObject* home, SceneObject* help, SceneObject* settings,
                      SceneObject* levels, SceneObject* upgrade) {
    // Finds the parts by the names their builders gave them, so the pages must be complete before
    // this runs.
    auto child = [](SceneObject* page, const char* name) { return page->FindInChildren(name); };
    ui::AnimatePage(home, {child(home, "Title"), child(home, "Tagline")},
                    {child(home, "Play"), child(home, "Levels")});
    ui::AnimatePage(help, {child(help, "Card")});
    ui::AnimatePage(settings, {child(settings, "Card")});
    // The tiles go in a list of their own, apart from the Back button, because their lock belongs
    // to the level selection. Without a handler the list stays empty.
    std::vector<Button*> tiles;
    if (auto* handler = levels->Get<game::LevelSelectionHandler>())
        for (const auto& b : handler->lvlButtons) tiles.push_back(b.Get());
    ui::AnimatePage(levels, {child(levels, "Title")}, {child(levels, "Back")}, tiles);
    ui::AnimatePage(upgrade, {child(upgrade, "Title")}, {child(upgrade, "Back")});
}

}  // namespace

// The order of steps matters: the pages take ui as a target for their buttons, rewards and
// engagement are added to the finished home page, and the back key is filled from buttons and
// popups that must already exist.
void BuildMenuScene(Scene& s, GameContext& context) {
    ui::MainCamera(s)->backgroundColor = {0.12f, 0.2f, 0.33f, 1};
    // The menu keeps its tune on every page.
    SoundManager* sounds =
        ui::AddSoundManager(s, {SoundClips::Get("music_menu"), SoundClips::Get("music_menu"),
                                SoundClips::Get("music_menu")});
    SceneObject* root = ui::CanvasObject(s, "Menu UI", 10);
    ui::Fill(root);
    auto* ui = root->Add<game::UIHandlerBase>();
    ui->_soundManager = sounds;
    SceneObject* home = Home(s, root, ui);
    SceneObject* settings = SettingsPage(s, root, ui);
    SceneObject* loading = Loading(s, root);
    // The tiles are made from the library as it stands now, so the levels have to be in it before
    // the menu is built.
    SceneObject* levels = LevelSelection(s, root, ui, LevelFacts(context.levels));
    SceneObject* upgrade = UpgradePage(s, root, ui);
    SceneObject* help = HowToPlay(s, root, ui);
    // The pages are created in a different order above; their place in this list is what ties them
    // to the MenuPage numbers. A new page needs the same place in both.
    ui->pages = {home, help, settings, loading, levels, upgrade};  // in MenuPage order
    AnimateMenuPages(home, help, settings, levels, upgrade);
    // Back from a page goes home; on the home page the key is the exit popup's.
    auto button = [](SceneObject* page, const char* name) {
        SceneObject* o = page->FindInChildren(name);
        return Ref<Button>(o ? o->Get<Button>() : nullptr);
    };
    auto* back = root->Add<BackKey>();
    // These are the pages' own buttons, all four wired to show the home page, so the key and the
    // button lead to the same place. The loading page has no entry.
    back->steps = {button(settings, "Close"), button(help, "Close"), button(levels, "Back"),
                   button(upgrade, "Back")};
    // Creates the Daily Reward and Watch Video popups that are looked up below, so it has to come
    // before those lookups.
    BuildMenuRewards(s, home, root);
    BuildMenuEngagement(s, home);
    // Popups over the home page close before the exit popup opens.
    auto* daily = root->FindInChildren("Daily Reward")->Get<DailyRewardPopup>();
    auto* offer = root->FindInChildren("Watch Video")->Get<VideoUpgradePopup>();
    // The closing actions keep these references and check them at the press, so a popup that is
    // gone by then is left alone.
    Ref<DailyRewardPopup> dailyRef(daily);
    Ref<VideoUpgradePopup> offerRef(offer);
    // Each popup is paired with its own way out: back on the daily popup claims the reward, while
    // back on the video offer calls CloseOffer.
    back->popups = {{daily->sceneObject(),
                     [dailyRef] {
                         if (auto* d = dailyRef.Get()) d->ClaimReward();
                     }},
                    {offer->sceneObject(), [offerRef] {
                         if (auto* o = offerRef.Get()) o->CloseOffer();
                     }}};
    auto* exit = home->Get<ExitPopHandler>();
    // BackKey holds the exit popup from here on, so the popup's own listening is turned off. With
    // both listening, one press could close a page and open the exit popup as well.
    exit->listensToBackKey = false;
    back->exitPopup = exit;
}

}  // namespace game
