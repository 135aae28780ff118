/*
 * Tests derive from ScreensTest, whose constructor installs an in-memory settings store and
 * registers two scene builders with the engine. A builder runs when its scene is loaded and then
 * overwrites the fixture's raw pointers, so those pointers describe the scene built last. Options
 * such as withAds, levelCount and the extra data hooks are read during a build, so a test has to
 * set them before Load or LoadLevel. Time moves as the frame helpers tick the engine, and the
 * destructor unloads the scenes before it takes the settings store away.
 */
#pragma once
// Level and menu scenes built in code for the screen tests: a UI controller with plain pages,
// a sound manager, an optional recording ad manager and, in the level scene, a level session
// with a chosen number of levels. The engine runs frames of 1/60 s of game time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/manager/AdManager.h"
#include "game/GameRuntime.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelInfo.h"
#include "level_play/timer/Timer.h"
#include "platform/Log.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/SoundManager.h"
#include "screens/UIBase.h"
#include "screens/UiHandler.h"

namespace screens_test {

using namespace game;

using game::GameManager;
using game::LevelSelectionHandler;
using game::UiHandler;
using game::UIHandlerBase;
using sluice::Scene;
using sluice::SceneObject;
using sluice::Vec2;
using sluice::Vec3;

// An ad manager that writes down the reports and answers videos as told.
class RecordingAds : public sluice::ComponentOf<RecordingAds, AdManager> {
  public:
    // The defaulted comparison lets a test match whole reports, or the whole vector in call order,
    // against expected values.
    struct Report {
        PageType page;
        int level, score;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    // The answer handed to the callback: true grants the reward, false refuses it. It has no
    // effect while videoAvailable is false.
    bool videoRewards = true;
    bool videoAvailable = true;  // false: nothing shows and the callback is never called
    // Counts each request, including those that show nothing because no video is available.
    int videoRequests = 0;

    void RunActions(PageType page, int level, int score) override {
        reports.push_back({page, level, score});
    }
    // Answers inside the call, so the caller's callback has already run when this returns. An
    // empty callback is skipped, but the request is still counted.
    void ShowRewardVideoWithCallback(std::function<void(bool)> cb) override {
        ++videoRequests;
        if (cb && videoAvailable) cb(videoRewards);
    }
};

inline int Stored(std::string_view key, int def) {
    return sluice::StoredSettings::GetInt(key, def);
}
// The default of -1 tells progress that was never stored from a stored 0.
inline int StoredProgress() {
    return Stored(SaveKeys::levelsCompleted.name, -1);
}

class ScreensTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kLevelScene = "MainGame_Canon_2";

    // The members, engine included, are initialised before this body runs, so the store is in
    // place before any scene is loaded but not while the engine is constructed. The fixed seed
    // makes random choices repeat from run to run.
    ScreensTest() {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
        game::ResetProcessState();
        sluice::Random::Seed(11);

        // The builders capture this and fill the fixture's members. That holds because the engine
        // is itself a member and cannot outlive the fixture.
        engine.scenes().Register(kLevelScene, 2, [this](Scene& s) { BuildLevelScene(s); });
        engine.scenes().Register("Menu", 1, [this](Scene& s) { BuildMenuScene(s); });
    }
    // The scenes go first, so that code running during the unload still finds the settings store
    // and the process state. Swapping the steps would pull both away from live components.
    ~ScreensTest() override {
        engine.scenes().UnloadAll();
        game::ResetProcessState();
        sluice::StoredSettings::Install(nullptr);
    }

    // --- Scenes ---

    // Extra scene data, applied after the standard objects are built.
    std::function<void(Scene&)> extraLevelData;
    std::function<void(Scene&)> extraMenuData;
    // When false, ads stays null in both scenes, so such a test must not dereference it.
    bool withAds = true;
    int levelCount = 30;

    // Has to run before BuildController, which copies the sound pointer into the controller.
    void BuildSound(Scene& s) {
        SceneObject* o = s.CreateObject("SoundManager");
        sound = o->Add<SoundManager>();
        sound->PlayMusicDefault = false;
        // Puts each player on its own child object of the sound manager, so that the players can
        // be switched and stopped separately.
        auto player = [&](const char* name) {
            return sluice::Ref<sluice::SoundPlayer>(
                s.CreateObject(name, o)->Add<sluice::SoundPlayer>());
        };
        sound->MUSICSOURCE = {player("Music")};
        sound->SOURCE1 = player("Fx1");
        sound->SOURCE2 = player("Fx2");
        sound->SOURCE3 = player("Fx3");
        sound->SOURCE4 = player("Fx4");
        sound->bg_music_clip = {{"music_menu", 30}, {"music_fail", 30}, {"music_complete", 30}};
        // The four lists get the same names, fx0 to fx5. A clip name therefore tells a test the
        // index that was played but not the list; the player it is read from tells that.
        for (auto* list : {&sound->source1clips, &sound->source2clips, &sound->source3clips,
                           &sound->source4clips})
            for (int i = 0; i < 6; ++i) list->push_back({"fx" + std::to_string(i), 1});
    }

    // Fills the controller's page list and the fixture's pages in the same order, so pages[i] is
    // the object named "page i" and has index i in the controller as well.
    template <typename Controller>
    Controller* BuildController(Scene& s, const char* canvasName, int pageCount) {
        canvas = s.CreateObject(canvasName);
        canvas->Add<sluice::Canvas>();
        auto* c = canvas->Add<Controller>();
        // A reload builds new page objects; without this the vector would keep the earlier scene's
        // pointers in front and shift the indices.
        pages.clear();
        for (int i = 0; i < pageCount; ++i) {
            SceneObject* page = s.CreateObject("page " + std::to_string(i), canvas);
            page->Add<sluice::UiRect>();
            // Pages start hidden, so a page found active later was opened after the build.
            page->Activate(false);
            c->pages.emplace_back(page);
            pages.push_back(page);
        }
        c->_soundManager = sound;
        return c;
    }

    void BuildLevelScene(Scene& s) {
        ++levelLoads;
        s.CreateObject("Main Camera")->Add<sluice::Camera>();
        BuildSound(s);
        // The else branch matters on a reload: it keeps ads from pointing at the manager of an
        // earlier scene.
        if (withAds)
            ads = s.CreateObject("AdManager")->Add<RecordingAds>();
        else
            ads = nullptr;
        ui = BuildController<UiHandler>(s, "RCCCanvas", 7);
        ui->comingSoonPopup = Child(canvas, "coming soon", false);
        ui->lvlSkippedInfo = Child(canvas, "skipped", false);
        ui->display.fishProgressBar = Child(canvas, "fish bar", true)->Add<sluice::Image>();
        ui->display.fishProgressBar->type = sluice::Image::Type::Filled;
        ui->display.fishProgressBar->fillLevel = 0;

        SceneObject* session = s.CreateObject("GameManager");
        gm = session->Add<GameManager>();
        gm->_uiHandler = ui;
        // List index and level name differ by one: levelsList[0] is level_1, and with the default
        // count levelsList[29] is level_30.
        for (int i = 0; i < levelCount; ++i) {
            SceneObject* root = s.CreateObject("level_" + std::to_string(i + 1));
            root->Add<LevelInfo>();
            root->Activate(false);
            gm->levelsList.emplace_back(root);
        }
        // Runs last, so the hook can change what was built above through ui, gm, ads and pages.
        if (extraLevelData) extraLevelData(s);
    }

    // Sets menuUi but leaves ui and gm as they were. After a switch from the level scene, use
    // menuUi, canvas and pages here, and not the level pointers.
    void BuildMenuScene(Scene& s) {
        ++menuLoads;
        BuildSound(s);
        if (withAds)
            ads = s.CreateObject("AdManager")->Add<RecordingAds>();
        else
            ads = nullptr;
        menuUi = BuildController<UIHandlerBase>(s, "MenuCanvas", 6);
        if (extraMenuData) extraMenuData(s);
    }

    // Being static, it reaches the engine through Engine::Current() and not through the member.
    static SceneObject* Child(SceneObject* parent, const std::string& name, bool active) {
        SceneObject* o = sluice::Engine::Current().CreateObject(name, parent);
        o->Add<sluice::UiRect>();
        o->Activate(active);
        return o;
    }

    // Loads a scene and runs until the controller has opened its start page.
    void Load(const char* name) {
        engine.scenes().Load(name);
        Frames(3);
    }
    // Progress is stored before the load, so it is already there when the new scene's components
    // start.
    void LoadLevel(int storedProgress) {
        sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, storedProgress);
        Load(kLevelScene);
    }

    // The time helpers work in whole ticks too: RunFor(0.5) rounds 0.5 / (1/60) to 30 ticks, so a
    // tiny division error cannot drop a frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // Runs whole frames until `seconds` of real time have passed from now.
    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Runs until the game clock reaches t (seconds since `origin`).
    void RunUntil(double origin, double t) {
        while (sluice::GameClock::time() - origin < t - 1e-9) engine.Tick(kFrame);
    }

    // Gives an empty string when the first music source is not playing, so one comparison checks
    // both the clip and the playing state. A scene must be loaded first, as sound is null until
    // then.
    std::string MusicClip() const {
        sluice::SoundPlayer* m = sound->MUSICSOURCE[0].Get();
        return m->isPlaying() ? m->clip.name : std::string();
    }

    sluice::Engine engine;
    // Declared after engine because it is built with a reference to it; members are destroyed in
    // reverse order, so it also goes first.
    sluice::PhysicsSystem physics{engine};
    // These pointers are borrowed: the fixture never deletes what they point to, and they are null
    // until a builder has set them.
    SoundManager* sound = nullptr;
    RecordingAds* ads = nullptr;
    UiHandler* ui = nullptr;
    UIHandlerBase* menuUi = nullptr;
    GameManager* gm = nullptr;
    SceneObject* canvas = nullptr;
    std::vector<SceneObject*> pages;
    int levelLoads = 0;
    int menuLoads = 0;
};

}  // namespace screens_test
