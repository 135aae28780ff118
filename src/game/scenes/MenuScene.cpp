// Scene data of the first scene (a loading overlay that opens the menu) and of the menu: the
// home page, level selection, the upgrade page, settings and the loading screen into play.
#include "game/scenes/MenuScene.h"

#include "game/GameSetup.h"
#include "game/scenes/UiKit.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "progression/CoinsStatus.h"
#include "screens/ButtonSound.h"
#include "screens/LaunchGame.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/LoadingAnim.h"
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

// Opens the menu from the first scene, with the loading text following the load.
class OpenMenu : public Behaviour<OpenMenu> {
  public:
    void BeforeFirstFrame() override {
        LoadingAnim::_AsyncProcess = Engine::Current().scenes().LoadSceneAsync("Menu");
    }
    void OnDestroyed() override { LoadingAnim::_AsyncProcess.reset(); }
};

void Camera2D(Scene& s, Color background) {
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->Add<Camera>()->backgroundColor = background;
}

SceneObject* MenuPage(Scene& s, SceneObject* root, const char* name) {
    SceneObject* page = s.CreateObject(name, root);
    ui::Fill(page);
    page->Activate(false);
    return page;
}

void Clicky(Button* b) {
    b->sceneObject()->Add<ButtonSound>();
}

SceneObject* Home(Scene& s, SceneObject* root, BaseGame::UIHandlerBase* ui) {
    SceneObject* page = MenuPage(s, root, "Home");
    Label(s, page, "Title", {0.5f, 0.78f}, {0, 0}, {1000, 220}, "SLUICE", 200);
    Label(s, page, "Tagline", {0.5f, 0.7f}, {0, 0}, {900, 80}, "pour, pull, fill the glass", 52);
    Panel(s, page, "Glass", {0.5f, 0.52f}, {0, 0}, {300, 360}, "glass", {1, 1, 1, 1})
        ->raycastTarget = false;
    Image* water = Panel(s, page, "Water", {0.5f, 0.5f}, {0, -40}, {260, 200}, "water_fill",
                         {0.3f, 0.6f, 1, 1});
    water->raycastTarget = false;
    Clicky(MakeButton(s, page, "Play", {0.5f, 0.3f}, {0, 0}, {560, 190}, "PLAY", ui::kGreen, ui,
                      "ShowPage(3)"));
    Clicky(MakeButton(s, page, "Levels", {0.5f, 0.2f}, {0, 0}, {560, 150}, "LEVELS", ui::kBlue, ui,
                      "ShowPage(4)"));
    Clicky(MakeButton(s, page, "Settings", {0, 0}, {110, 110}, {130, 130}, "icon_settings",
                      {0.45f, 0.5f, 0.6f, 1}, ui, "ShowPage(2)"));
    Clicky(MakeButton(s, page, "Fish", {1, 0}, {-110, 110}, {130, 130}, "", {0.95f, 0.6f, 0.2f, 1},
                      ui, "ShowPage(5)"));
    Clicky(MakeButton(s, page, "Help", {0.5f, 0}, {0, 110}, {130, 130}, "?", {0.45f, 0.5f, 0.6f, 1},
                      ui, "ShowPage(1)"));
    Button* on = MakeButton(s, page, "Sound On", {1, 1}, {-90, -90}, {120, 120}, "icon_sound",
                            ui::kBlue, ui, "SoundOff");
    Button* off = MakeButton(s, page, "Sound Off", {1, 1}, {-90, -90}, {120, 120}, "icon_sound_off",
                             {0.45f, 0.5f, 0.6f, 1}, ui, "SoundOn");
    ui->sounOn = on->sceneObject();
    ui->soundOff = off->sceneObject();
    Image* wallet =
        Panel(s, page, "Coins", {0, 1}, {190, -90}, {300, 100}, "rounded", ui::kPanelColor);
    Panel(s, wallet->sceneObject(), "coin", {0, 0.5f}, {50, 0}, {70, 70}, "coin", {1, 1, 1, 1});
    Label(s, wallet->sceneObject(), "Amount", {0.5f, 0.5f}, {30, 0}, {200, 80}, "+0", 48);
    wallet->sceneObject()->Add<CoinsStatus>();
    return page;
}

SceneObject* LevelSelection(Scene& s, SceneObject* root, BaseGame::UIHandlerBase* ui, int levels) {
    SceneObject* page = MenuPage(s, root, "Level Selection");
    Label(s, page, "Title", {0.5f, 0.85f}, {0, 0}, {900, 140}, "LEVELS", 110);
    SceneObject* window = s.CreateObject("Strip Window", page);
    Place(window, {0.5f, 0.5f}, {0, 0}, {1080, 420});
    SceneObject* strip = s.CreateObject("Strip", window);
    auto* handler = page->Add<BaseGame::LevelSelectionHandler>();
    // 384 units a level on a strip whose centre sits at 3244 - 384 x (unlocked levels): the
    // furthest open level lands in the middle of the window.
    constexpr float kStep = 384, kHalfStrip = 3244 - kStep / 2;
    handler->levelSlider = Place(strip, {0.5f, 0.5f}, {0, 0}, {2 * kHalfStrip, 400});
    for (int i = 0; i < levels; ++i) {
        Button* b = MakeButton(s, strip, "Level " + std::to_string(i + 1), {0.5f, 0.5f},
                               {kStep * static_cast<float>(i) + kStep / 2 - kHalfStrip, 0},
                               {300, 300}, "", ui::kBlue, ui, "ShowPage(3)");
        Clicky(b);
        SceneObject* names = s.CreateObject("names", b->sceneObject());
        Place(names, {0.5f, 0.5f}, {0, 0}, {280, 120});
        Label(s, names, "lName", {0.5f, 0.5f}, {0, 0}, {280, 120}, "Level", 56);
        Image* lock = Panel(s, b->sceneObject(), "lock", {0.5f, 0.5f}, {0, -80}, {90, 90},
                            "icon_lock", {1, 1, 1, 1});
        lock->raycastTarget = false;
        Image* select = Panel(s, b->sceneObject(), "select", {0.5f, 0.5f}, {0, -90}, {80, 80},
                              "icon_play", {1, 1, 1, 1});
        select->raycastTarget = false;
        handler->lvlButtons.emplace_back(b);
    }
    Clicky(MakeButton(s, page, "Back", {0.5f, 0.15f}, {0, 0}, {400, 140}, "BACK",
                      {0.45f, 0.5f, 0.6f, 1}, ui, "ShowPage(0)"));
    return page;
}

SceneObject* SettingsPage(Scene& s, SceneObject* root, BaseGame::UIHandlerBase* ui) {
    SceneObject* page = MenuPage(s, root, "Settings");
    SceneObject* c = ui::Card(s, page, {0, 0}, {820, 1000}, "SETTINGS", 84);
    auto* settings = page->Add<Settings>();
    struct Row {
        const char* name;
        const char* operation;
        float y;
        Ref<Animator> Settings::*field;
    };
    const Row rows[] = {{"Music", "ToggleMusic", 170, &Settings::musicBtn},
                        {"Sounds", "ToggleSounds", 20, &Settings::soundBtn},
                        {"Vibration", "ToggleVibration", -130, &Settings::vibrationBtn}};
    for (const Row& r : rows) {
        Label(s, c, r.name, {0.5f, 0.5f}, {-160, r.y}, {360, 90}, r.name, 56)->alignment =
            Text::Align::Left;
        Button* toggle = MakeButton(s, c, std::string(r.name) + " Toggle", {0.5f, 0.5f}, {220, r.y},
                                    {200, 100}, "", ui::kGreen, settings, r.operation);
        Clicky(toggle);
        SceneObject* knob = Panel(s, toggle->sceneObject(), "knob", {0.5f, 0.5f}, {40, 0}, {80, 80},
                                  "circle", {1, 1, 1, 1})
                                ->sceneObject();
        (void)knob;
        settings->*r.field = toggle->sceneObject()->Add<Animator>();
    }
    Clicky(MakeButton(s, c, "Close", {0.5f, 0}, {0, 130}, {400, 130}, "CLOSE", ui::kBlue, ui,
                      "ShowPage(0)"));
    return page;
}

// Page 1: how to play.
SceneObject* HowToPlay(Scene& s, SceneObject* root, BaseGame::UIHandlerBase* ui) {
    SceneObject* page = MenuPage(s, root, "How To Play");
    SceneObject* c = ui::Card(s, page, {0, 0}, {900, 1200}, "HOW TO PLAY", 80);
    const char* lines[] = {"Hold anywhere to pour.", "Drag the cannon's handle to aim.",
                           "Tap or drag pins to open the way.",
                           "Fill the glass before the water runs out!"};
    float y = 280;
    for (const char* line : lines) {
        Label(s, c, "Line", {0.5f, 0.5f}, {0, y}, {820, 90}, line, 46);
        y -= 130;
    }
    Clicky(MakeButton(s, c, "Close", {0.5f, 0}, {0, 130}, {400, 130}, "GOT IT", ui::kGreen, ui,
                      "ShowPage(0)"));
    return page;
}

SceneObject* UpgradePage(Scene& s, SceneObject* root, BaseGame::UIHandlerBase* ui) {
    SceneObject* page = MenuPage(s, root, "Upgrade");
    Label(s, page, "Title", {0.5f, 0.85f}, {0, 0}, {900, 140}, "FISH", 110);
    Panel(s, page, "Fish", {0.5f, 0.55f}, {0, 0}, {420, 420}, "fish_0", {1, 1, 1, 1})
        ->raycastTarget = false;
    Label(s, page, "Note", {0.5f, 0.38f}, {0, 0}, {900, 120}, "More fish soon!", 60);
    Clicky(MakeButton(s, page, "Back", {0.5f, 0.15f}, {0, 0}, {400, 140}, "BACK",
                      {0.45f, 0.5f, 0.6f, 1}, ui, "ShowPage(0)"));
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
    bar->type = Image::Type::Filled;
    bar->fillLevel = 0;
    auto* launch = page->Add<LaunchGame>();
    launch->progressImg = bar;
    launch->loadingProgressTxt =
        Label(s, page, "Text", {0.5f, 0.34f}, {0, 0}, {700, 80}, "LOADING 0%", 52);
    return page;
}

}  // namespace

void BuildFirstScene(Scene& s, GameContext&) {
    Camera2D(s, {0.07f, 0.1f, 0.17f, 1});
    SceneObject* canvas = ui::CanvasObject(s, "LoadingPage", 50);
    ui::Fill(canvas);
    Label(s, canvas, "Title", {0.5f, 0.6f}, {0, 0}, {1000, 200}, "SLUICE", 160);
    Image* barBack = Panel(s, canvas, "Bar", {0.5f, 0.4f}, {0, 0}, {700, 60}, "rounded",
                           {0.2f, 0.24f, 0.32f, 1});
    Image* bar = Panel(s, barBack->sceneObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {700, 60},
                       "rounded", ui::kBlue);
    bar->type = Image::Type::Filled;
    bar->fillLevel = 0;
    auto* anim = canvas->Add<LoadingAnim>();
    anim->_progressBar = bar;
    anim->_LoadingText = Label(s, canvas, "Text", {0.5f, 0.34f}, {0, 0}, {700, 80}, "", 52);
    canvas->Add<OpenMenu>();
}

void BuildMenuScene(Scene& s, GameContext& context) {
    Camera2D(s, {0.12f, 0.2f, 0.33f, 1});
    // The menu keeps its tune on every page.
    SoundManager* sounds = ui::AddSoundManager(
        s, {AudioClips::Get("music_bg"), AudioClips::Get("music_bg"), AudioClips::Get("music_bg")});
    SceneObject* root = ui::CanvasObject(s, "Menu UI", 10);
    ui::Fill(root);
    auto* ui = root->Add<BaseGame::UIHandlerBase>();
    ui->_soundManager = sounds;
    SceneObject* home = Home(s, root, ui);
    SceneObject* settings = SettingsPage(s, root, ui);
    SceneObject* loading = Loading(s, root);
    SceneObject* levels =
        LevelSelection(s, root, ui, static_cast<int>(context.levels.maps().size()));
    SceneObject* upgrade = UpgradePage(s, root, ui);
    SceneObject* help = HowToPlay(s, root, ui);
    ui->pages = {home, help, settings, loading, levels, upgrade};
}

}  // namespace game
