#include "game/SessionRun.h"

#include <fstream>
#include <sstream>

#include "game/GameRuntime.h"
#include "platform/core/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/render/Screenshot.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/UIHandlerBase.h"

namespace game {

using namespace sluice;

namespace {

constexpr double kUntilLimit = 90;

class Session {
  public:
    Session(const std::filesystem::path& assets, const std::filesystem::path& dataDir)
        : runtime_(Options(assets, dataDir)) {
        runtime_.LoadFirstScene();
        Frame();
    }

    Engine& engine() { return runtime_.engine(); }

    void Frame() {
        engine().Tick();
        BaseGame::UIHandlerBase* ui = BaseGame::UIHandlerBase::Instance;
        const std::string scene = engine().scenes().activeSceneName();
        const int page = ui ? ui->currentPageIndex : -1;
        if (page >= 0 && (page != lastPage_ || scene != lastScene_))
            result.pages.push_back(scene + ": page " + std::to_string(page));
        lastPage_ = page;
        lastScene_ = scene;
    }

    void RunFor(double seconds) {
        const double end = engine().clock().time + seconds;
        while (engine().clock().time + 1e-9 < end) Frame();
    }

    template <typename F>
    bool RunUntil(F done) {
        const double end = engine().clock().time + kUntilLimit;
        while (!done()) {
            if (engine().clock().time > end) return false;
            Frame();
        }
        return true;
    }

    std::string Click(const std::string& name) {
        SceneObject* o = engine().Find(name);
        Button* b = o ? o->Get<Button>() : nullptr;
        auto* rt = o ? o->Get<UiRect>() : nullptr;
        if (!b || !rt) return "no active button \"" + name + "\"";
        InputEvent e;
        e.screen = rt->ScreenCenter();
        e.at = engine().clock().unscaledTime;
        e.type = InputEvent::Type::PointerDown;
        engine().input().Queue(e);
        e.type = InputEvent::Type::PointerUp;
        e.at += engine().config().frameSeconds;
        engine().input().Queue(e);
        RunFor(3 * engine().config().frameSeconds);
        return {};
    }

    std::string Play(const std::string& which) {
        const int level = BaseGame::LevelSelectionHandler::currentLevel;
        const auto path =
            runtime_.context().levels.ScriptFor(level, which == "fail" ? ".fail" : ".solution");
        std::string why;
        auto script = LoadInputScript(path.string(), &why);
        if (!script) return why;
        QueueInputScript(*script, engine().input(), engine().clock().unscaledTime, [](Vec2 world) {
            Camera* cam = Camera::main();
            return cam ? cam->WorldToScreen({world.x, world.y, 0}).xy() : world;
        });
        return {};
    }

    std::string Key(const std::string& name) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = name == "L" ? Key::L : name == "Delete" ? Key::Delete : Key::Back;
        e.at = engine().clock().unscaledTime;
        engine().input().Queue(e);
        e.type = InputEvent::Type::KeyUp;
        engine().input().Queue(e);
        RunFor(2 * engine().config().frameSeconds);
        return {};
    }

    SessionResult result;

  private:
    static RuntimeOptions Options(const std::filesystem::path& assets,
                                  const std::filesystem::path& dataDir) {
        RuntimeOptions o;
        o.assets = assets;
        o.dataDir = dataDir;
        o.memoryStore = dataDir.empty();
        return o;
    }
    GameRuntime runtime_;
    int lastPage_ = -1;
    std::string lastScene_;
};

}  // namespace

SessionResult RunSession(const std::filesystem::path& assets,
                         const std::filesystem::path& scriptFile,
                         const std::filesystem::path& dataDir) {
    std::ifstream in(scriptFile);
    if (!in) {
        SessionResult r;
        r.error = "cannot read " + scriptFile.string();
        return r;
    }
    ResetProcessState();
    Session session(assets, dataDir);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        session.result.error =
            scriptFile.string() + ": line " + std::to_string(number) + ": " + what;
        return session.result;
    };
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb, arg;
        if (!(words >> verb)) continue;
        std::getline(words >> std::ws, arg);
        while (!arg.empty() && arg.back() == ' ') arg.pop_back();
        std::string err;
        if (verb == "wait") {
            session.RunFor(std::stod(arg.empty() ? "0" : arg));
        } else if (verb == "click") {
            err = session.Click(arg);
        } else if (verb == "play") {
            err = session.Play(arg);
        } else if (verb == "key") {
            err = session.Key(arg);
        } else if (verb == "until") {
            std::istringstream a(arg);
            std::string what, value;
            a >> what >> value;
            bool reached = false;
            if (what == "page") {
                const int page = std::stoi(value);
                reached = session.RunUntil([&] {
                    auto* ui = BaseGame::UIHandlerBase::Instance;
                    return ui && ui->currentPageIndex == page;
                });
            } else if (what == "scene") {
                reached = session.RunUntil(
                    [&] { return session.engine().scenes().activeSceneName() == value; });
            } else {
                err = "expected \"until page N\" or \"until scene NAME\"";
            }
            if (err.empty() && !reached) err = "\"until " + arg + "\" did not happen within 90 s";
        } else if (verb == "shot") {
            if (!SaveScreenshot(session.engine(), arg, 540, 960)) err = "could not write " + arg;
        } else {
            err = "unknown command \"" + verb + "\"";
        }
        if (!err.empty()) return fail(err);
    }
    SessionResult& r = session.result;
    r.ok = true;
    r.storedProgress =
        StoredSettings::GetInt(SaveKeys::levelsCompleted.name, SaveKeys::levelsCompleted.def);
    r.coins = StoreManager::GetCoins();
    r.bestScore = StoredSettings::GetInt(SaveKeys::bestScore.name, SaveKeys::bestScore.def);
    r.gameTime = session.engine().clock().time;
    return r;
}

std::string Describe(const SessionResult& r) {
    std::ostringstream out;
    if (!r.ok) return "error: " + r.error;
    for (const auto& p : r.pages) out << p << "\n";
    out << "stored progress " << r.storedProgress << ", coins " << r.coins << ", best score "
        << r.bestScore << " (after " << static_cast<int>(r.gameTime) << " s of game time)";
    return out.str();
}

}  // namespace game
