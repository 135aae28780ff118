/*
 * Plays one level from a fresh process state in an engine of its own and reports how it ended.
 * PlayLevel checks the slot and the input script before it resets anything, then builds the
 * engine, loads the level scene, queues the script and runs frames until the level is decided, the
 * limit is reached or the caller stops it. The outcome's figures are taken once, at the deciding
 * frame or else at the end. Game state lives in process-wide statics, so each call resets them and
 * runs must not overlap.
 */
#include "game/LevelRun.h"

#include <algorithm>
#include <cstdio>

#include "game/GameRuntime.h"
#include "game/GameSetup.h"
#include "level_play/cannon/WaterCreator.h"
#include "level_play/session/GameManager.h"
#include "level_play/target/WaterTrigger.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/InputRecorder.h"
#include "platform/core/InputScript.h"
#include "platform/core/LiveInstances.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/GameEnums.h"
#include "progression/StoreManager.h"
#include "screens/UIHandlerBase.h"

namespace game {

using namespace sluice;

LevelOutcome PlayLevel(GameContext& context, const LevelRunOptions& options) {
    LevelOutcome out;
    const int levels = context.levels.count();
    const LevelSlot* slot = context.levels.Find(options.level);
    if (!slot) {
        out.result = LevelOutcome::Result::Error;
        out.error = "no level " + std::to_string(options.level) + " (there are " +
                    std::to_string(levels) + ")";
        return out;
    }
    if (!slot->map) {
        out.result = LevelOutcome::Result::Error;
        out.error =
            "level " + std::to_string(options.level) + " cannot be played: " + slot->problem;
        return out;
    }
    InputScript script;
    if (options.input) {
        script = *options.input;
    } else if (!options.script.name.empty()) {
        std::string why;
        auto loaded = LoadInputScript(options.script, &why);
        if (!loaded) {
            out.result = LevelOutcome::Result::Error;
            out.error = why;
            return out;
        }
        script = std::move(*loaded);
    }

    ResetProcessState();
    // Has to follow the reset, which would put this static back to its starting value.
    game::GameManager::play.developerKeys = options.developerKeys;
    StoredSettings::Install(std::make_unique<MemorySettingsStore>());
    // Written after the memory store is installed, so it goes there and not into the player's
    // progress. This is how the level number is handed on, as the scene load below takes only a
    // scene name.
    StoredSettings::SetInt(GameEnums::levelsCompleted, options.level);
    EngineConfig config;
    config.seed = options.seed;
    Engine engine(config);
    // Declared after the engine it works on, so it is destroyed before it.
    PhysicsSystem physics(engine);
    RegisterScenes(engine, context);
    std::shared_ptr<sluice::AudioOutput> recorder;
    if (!options.recordAudio.empty())
        recorder = sluice::AudioOutput::Record(engine, options.recordAudio);
    if (options.beforeLoad) options.beforeLoad(engine);
    engine.scenes().Load(kLevelSceneName);
    engine.Tick();  // the scene is built at the end of this frame
    const double start = engine.clock().time;
    const std::uint64_t startFrame = engine.clock().frameCount;
    // A script's screen points are pixels of the 1080 x 1920 reference screen; a window of
    // another size gets them scaled to its own.
    const Vec2 screenScale{static_cast<float>(engine.screenWidth()) / sluice::kReferenceWidth,
                           static_cast<float>(engine.screenHeight()) / sluice::kReferenceHeight};
    // World points are converted by the callback below instead, and points with a negative x stay
    // as they are. In a 540 x 960 window both scales are 0.5, so (800, 1000) becomes (400, 500).
    for (ScriptEvent& e : script.events)
        if (!e.world && e.point.x >= 0)
            e.point = {e.point.x * screenScale.x, e.point.y * screenScale.y};
    QueueInputScript(script, engine.input(), engine.clock().realTime, [](Vec2 world) {
        Camera* cam = Camera::Current();
        return cam ? cam->WorldToScreen({world.x, world.y, 0}).xy() : world;
    });

    // Both counters are read before the played frames, because completion and bonus coins are
    // recognised by their growth during the run.
    const int completesBefore = game::GameManager::play.completesForChest2;
    const int coinsBefore = StoreManager::GetCoins();
    // The limit runs on the frame clock: a paused game stops game time, never the run.
    std::unique_ptr<InputRecorder> inputRecorder;
    // No frame runs between queueing the script and this point, so recorded times start from the
    // same clock reading as the script's.
    if (!options.recordInput.empty())
        inputRecorder = std::make_unique<InputRecorder>(
            engine.input(), engine.clock().realTime, [](Vec2 screen) {
                Camera* cam = Camera::Current();
                return cam ? cam->ScreenToWorld({screen.x, screen.y, 0}).xy() : screen;
            });
    if (options.whenLoaded) options.whenLoaded(engine);
    const double startReal = engine.clock().realTime;
    auto real = [&] { return engine.clock().realTime - startReal; };
    // The loop may outlast maxSeconds when runUntil is larger, but only for a decided level: with
    // 60 and 90, an undecided run still breaks off at 60.
    const double limit = std::max(options.maxSeconds, options.runUntil);
    bool decided = false;
    bool stopped = false;  // by the caller's afterFrame
    // Reads out.result for the poisoned flag, so the result must be set before this is called.
    // Without a cannon or a target, the fields they would fill keep their defaults.
    auto figures = [&](WaterTrigger* target) {
        out.time = engine.clock().time - start;
        out.frame = engine.clock().frameCount - startFrame;
        out.stars = game::UIHandlerBase::starsCollected;
        if (auto* cannon = sluice::LiveInstances<WaterCreator>::First()) {
            out.waterLeft = cannon->waterPoured;
            out.particlesPoured = cannon->particlesPoured;
        }
        if (target) out.fillPercent = target->waterPercent;
        // Left at its default for other targets, which lets Describe tell a bonus level that paid
        // 0 coins from one without a bonus.
        if (target && target->isBonus) out.bonusCoins = StoreManager::GetCoins() - coinsBefore;
        out.stateDigest = physics.StateDigest();
        if (const game::GameManager* session = game::GameManager::Instance)
            out.poisoned = out.result == LevelOutcome::Result::Failed &&
                           session->LastFailReason() == game::FailReason::Poisoned;
    };
    while (real() < limit) {
        if (options.runFrame) {
            if (!options.runFrame(engine)) {
                stopped = true;
                break;
            }
        } else {
            engine.Tick();
        }
        stopped = options.afterFrame && !options.afterFrame(engine);
        // Checked until the first decision only, so frames played afterwards for linger or
        // runUntil do not change the reported time, stars or fill.
        if (!decided) {
            WaterTrigger* target = sluice::LiveInstances<WaterTrigger>::First();
            const bool complete = game::GameManager::play.completesForChest2 > completesBefore;
            const bool failed = target && target->isFailed;
            if (complete || failed) {
                decided = true;
                // Completion wins if both conditions hold in the same frame.
                out.result =
                    complete ? LevelOutcome::Result::Complete : LevelOutcome::Result::Failed;
                figures(target);
            } else if (real() >= options.maxSeconds) {
                break;
            }
        }
        // Measured in game time, unlike the loop's limit: a level decided at 12.5 s with a linger
        // of 2 ends at 14.5 s, or at 20 s when runUntil is 20. A pause holds this clock still, and
        // the limit then ends the run.
        if (stopped || (decided && engine.clock().time - start >=
                                       std::max(options.runUntil, out.time + options.linger)))
            break;
    }
    if (!decided) {
        figures(sluice::LiveInstances<WaterTrigger>::First());
        // A stop asked for by runFrame or afterFrame also leaves the level undecided, but is not
        // reported as reaching the limit.
        out.hitLimit = !stopped;
    }
    out.slowestStepMs = physics.SlowestStepMs();
    if (options.whenFinished) options.whenFinished(engine);
    std::string why;
    // A recording that cannot be written turns even a won run into an error, though the figures
    // stay filled in.
    if (inputRecorder && !inputRecorder->Write(options.recordInput, Describe(out), &why)) {
        out.result = LevelOutcome::Result::Error;
        out.error = why;
    }
    return out;
}

std::string Describe(const LevelOutcome& o) {
    char buf[256];
    const char* what = o.result == LevelOutcome::Result::Complete ? "complete"
                       : o.result == LevelOutcome::Result::Failed ? "failed"
                       : o.result == LevelOutcome::Result::Error  ? "error"
                                                                  : "undecided";
    if (o.result == LevelOutcome::Result::Error) return std::string("error: ") + o.error;
    std::string detail = o.result == LevelOutcome::Result::Complete
                             ? ", " + std::to_string(o.stars) + (o.stars == 1 ? " star" : " stars")
                             : "";
    // Set only for undecided runs, so this never replaces a star count.
    if (o.hitLimit) detail = " (stopped at the run's limit)";
    std::snprintf(buf, sizeof buf,
                  "%s%s, at %.2f s (frame %llu); water left %d, fill %d%%, %d particles poured",
                  what, detail.c_str(), o.time, static_cast<unsigned long long>(o.frame),
                  o.waterLeft, o.fillPercent, o.particlesPoured);
    // The inner parentheses build a std::string first; adding the literal straight to buf would be
    // adding two pointers, which does not compile.
    if (o.bonusCoins >= 0) return buf + (", " + std::to_string(o.bonusCoins) + " bonus coins");
    return buf;
}

}  // namespace game
