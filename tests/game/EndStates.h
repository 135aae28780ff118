#pragma once
// The exact end states of the level replays and the scripted sessions, kept one small file per
// level or session in tests/game/end_states/ and compared line by line, so that a replay that
// drifts anywhere (another frame, one particle more, one rounding in the physics) fails.
// `make end-states` runs the tests with SLUICE_WRITE_END_STATES=1: then they write the files
// instead of comparing, and `git diff tests/game/end_states` shows what moved.
// Header-only; SLUICE_SOURCE_DIR is the source tree.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/LevelRun.h"
#include "game/SessionRun.h"

namespace game_test {

inline std::filesystem::path EndStateFolder() {
    return std::filesystem::path(SLUICE_SOURCE_DIR) / "tests" / "game" / "end_states";
}

inline std::string Hex(std::uint64_t value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, value);
    return buf;
}

inline std::string EndState(const game::LevelOutcome& o) {
    using R = game::LevelOutcome::Result;
    const char* result = o.result == R::Complete ? "complete"
                         : o.result == R::Failed ? "failed"
                         : o.result == R::Error  ? "error"
                                                 : "undecided";
    return std::string(result) + " stars " + std::to_string(o.stars) + " frame " +
           std::to_string(o.frame) + " water " + std::to_string(o.waterLeft) + " fill " +
           std::to_string(o.fillPercent) + " poured " + std::to_string(o.particlesPoured) +
           " bonus " + std::to_string(o.bonusCoins) + " physics " + Hex(o.stateDigest);
}

inline std::string EndState(const game::SessionResult& r) {
    char time[32];
    std::snprintf(time, sizeof time, "%.17g", r.gameTime);
    return std::string(r.ok ? "ok" : "error") + " frames " + std::to_string(r.frames) + " time " +
           time + " progress " + std::to_string(r.storedProgress) + " coins " +
           std::to_string(r.coins) + " best " + std::to_string(r.bestScore) + " pages " +
           std::to_string(r.pages.size()) + " ads " + std::to_string(r.shownAds.size()) +
           " physics " + Hex(r.stateDigest);
}

using EndStateLines = std::vector<std::pair<std::string, std::string>>;  // label, state

inline bool WritingEndStates() {
    const char* v = std::getenv("SLUICE_WRITE_END_STATES");
    return v && *v && std::string(v) != "0";
}

// Compares the labelled states with the file NAME.end in `folder` (or, when writing, writes
// them there). The failure names the file, the label, both states and how to re-derive.
inline ::testing::AssertionResult MatchesEndStates(const std::string& name,
                                                   const EndStateLines& lines,
                                                   const std::filesystem::path& folder,
                                                   bool write) {
    const std::filesystem::path file = folder / (name + ".end");
    if (write) {
        std::ofstream out(file);
        out << "# How " << name << " ends, exactly (make end-states writes this file).\n";
        for (const auto& [label, state] : lines) out << label << " " << state << "\n";
        if (!out) return ::testing::AssertionFailure() << "cannot write " << file;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(file);
    if (!in)
        return ::testing::AssertionFailure()
               << file << " is missing: run `make end-states` and commit it";
    std::map<std::string, std::string> stored;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        stored[line.substr(0, space)] = line.substr(space + 1);
    }
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool same = true;
    for (const auto& [label, state] : lines) {
        const auto it = stored.find(label);
        const std::string want = it == stored.end() ? "(none)" : it->second;
        if (want == state) continue;
        if (same) result = ::testing::AssertionFailure() << file.filename().string() << ":";
        same = false;
        result << "\n  " << label << " stored: " << want << "\n  " << label << " now:    " << state;
    }
    if (!same)
        result << "\n  if the change is meant: `make end-states`, look at what moved, commit";
    return result;
}

inline ::testing::AssertionResult MatchesEndStates(const std::string& name,
                                                   const EndStateLines& lines) {
    return MatchesEndStates(name, lines, EndStateFolder(), WritingEndStates());
}

// A scripted session's one line, kept under the script's name ("session_levels_1_to_3").
inline ::testing::AssertionResult MatchesEndState(const std::filesystem::path& script,
                                                  const game::SessionResult& r) {
    return MatchesEndStates("session_" + script.stem().string(), {{"end", EndState(r)}});
}

}  // namespace game_test
