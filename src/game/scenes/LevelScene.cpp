// Scene data of the level scene: the camera, the level session with every level root, the
// in-game display, the sound manager and the templates the session clones.
#include "game/scenes/LevelScene.h"

#include <cstdio>
#include <vector>

#include "game/GameSetup.h"
#include "game/scenes/HouseAdsPages.h"
#include "game/scenes/LevelControls.h"
#include "game/scenes/LevelResultPages.h"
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
#include "screens/FishOrOfferPage.h"
#include "screens/HiddenOnPages.h"
#include "screens/PageBackButton.h"
#include "screens/SoundManager.h"
#include "screens/UIBase.h"
#include "screens/UiHandler.h"

namespace game {

using namespace sluice;

namespace {

using ui::Label;
using ui::MakeButton;
using ui::Panel;
using ui::Place;
using namespace levelpages;

// Page 0: what stays on screen while playing.
SceneObject* BuildInGameDisplay(Scene& s, game::UiHandler* ui) {
    SceneObject* canvas = ui::CanvasObject(s, "RCCCanvas", 10);
    ui::Fill(canvas);
    SceneObject* top = s.CreateObject("Top Bar", canvas);
    Place(top, {0.5f, 1}, {0, -110}, {1080, 220});
    for (int i = 0; i < 3; ++i) {
        Image* back = Panel(s, top, "Star Back " + std::to_string(i + 1), {0.5f, 0.5f},
                            {static_cast<float>(i - 1) * 110, -55}, {96, 96}, "star",
                            {0.2f, 0.24f, 0.32f, 0.9f});
        back->catchesPointer = false;
        Image* star = Panel(s, back->sceneObject(), "Star " + std::to_string(i + 1), {0.5f, 0.5f},
                            {0, 0}, {96, 96}, "star", ui::kGold);
        star->type = Image::Type::Filled;
        star->fillMethod = Image::FillShape::Vertical;
        star->fillLevel = 0;
        star->catchesPointer = false;
        Sound(star->sceneObject(), "star");
        Effect(s, star->sceneObject(), "sparkle", ParticleEffect::Style::Sparkle, ui::kGold, false);
        ui->display.stars.emplace_back(star);
    }
    // After the stars, so a star's pop stays under the title.
    ui->levelTxt = Label(s, top, "Level Text", {0.5f, 0.5f}, {0, 40}, {600, 90}, "LEVEL 1", 64);
    ui->levelTitleTxt = Label(s, top, "Level Title", {0.5f, 0.5f}, {0, -150}, {900, 70}, "", 44);
    ui->levelTitleTxt->catchesPointer = false;
    ui->levelTitleTxt->sceneObject()->Activate(false);
    // The level's own hint, on a panel under the title and a timed level's clock.
    Image* hint = Panel(s, top, "Level Hint", {0.5f, 0.5f}, {0, -330}, {960, 110}, "rounded",
                        {0.05f, 0.08f, 0.14f, 0.78f});
    hint->catchesPointer = false;
    ui->levelHintTxt =
        Label(s, hint->sceneObject(), "Text", {0.5f, 0.5f}, {0, 0}, {900, 96}, "", 40);
    ui->levelHintTxt->catchesPointer = false;
    ui->levelHint = hint->sceneObject();
    hint->sceneObject()->Activate(false);
    // Keys held for the chest, top left; a flying copy is made from the template.
    for (int i = 0; i < 3; ++i) {
        Image* key = Panel(s, canvas, "Key " + std::to_string(i + 1), {0, 1},
                           {70 + static_cast<float>(i) * 70, -70}, {60, 60}, "key", {1, 1, 1, 1});
        key->sceneObject()->Activate(false);
        ui->display.keys.emplace_back(key->sceneObject());
    }
    SceneObject* keyHome = s.CreateObject("Key Start", canvas);
    ui->display.keyOrgPoint = Place(keyHome, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Image* keyRef =
        Panel(s, keyHome, "Flying Key", {0.5f, 0.5f}, {0, 0}, {90, 90}, "key", {1, 1, 1, 1});
    Sound(keyRef->sceneObject(), "key");
    keyRef->sceneObject()->Activate(false);
    ui->display.keyRef = keyRef->sceneObject();
    ui->display.starPieceRef =
        Panel(s, canvas, "Star Piece", {0.5f, 0.5f}, {0, 0}, {40, 40}, "star", ui::kGold)
            ->sceneObject();
    ui->display.starPieceRef->Activate(false);

    MakeButton(s, canvas, "Pause", {1, 1}, {-80, -80}, {110, 110}, "icon_pause", ui::kBlue, ui,
               "PauseGame");
    Button* on = MakeButton(s, canvas, "Sound On", {1, 1}, {-80, -210}, {110, 110}, "icon_sound",
                            ui::kBlue, ui, "SoundOff");
    Button* off = MakeButton(s, canvas, "Sound Off", {1, 1}, {-80, -210}, {110, 110},
                             "icon_sound_off", {0.45f, 0.5f, 0.6f, 1}, ui, "SoundOn");
    ui->soundOn = on->sceneObject();
    ui->soundOff = off->sceneObject();
    // In the corner, clear of the cannon's water counter.
    Button* fish = MakeButton(s, canvas, "Fish", {0, 0}, {75, 75}, {120, 120}, "",
                              {0.95f, 0.6f, 0.2f, 1}, ui, "ShowFishSelection");
    Panel(s, fish->sceneObject(), "fish", {0.5f, 0.55f}, {0, 0}, {88, 88}, "fish_0", {1, 1, 1, 1})
        ->catchesPointer = false;
    ui->display.FishBtn = fish->sceneObject();
    Text* score = Label(s, canvas, "Score", {0.5f, 1}, {0, -260}, {500, 70}, "", 48);
    ui->results.textfields.emplace_back(score);
    Text* timer = Label(s, canvas, "Level Timer", {0.5f, 1}, {0, -330}, {400, 80}, "00:30", 56);
    ui->levelTxt->catchesPointer = false;
    ui->levelTimerTxt = timer;
    // Shown only in timed levels, where it counts down from the moment it first appears.
    timer->sceneObject()->Add<game::Timer>()->totalseconds = 30;
    timer->sceneObject()->Activate(false);
    return canvas;
}

// Page 4: paused.
SceneObject* BuildPausePage(Scene& s, SceneObject* root, game::UiHandler* ui) {
    SceneObject* page = Page(s, root, "Pause");
    SceneObject* c = ui::Card(s, page, {0, 0}, {760, 860}, "PAUSED", 84);
    MakeButton(s, c, "Resume", {0.5f, 0.5f}, {0, 80}, {480, 140}, "RESUME", ui::kGreen, ui,
               "ResumeGame");
    MakeButton(s, c, "Retry", {0.5f, 0.5f}, {0, -90}, {480, 140}, "RESTART", ui::kBlue, ui,
               "OnlyRetry");
    MakeButton(s, c, "Menu", {0.5f, 0.5f}, {0, -260}, {480, 140}, "MENU", {0.45f, 0.5f, 0.6f, 1},
               ui, "GoMenu");
    // Shown with the game clock stopped.
    Animate(page)->ignoreTimeScale = true;
    return page;
}

// Page 5: the bonus level's result.
SceneObject* BuildBonusPage(Scene& s, SceneObject* root, game::UiHandler* ui) {
    SceneObject* page = Page(s, root, "Bonus Result");
    SceneObject* card = ui::Card(s, page, {0, 0}, {800, 800}, "BONUS!", 84);
    ui->bonusCollectedPanel = card;
    ui->bonusText = Label(s, card, "Coins", {0.5f, 0.5f}, {0, 40}, {600, 120}, "0", 96);
    // Shown while the level completes; the complete page follows with its NEXT.
    Label(s, card, "Note", {0.5f, 0}, {0, 180}, {700, 80}, "coins collected", 56);
    Animate(page);
    return page;
}

// Popups over the pages: coming soon after the last level, the skipped-level notice.
void BuildPopups(Scene& s, SceneObject* root, game::UiHandler* ui) {
    SceneObject* soon = Page(s, root, "Coming Soon");
    Image* card =
        Panel(s, soon, "Card", {0.5f, 0.5f}, {0, 0}, {820, 600}, "panel", ui::kPanelColor);
    Label(s, card->sceneObject(), "Text", {0.5f, 0.6f}, {0, 0}, {760, 200},
          "MORE LEVELS\nCOMING SOON!", 72);
    MakeButton(s, card->sceneObject(), "Menu", {0.5f, 0}, {0, 110}, {400, 130}, "MENU", ui::kBlue,
               ui, "GoMenu");
    Animate(soon);
    ui->comingSoonPopup = soon;
    Image* skipped = Panel(s, root, "Level Skipped", {0.5f, 0.5f}, {0, 500}, {700, 160}, "panel",
                           ui::kPanelColor);
    Label(s, skipped->sceneObject(), "Text", {0.5f, 0.5f}, {0, 0}, {660, 120}, "LEVEL SKIPPED", 60);
    skipped->sceneObject()->Activate(false);
    ui->lvlSkippedInfo = skipped->sceneObject();
    Image* boss = Panel(s, root, "Boss Intro", {0.5f, 0.5f}, {0, 300}, {900, 260}, "panel",
                        {0.55f, 0.12f, 0.12f, 0.95f});
    Label(s, boss->sceneObject(), "Text", {0.5f, 0.5f}, {0, 0}, {860, 200}, "BOSS LEVEL!", 96);
    boss->sceneObject()->Activate(false);
    ui->bossIntro = boss->sceneObject();
    // The full-screen fade that covers the level while the result page is prepared.
    SceneObject* fade = s.CreateObject("Fade", root);
    ui::Fill(fade);
    auto* shade = fade->Add<Image>();
    shade->color = {0.02f, 0.04f, 0.08f, 0.35f};
    shade->catchesPointer = false;
    ui->fadeAnimator = fade->Add<AnimationController>();
    fade->Activate(false);
}

game::UiHandler* BuildLevelUi(Scene& s) {
    SceneObject* root = ui::CanvasObject(s, "UI", 30);
    ui::Fill(root);
    auto* ui = root->Add<game::UiHandler>();
    SceneObject* display = BuildInGameDisplay(s, ui);
    SceneObject* fail = BuildFailPage(s, root, ui);
    SceneObject* complete = BuildCompletePage(s, root, ui);
    SceneObject* offer = BuildFishAndOfferPage(s, root, ui);
    SceneObject* pause = BuildPausePage(s, root, ui);
    SceneObject* bonus = BuildBonusPage(s, root, ui);
    SceneObject* fishUnlock = BuildFishUnlockPage(s, root, ui);
    SceneObject* chests = BuildChestPage(s, root);
    BuildPopups(s, root, ui);
    // In LevelPage order.
    ui->pages = {display, fail, complete, offer, pause, bonus, fishUnlock, chests};

    // Back goes one step back: out of a popup, from pause to play, from a result page to the
    // menu, from play to the pause page.
    auto button = [](SceneObject* page, const char* name) {
        SceneObject* o = page ? page->FindInChildren(name) : nullptr;
        return Ref<Button>(o ? o->Get<Button>() : nullptr);
    };
    // On the chest page back collects once COLLECT shows; until then it goes nowhere.
    auto* back = root->Add<BackKey>();
    back->holds = {Ref<SceneObject>(chests)};
    back->steps = {button(chests, "Collect"), button(ui->comingSoonPopup.Get(), "Menu"),
                   button(pause, "Resume"),   button(offer, "No Thanks"),
                   button(offer, "Play On"),  button(fail, "Menu"),
                   button(complete, "Menu"),  button(display, "Pause")};
    // Every button of the level scene makes the press sound.
    for (SceneObject* tree : {root, display}) {
        std::vector<Button*> buttons;
        tree->GetAllInChildren<Button>(buttons, true);
        for (Button* b : buttons)
            if (!b->sceneObject()->Get<ButtonSound>()) b->sceneObject()->Add<ButtonSound>();
    }
    return ui;
}

// The tutorial hints of the first levels, in the order the hint handler numbers them. The
// blocking ones carry the button that dismisses them.
HelpHandler* BuildHints(Scene& s) {
    SceneObject* canvas = s.CreateObject("Hints");
    canvas->Add<Canvas>()->drawOrder = 20;
    auto* help = canvas->Add<HelpHandler>();
    struct Hint {
        const char* text;
        bool blocks;
    };
    const Hint hints[HelpHandler::kHintCount] = {
        {"Drag the cannon's handle to aim at the glass.\nThen hold anywhere to pour.", true},
        {"Keep pouring until the glass is full!", false},
        {"Pull the pin to let the water through.", false},
        {"Turn the prop to steer the water.", false},
        {"A wall is in the way: aim high and lob the water over it.", true},
        {"Fill the glass to 100% for three stars.", false},
        {"Drag the end of the pipe to the glowing ring.", false},
    };
    for (int i = 0; i < HelpHandler::kHintCount; ++i) {
        SceneObject* panel = s.CreateObject("hint " + std::to_string(i + 1), canvas);
        Place(panel, {0.5f, 0.5f}, {0, hints[i].blocks ? 0.0f : 560.0f},
              {900, hints[i].blocks ? 520.0f : 200.0f});
        auto* back = panel->Add<Image>();
        back->sprite.name = "panel";
        back->color = ui::kPanelColor;
        Label(s, panel, "text", {0.5f, hints[i].blocks ? 0.62f : 0.5f}, {0, 0}, {820, 160},
              hints[i].text, 46);
        if (hints[i].blocks) {
            SceneObject* ok = s.CreateObject("OK", panel);
            Place(ok, {0.5f, 0.2f}, {0, 0}, {320, 130});
            auto* img = ok->Add<Image>();
            img->sprite.name = "button";
            img->color = {0.25f, 0.75f, 0.35f, 1};
            ok->Add<Button>()->AddNamed(help, "FinishHelp");
            ok->Add<ButtonSound>();
            Label(s, ok, "label", {0.5f, 0.5f}, {0, 0}, {300, 110}, "GOT IT", 52);
        }
        panel->Activate(false);
    }
    return help;
}

// Stands in for a level whose map cannot be played: says so, and offers the next level.
SceneObject* BuildUnplayableLevel(Scene& s, SceneObject* levels, game::UiHandler* ui, int number,
                                  const std::string& problem) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d", number);
    SceneObject* root = s.CreateObject(name, levels);
    root->Add<LevelInfo>()->levelBgColor = {0.1f, 0.12f, 0.18f, 1};
    SceneObject* canvas = s.CreateObject("Unplayable", root);
    canvas->Add<Canvas>()->drawOrder = 28;  // over the hints, under the pages
    ui::Fill(canvas);
    SceneObject* card = ui::Card(s, canvas, {0, 0}, {900, 900},
                                 "LEVEL " + std::to_string(number) + "\nCANNOT BE PLAYED", 70);
    Text* why = Label(s, card, "Problem", {0.5f, 0.5f}, {0, 40}, {800, 260}, problem, 34);
    why->catchesPointer = false;
    MakeButton(s, card, "Skip", {0.5f, 0}, {0, 280}, {520, 140}, "NEXT LEVEL", ui::kGreen, ui,
               "OnSkip");
    MakeButton(s, card, "Menu", {0.5f, 0}, {0, 110}, {360, 120}, "MENU", ui::kBlue, ui, "GoMenu");
    return root;
}

}  // namespace

void BuildLevelScene(Scene& s, GameContext& context) {
    Camera* cam = ui::MainCamera(s);

    // The level's tune: a bonus or boss level (decided as the level before ended) has its own.
    const char* tune = game::GameManager::play.isBonusLevel  ? "music_bonus"
                       : game::GameManager::play.isBossLevel ? "music_boss"
                                                             : "music_play";
    ui::AddSoundManager(s, {SoundClips::Get(tune), SoundClips::Get("music_fail"),
                            SoundClips::Get("music_complete")});
    s.CreateObject("Water Sounds")->Add<WaterSounds>();
    game::UiHandler* ui = BuildLevelUi(s);
    HelpHandler* help = BuildHints(s);

    // Templates the session clones: trajectory dots and contact puffs.
    SceneObject* templates = s.CreateObject("Templates");
    templates->Activate(false);
    SceneObject* dot = s.CreateObject("dot", templates);
    auto* dotSprite = dot->Add<SpriteView>();
    dotSprite->sprite.name = "dot";
    dotSprite->size = {0.16f, 0.16f};
    dotSprite->color = {1, 1, 1, 0.85f};
    dotSprite->drawOrder = sluice::kLiquidSortingOrder - 1;  // under the water it previews
    SceneObject* puff = Effect(s, templates, "water contact", ParticleEffect::Style::Puff,
                               {0.55f, 0.8f, 1, 1}, false);
    puff->Get<ParticleEffect>()->playOnAwake = true;
    puff->Add<AutoDestroy>();
    SceneObject* lava = Effect(s, templates, "lava contact", ParticleEffect::Style::Puff,
                               {1, 0.45f, 0.15f, 1}, false);
    lava->Get<ParticleEffect>()->playOnAwake = true;
    lava->Add<AutoDestroy>();
    SceneObject* dots = s.CreateObject("Dots");
    // The aim dots belong to play: the result and fish pages hide them.
    auto* behindPages = s.CreateObject("Dots Behind Pages")->Add<HiddenOnPages>();
    behindPages->targets = {dots};
    behindPages->pages = {LevelPage::kLevelFail,   LevelPage::kLevelComplete,
                          LevelPage::kFishOrOffer, LevelPage::kBonusResult,
                          LevelPage::kFishUnlock,  LevelPage::kChests};

    SceneObject* ambience = s.CreateObject("Ambience");
    std::vector<Ref<SceneObject>> envi = {
        Effect(s, ambience, "leafy", ParticleEffect::Style::Sparkle, {0.55f, 0.85f, 0.4f, 0.8f},
               true),
        Effect(s, ambience, "snow", ParticleEffect::Style::Sparkle, {1, 1, 1, 0.9f}, true),
        Effect(s, ambience, "rainy", ParticleEffect::Style::Sparkle, {0.6f, 0.7f, 1, 0.7f}, true),
        s.CreateObject("none", ambience),
    };
    for (auto& e : envi) e->Activate(false);

    // The level roots, built inactive: the session shows the one being played.
    SceneObject* levels = s.CreateObject("Levels");
    std::vector<Ref<SceneObject>> roots;
    for (int number = 1; number <= context.levels.count(); ++number) {
        const LevelSlot& slot = *context.levels.Find(number);
        SceneObject* root = nullptr;
        std::string problem = slot.problem;
        if (slot.map) {
            MapBuildResult r = BuildFromTiledMap(*slot.map, context.registry, s, levels);
            for (const auto& e : r.errors) Log::Error(e);
            root = r.root;
            if (!root) problem = r.errors.empty() ? "the level could not be built" : r.errors[0];
        }
        // A level that cannot be played keeps its number, so the ones after it keep theirs.
        if (root)
            ShowLevelControls(s, *root);
        else
            root = BuildUnplayableLevel(s, levels, ui, number, problem);
        root->Activate(false);
        roots.emplace_back(root);
    }

    auto* gm = s.CreateObject("GameManager")->Add<game::GameManager>();
    gm->bgCam = cam;
    gm->levelsList = roots;
    gm->_uiHandler = ui;
    gm->_helpHandler = help;
    gm->dotRef = dot;
    gm->dotsParent = dots;
    gm->waterContactEffect = puff->Get<ParticleEffect>();
    gm->lavaWaterContactEffect = lava->Get<ParticleEffect>();
    gm->EnviEffects = envi;
    for (int fish = 0; fish < 10; ++fish) {
        gm->cannonBaseSkins.push_back({"cannon_base_" + std::to_string(fish)});
        gm->cannonSkins.push_back({"cannon_barrel_" + std::to_string(fish)});
    }
}

}  // namespace game
