/*
 * Runs a whole game without a player by following a script step by step and collects what happened
 * in a SessionResult. RunSession reads and parses the script, builds a Session around a fresh
 * GameRuntime, then turns each step into frames, queued input or changed settings. Game frames
 * pass through Session::Frame, which notes page changes and stops ticking at the session's limit.
 * Steps report trouble as a text, empty meaning success, and the first such text ends the run with
 * the script's line number. Because Frame does nothing once the limit is reached, loops built on
 * it must also test OutOfTime.
 */
#include "game/SessionRun.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ads/config/CommonConfigReader.h"
#include "ads/config/ConfigurationOwner.h"
#include "ads/manager/AdManager.h"
#include "game/GameRuntime.h"
#include "game/SessionScript.h"
#include "platform/core/InputScript.h"
#include "platform/files/BoundedRead.h"
#include "platform/net/WebClient.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screenshot.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "platform/xml/XmlDocument.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/UIHandlerBase.h"

namespace game {

using namespace sluice;

namespace {

// In seconds of the frame clock. The error text for a missed "until" spells out 90 s by itself, so
// the two have to change together.
constexpr double kUntilLimit = 90;
// 1 << 20 is 1,048,576 bytes (1 MiB), the bound given to the reader of the script file.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Every wait counts the frame clock, which runs on through pause.
class Session {
  public:
    // One frame runs here, so the first step of the script meets a scene that has already ticked
    // and its page is already noted. The limit has to be set before that, since Frame asks
    // OutOfTime; the initializer list does so.
    Session(const std::filesystem::path& assets, const SessionOptions& options)
        : runtime_(Options(assets, options)),
          limit_(options.limitSeconds),
          developerKeys_(options.developerKeys) {
        runtime_.LoadFirstScene();
        Frame();
    }

    Engine& engine() { return runtime_.engine(); }
    double Elapsed() { return engine().clock().realTime; }
    // The session's limit was reached: every wait ends at once.
    bool OutOfTime() { return Elapsed() >= limit_ - 1e-9; }
    double limit() const { return limit_; }

    // Past the limit this returns without ticking, so the clock stands still: a loop that waits
    // only for the clock would never end.
    void Frame() {
        if (OutOfTime()) return;
        engine().Tick();
        game::UIHandlerBase* ui = game::UIHandlerBase::Instance;
        const std::string scene = engine().scenes().activeSceneName();
        const int page = ui ? ui->currentPageIndex : -1;
        // A page is noted when it or its scene differs from the previous frame's. Without a UI
        // controller page is -1, which is not noted but is remembered, so page 0, a frame with no
        // controller, then page 0 again gives two entries.
        if (page >= 0 && (page != lastPage_ || scene != lastScene_))
            result.pages.push_back(scene + ": page " + std::to_string(page));
        lastPage_ = page;
        lastScene_ = scene;
    }

    void RunFor(double seconds) {
        // The small margin in the loop keeps rounding in the clock from adding a frame. The wait
        // rounds up to whole frames: with a frame time of 0.02 s, 1.5 s takes 75 frames and 1.51 s
        // takes 76. Zero seconds run none.
        const double end = Elapsed() + seconds;
        while (Elapsed() + 1e-9 < end && !OutOfTime()) Frame();
    }

    // False when requests were still running after the real-time limit. Every request
    // ends between frames, none in a frame's own poll, so the routines that waited on them
    // go on together in the next frame, in their own order, whatever finished first.
    bool SettleDownloads() {
        WebClient* web = WebClient::Current();
        if (!web) return true;
        // Measured in real time, because the frame clock does not move while the inner loop waits
        // for the network. The 20 s cover the whole call, not each round of requests.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // From here until the flag is set back, requests are polled only in the loop below,
        // between frames.
        web->SetPolledAtFrameEnd(false);
        bool settled = true;
        // The body runs at least once, even with no request active: its two frames may start some,
        // and the loop then waits for those too.
        do {
            while (web->ActiveCount() > 0 && settled) {
                // Past the deadline this turns false and ends both loops, after one last poll and
                // two more frames. Reaching the session's limit instead leaves it true; RunSession
                // reports that case itself.
                settled = std::chrono::steady_clock::now() <= deadline;
                web->Wait(std::chrono::milliseconds(10));
                web->Poll();
            }
            // The finished requests' routines go on and may start the next ones.
            RunFrames(2);
        } while (settled && web->ActiveCount() > 0 && !OutOfTime());
        // Needed on the way out, or requests started by later steps would not be polled in
        // ordinary frames.
        web->SetPolledAtFrameEnd(true);
        return settled;
    }

    void RunFrames(long frames) {
        for (long i = 0; i < frames && !OutOfTime(); ++i) Frame();
    }

    template <typename F>
    bool RunUntil(F done) {
        const double end = Elapsed() + kUntilLimit;
        // The condition is tested before the first frame, so one that already holds costs no time.
        // False means either 90 s passed or the session ran out; the caller tells them apart with
        // OutOfTime.
        while (!done()) {
            if (Elapsed() > end || OutOfTime()) return false;
            Frame();
        }
        return true;
    }

    std::string Click(const std::string& name) {
        SceneObject* o = engine().Find(name);
        Button* b = o ? o->Get<Button>() : nullptr;
        auto* rt = o ? o->Get<UiRect>() : nullptr;
        if (!b || !rt) return "no active button \"" + name + "\"";
        // The press goes through the input queue at the centre of the button's rectangle instead
        // of calling the button. Down is stamped now and up one frame later, so they fall into
        // different frames, and the three frames run afterwards leave room for both.
        InputEvent e;
        e.screen = rt->ScreenCenter();
        e.at = engine().clock().realTime;
        e.type = InputEvent::Type::PointerDown;
        engine().input().Queue(e);
        e.type = InputEvent::Type::PointerUp;
        e.at += engine().config().frameSeconds;
        engine().input().Queue(e);
        RunFrames(3);
        return {};
    }

    // Only queues the input and runs no frame: the script needs a following "wait" or "until" for
    // the level to be played. The level is the one currently selected, and "fail" picks its
    // failing input.
    std::string Play(const std::string& which) {
        const int level = game::LevelSelectionHandler::currentLevel;
        const AssetFile file =
            runtime_.context().levels.ScriptFor(level, which == "fail" ? ".fail" : ".solution");
        std::string why;
        auto script = LoadInputScript(file, &why);
        if (!script) return why;
        // The current clock time is passed as the start, so the script's times count from this
        // step. The function turns world points into screen points with the current camera;
        // without a camera they pass through unchanged.
        QueueInputScript(*script, engine().input(), engine().clock().realTime, [](Vec2 world) {
            Camera* cam = Camera::Current();
            return cam ? cam->WorldToScreen({world.x, world.y, 0}).xy() : world;
        });
        return {};
    }

    std::string Key(const std::string& name) {
        // Other names are refused first, so the choice of key code below can treat whatever is
        // neither L nor Delete as Back.
        if (name != "L" && name != "Delete" && name != "Back")
            return "expected a key: L, Delete or Back";
        if (name != "Back" && !developerKeys_)
            return "key " + name + " is a developer key: run the session with --dev";
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = name == "L" ? Key::L : name == "Delete" ? Key::Delete : Key::Back;
        e.at = engine().clock().realTime;
        engine().input().Queue(e);
        e.type = InputEvent::Type::KeyUp;
        engine().input().Queue(e);
        RunFrames(2);
        return {};
    }

    SessionResult result;

  private:
    // Static, because it runs in the initializer list before the session's members exist.
    static RuntimeOptions Options(const std::filesystem::path& assets,
                                  const SessionOptions& options) {
        RuntimeOptions o;
        o.assets = assets;
        o.dataDir = options.dataDir;
        // No folder means a store in memory, which keeps the run away from saved progress on disk.
        o.memoryStore = options.dataDir.empty();
        o.developerKeys = options.developerKeys;
        o.overrides = options.overrides;
        o.openedFromNotification = options.openedFromNotification;
        o.seed = options.seed;
        o.recordAudio = options.recordAudio;
        if (options.adPlanFile.empty())
            o.adPlan = AdSandboxPlan::NoFill();
        else
            o.adPlanFile = options.adPlanFile;
        return o;
    }
    GameRuntime runtime_;
    double limit_;
    bool developerKeys_;
    // No real page has this number, so the first page shown is always noted.
    int lastPage_ = -1;
    std::string lastScene_;
};

// Makes the running sandbox follow the plan in file; the reason when it cannot.
std::string LoadAdPlan(const std::filesystem::path& file) {
    AdSandbox* ads = AdSandbox::Current();
    const sluice::BoundedRead text = sluice::ReadBounded(file, AdSandboxPlan::kMaxFileBytes, true);
    if (!ads) return "cannot read the ad plan " + file.string();
    if (!text.bytes) return "cannot read the ad plan " + file.string() + ": it " + text.why;
    std::string why;
    auto plan = AdSandboxPlan::Parse(*text.bytes, &why);
    if (!plan) return file.string() + ": " + why;
    // Reached only with a plan that parsed, so a faulty file leaves the former plan in force.
    ads->SetPlan(*plan);
    return {};
}

// Reads a configuration document (a path from the script's folder, at most 256 KiB) into the
// running ad manager's settings, as start-up reads the downloaded one; the reason when not.
std::string LoadConfiguration(const std::filesystem::path& file) {
    constexpr std::uintmax_t kMaxBytes = 256 * 1024;
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    if (!owner) return "no ad manager to configure";
    const sluice::BoundedRead text = sluice::ReadBounded(file, kMaxBytes, true);
    if (!text.bytes) return "cannot read the configuration " + file.string() + ": it " + text.why;
    XmlError why;
    const XmlDocument doc = XmlDocument::Parse(*text.bytes, &why);
    if (!doc.Root()) return file.string() + ": not an XML document";
    const ConfigReadReport report =
        CommonConfigReader(owner->AdConfig(), owner->NetworkConfig()).Read(doc.Root());
    // A document that was read only in part fails the step, with the reader's own reason.
    if (!report.complete) return file.string() + ": " + report.stopReason;
    return {};
}

}  // namespace

SessionResult RunSession(const std::filesystem::path& assets,
                         const std::filesystem::path& scriptFile,
                         const std::filesystem::path& dataDir) {
    // All other options keep their defaults: a 600 s limit, no developer keys, no ad fill and seed
    // 1.
    SessionOptions options;
    options.dataDir = dataDir;
    return RunSession(assets, scriptFile, options);
}

SessionResult RunSession(const std::filesystem::path& assets,
                         const std::filesystem::path& scriptFile, const SessionOptions& options) {
    const sluice::BoundedRead script = sluice::ReadBounded(scriptFile, kMaxScriptBytes, true);
    if (!script.bytes) {
        SessionResult r;
        r.error = "cannot read " + scriptFile.string() + ": it " + script.why;
        return r;
    }
    // A script with a bad line is not refused here: the steps before that line are kept and run,
    // and the error is reported after them.
    const SessionScript steps = ReadSessionScript(*script.bytes);
    // Has to come before the Session, whose constructor already loads a scene and runs a frame.
    ResetProcessState();
    Session session(assets, options);
    int number = 0;
    // Copies the ad journal while the game is still there; both the failing and the successful end
    // call it. Without a sandbox the list stays empty.
    auto keepAds = [&] {
        if (const AdSandbox* ads = AdSandbox::Current()) session.result.shownAds = ads->journal();
    };
    // The line number is captured by reference, so the message names the step being run. Pages and
    // ads gathered so far stay in the result, ok stays false, and the stored values read at the
    // end keep their zeros.
    auto fail = [&](const std::string& what) {
        keepAds();
        session.result.error =
            scriptFile.string() + ": line " + std::to_string(number) + ": " + what;
        return session.result;
    };
    for (const SessionStep& step : steps.steps) {
        number = step.line;
        const std::string& arg = step.argument;
        std::string err;
        switch (step.kind) {
            case SessionVerb::Wait:
                // ReadWait sets frames to -1 for a wait in seconds, so 0 is a real count: "wait 0
                // frames" runs nothing.
                if (step.frames >= 0)
                    session.RunFrames(step.frames);
                else
                    session.RunFor(step.seconds);
                break;
            case SessionVerb::Click:
                err = session.Click(step.name);
                break;
            case SessionVerb::Play:
                err = session.Play(step.name);
                break;
            case SessionVerb::Key:
                err = session.Key(step.name);
                break;
            case SessionVerb::Network: {
                // Copied out of the step, because the function is kept in a static member and
                // outlives both the step and the loop.
                const bool reachable = step.reachable;
                AdManager::reachability = [reachable] { return reachable; };
                break;
            }
            case SessionVerb::Ads:
                err = LoadAdPlan(scriptFile.parent_path() / step.name);
                break;
            case SessionVerb::Config:
                err = LoadConfiguration(scriptFile.parent_path() / step.name);
                break;
            case SessionVerb::UntilDownloads:
                if (!session.SettleDownloads()) err = "web requests still running after 20 s";
                break;
            case SessionVerb::UntilAd:
            case SessionVerb::UntilPage:
            case SessionVerb::UntilShown:
            case SessionVerb::UntilScene: {
                // The four conditions share one wait; the inner switch chooses the test again on
                // every frame, with the scene name as its default case.
                const bool reached = session.RunUntil([&] {
                    switch (step.kind) {
                        case SessionVerb::UntilAd: {
                            const AdSandbox* ads = AdSandbox::Current();
                            // Comparing with step.shown serves both "until ad" (true) and "until
                            // ad closed" (false). Without a sandbox neither is met.
                            return ads && ads->Showing() == step.shown;
                        }
                        case SessionVerb::UntilPage: {
                            auto* ui = game::UIHandlerBase::Instance;
                            return ui && ui->currentPageIndex == step.number;
                        }
                        case SessionVerb::UntilShown: {
                            SceneObject* o = session.engine().Find(step.name);
                            return o && o->activeInTree();
                        }
                        default:
                            return session.engine().scenes().activeSceneName() == step.name;
                    }
                });
                // When the session itself ran out of time the message is left empty, so the check
                // after the switch can report the limit instead.
                if (!reached && !session.OutOfTime())
                    err = "\"until " + arg + "\" did not happen within 90 s";
                break;
            }
            case SessionVerb::Stored:
                StoredSettings::SetInt(step.name, step.number);
                break;
            case SessionVerb::Expect: {
                SceneObject* o = session.engine().Find(step.name);
                // An object that is not found counts as hidden, so "expect hidden NAME" also
                // passes for a name that does not exist.
                const bool shown = o && o->activeInTree();
                if (shown != step.shown)
                    err = "\"" + step.name + "\" is " + (shown ? "shown" : "not shown");
                break;
            }
            case SessionVerb::Shot:
                // The name is passed on as written, not joined to the script's folder as the ad
                // plan and configuration paths are.
                if (!SaveScreenshot(session.engine(), step.name, 540, 960))
                    err = "could not write " + step.name;
                break;
        }
        // Tested after each step, so a step's own error wins over the limit. A step that succeeds
        // but uses up the time still ends the session as an error.
        if (err.empty() && session.OutOfTime()) {
            char what[96];
            std::snprintf(what, sizeof what, "stopped: the session reached its limit of %g s",
                          session.limit());
            err = what;
            session.result.hitLimit = true;
        }
        if (!err.empty()) return fail(err);
    }
    // The steps ahead of the unreadable line have all run by now, so their own failures were
    // reported first.
    if (steps.errorLine > 0) {
        number = steps.errorLine;
        return fail(steps.error);
    }
    keepAds();
    // Refers into the session, so the return below copies the result out before the session and
    // its engine are destroyed.
    SessionResult& r = session.result;
    r.ok = true;
    r.storedProgress =
        StoredSettings::GetInt(SaveKeys::levelsCompleted.name, SaveKeys::levelsCompleted.def);
    r.coins = StoreManager::GetCoins();
    r.bestScore = StoredSettings::GetInt(SaveKeys::bestScore.name, SaveKeys::bestScore.def);
    r.gameTime = session.engine().clock().time;
    r.frames = session.engine().clock().frameCount;
    // Without a physics world the digest stays 0.
    if (PhysicsSystem* physics = PhysicsSystem::Current()) r.stateDigest = physics->StateDigest();
    return r;
}

std::string Describe(const SessionResult& r) {
    std::ostringstream out;
    // A failed run is described by its error alone; the pages and ads it collected are found only
    // in the result.
    if (!r.ok) return "error: " + r.error;
    for (const auto& p : r.pages) out << p << "\n";
    // Times are cut to whole seconds, not rounded: 12.9 prints as 12.
    out << "stored progress " << r.storedProgress << ", coins " << r.coins << ", best score "
        << r.bestScore << " (after " << static_cast<int>(r.gameTime) << " s of game time)";
    // Each ad starts its own line, so the text ends without a line break. A negative closing time
    // marks an ad that was never closed.
    for (const auto& ad : r.shownAds)
        out << "\ntest ad at " << static_cast<int>(ad.gameTime)
            << " s: " << AdNetworkName(ad.network) << " " << AdFormatName(ad.format)
            << (ad.format == AdFormat::RewardedVideo
                    ? (ad.rewarded ? ", rewarded" : ", not rewarded")
                    : "")
            << (ad.visited ? ", visited" : "") << (ad.closedAt < 0 ? ", still on screen" : "");
    return out.str();
}

}  // namespace game
