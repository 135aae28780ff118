/*
 * Measures how forgiving levels are and writes the figures as text and as a Markdown table.
 * MeasureDifficulty loads a level's recorded solution once, then plays a differently perturbed
 * copy of it through PlayLevel for each run and counts the wins. LevelTable does this twice per
 * level, with normal and doubled deviations, and adds unperturbed replays for the solving time and
 * the slowest physics step. The mechanics column needs no play: it is gathered by walking the
 * map's node tree.
 */
#include "game/LevelDifficulty.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>

#include "game/GameSetup.h"
#include "game/LevelRun.h"

namespace game {

namespace {

// The words the table uses for the props a map carries. Classes every level has (the cannon,
// the target, drains, texts, effects) and helpers of another prop say nothing.
const std::map<std::string_view, std::string_view>& MechanicWords() {
    // Two classes may share a word, as MovableObject and Crate do; Collect then lists it once. The
    // views point at string literals, so they stay valid for the whole process.
    static const std::map<std::string_view, std::string_view> words = {
        {"DragRotator", "turning prop"},
        {"PinPuller", "pins"},
        {"PinSlider", "slider"},
        {"PingPongMove", "mover"},
        {"Teleport", "portal"},
        {"ButtonTrigger", "switch"},
        {"PipeConnector", "pipe"},
        {"Rotator", "rotator"},
        {"MovableObject", "crate"},
        {"TileOffsetMove", "conveyor look"},
        {"DragMover", "dragged prop"},
        {"PinPathMover", "path pin"},
        {"Crate", "crate"},
        {"Belt", "belt"},
        {"Booster", "booster"},
    };
    return words;
}

// A class in neither this set nor MechanicWords appears in the table under its own class name, so
// a new helper class has to be added here to stay out of it.
bool SaysNothing(std::string_view className) {
    static const std::set<std::string_view> quiet = {
        "",           "LevelInfo", "WaterCreator",   "WaterDestroyer", "WaterTrigger",
        "LiquidPool", "WorldText", "ParticleEffect", "Polyline",       "TriggerBaseObjectMove",
        "ScaleTween", "Animator",  "SpriteAnimation"};
    return quiet.count(className) > 0;
}

// Walks the tree parent first and keeps words in the order they are first met, without repeats.
// WaterTrigger nodes are counted in targets, although the class itself adds no word.
void Collect(const std::vector<sluice::TiledNode>& nodes, std::vector<std::string>& words,
             int& targets) {
    auto add = [&words](const std::string& word) {
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    };
    for (const auto& n : nodes) {
        if (n.className == "WaterTrigger") ++targets;
        // A kind of liquid other than water (a cannon's, a pool's, a drop's) is named by its kind.
        if (const sluice::TiledValue* kind = n.Property("liquid");
            kind && !kind->stringValue.empty() && kind->stringValue != "water")
            add(kind->stringValue);
        if (!SaysNothing(n.className)) {
            const auto known = MechanicWords().find(n.className);
            add(std::string(known != MechanicWords().end() ? known->second
                                                           : std::string_view(n.className)));
        }
        Collect(n.children, words, targets);
    }
}

// A property the map does not carry counts as false.
bool Flag(const sluice::TiledMap& map, std::string_view name) {
    const sluice::TiledValue* v = map.Property(name);
    return v && v->boolValue;
}

std::string Percent(double share) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f%%", share * 100);
    return buf;
}

}  // namespace

std::uint64_t RunSeed(std::uint64_t seed, int run) {
    // Far apart for neighbouring runs and seeds alike (the stream mixes it further).
    return seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(run) * 0xD1B54A32D192ED03ull;
}

DifficultyResult MeasureDifficulty(GameContext& context, int level,
                                   const DifficultyOptions& options) {
    DifficultyResult result;
    const sluice::AssetFile file = context.levels.ScriptFor(level, ".solution");
    if (file.name.empty()) {
        result.error = "level " + std::to_string(level) + " has no recorded solution";
        return result;
    }
    std::string why;
    const auto solution = sluice::LoadInputScript(file, &why);
    if (!solution) {
        result.error = why;
        return result;
    }
    // Stops at the first run that cannot be played, leaving the counts of the runs before it
    // beside the error, so callers look at error first. A run that fails or stays undecided still
    // adds to runs and so lowers the win share.
    for (int run = 0; run < options.runs; ++run) {
        LevelRunOptions o;
        o.level = level;
        o.input = sluice::PerturbInputScript(*solution, options.bounds, RunSeed(options.seed, run));
        const LevelOutcome outcome = PlayLevel(context, o);
        if (outcome.result == LevelOutcome::Result::Error) {
            result.error = outcome.error;
            return result;
        }
        ++result.runs;
        if (outcome.result == LevelOutcome::Result::Complete) {
            ++result.wins;
            // Counted inside the win branch, so threeStars never exceeds wins.
            if (outcome.stars >= 3) ++result.threeStars;
        }
    }
    return result;
}

std::string Describe(int level, const DifficultyResult& r) {
    if (!r.error.empty()) return "level " + std::to_string(level) + ": " + r.error;
    return "level " + std::to_string(level) + ": " + std::to_string(r.wins) + " of " +
           std::to_string(r.runs) + " perturbed runs win (" + Percent(r.WinShare()) + "), " +
           std::to_string(r.threeStars) + " with three stars (" + Percent(r.ThreeStarShare()) + ")";
}

std::string LevelMechanics(const GameContext& context, int level) {
    const LevelSlot* slot = context.levels.Find(level);
    if (!slot || !slot->map) return "";
    std::vector<std::string> words;
    // Map settings come first, then props in tree order, then the target count if above one: a
    // boss map with pins and two targets reads "boss, pins, 2 targets". A map that yields no word
    // at all is "aim".
    if (Flag(*slot->map, "isBossLevel")) words.push_back("boss");
    if (Flag(*slot->map, "timerLevel")) words.push_back("timed bonus");
    int targets = 0;
    Collect(slot->map->layers, words, targets);
    if (targets > 1) words.push_back(std::to_string(targets) + " targets");
    if (words.empty()) return "aim";
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

std::string LevelTitle(const GameContext& context, int level) {
    const LevelSlot* slot = context.levels.Find(level);
    const sluice::TiledValue* title = slot && slot->map ? slot->map->Property("title") : nullptr;
    return title ? title->stringValue : "";
}

std::string LevelTable(GameContext& context, const DifficultyOptions& options) {
    std::string out =
        "| Level | Title | Mechanics | Wins | Three stars | Wins, twice as far off | Solved at | "
        "Slowest step |\n"
        "|---:|---|---|---:|---:|---:|---:|---:|\n";
    // Most levels forgive small slips entirely; twice the deviations tell them apart.
    DifficultyOptions rough = options;
    // Only the bounds change. The seed stays the same, so run i gets the same run seed in both
    // measurements and the two shares differ by the size of the deviations alone.
    rough.bounds.timing *= 2;
    rough.bounds.aim *= 2;
    for (int level = 1; level <= context.levels.count(); ++level) {
        std::string row = "| " + std::to_string(level) + " | " + LevelTitle(context, level) +
                          " | " + LevelMechanics(context, level) + " | ";
        const DifficultyResult d = MeasureDifficulty(context, level, options);
        // Skipped when the first measurement failed, as the row then shows dashes and a second
        // attempt would only cost time.
        const DifficultyResult far =
            d.error.empty() ? MeasureDifficulty(context, level, rough) : DifficultyResult{};
        LevelRunOptions o;
        o.level = level;
        o.script = context.levels.ScriptFor(level, ".solution");
        // The slowest step of the quickest of three replays: a moment another program takes
        // from this machine does not count, a step that is slow every time does.
        LevelOutcome solved;
        if (d.error.empty())
            for (int replay = 0; replay < 3; ++replay) {
                const LevelOutcome again = PlayLevel(context, o);
                // The whole outcome is kept, so the time in "Solved at" and the slowest step come
                // from the same replay. With slowest steps of 4.1, 2.3 and 2.9 ms, the second
                // replay is kept.
                if (replay == 0 || again.slowestStepMs < solved.slowestStepMs) solved = again;
            }
        char figures[160];
        char solvedAt[32] = "not won";
        if (solved.result == LevelOutcome::Result::Complete)
            std::snprintf(solvedAt, sizeof solvedAt, "%.1f s", solved.time);
        if (!d.error.empty())
            std::snprintf(figures, sizeof figures, "– | – | – | – | – |");
        else
            std::snprintf(figures, sizeof figures, "%s | %s | %s | %s | %.1f ms |",
                          Percent(d.WinShare()).c_str(), Percent(d.ThreeStarShare()).c_str(),
                          Percent(far.WinShare()).c_str(), solvedAt, solved.slowestStepMs);
        out += row + figures + "\n";
    }
    return out;
}

}  // namespace game
