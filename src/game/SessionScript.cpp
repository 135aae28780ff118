/*
 * Turns the text of a session script into a list of typed steps that can be run without looking at
 * the words again. ReadSessionScript strips comments, splits each line into a verb and the rest,
 * and has ReadStep fill in the kind and values; ReadWait handles the two forms of "wait". Parsing
 * ends at the first bad line, and the script returned then holds the steps before it together with
 * that line's number and reason.
 */
#include "game/SessionScript.h"

#include <cmath>
#include <sstream>

namespace game {

namespace {

// "wait 1.5" (seconds) or "wait 30 frames"; false when the words are neither, or the count
// is not a finite number a frame counter can hold.
bool ReadWait(const std::string& arg, double* seconds, long* frames) {
    // Fits a 32-bit long, whose largest value is 2,147,483,647, so the cast below holds on
    // platforms with either size of long.
    constexpr double kMostFrames = 1e9;
    std::istringstream in(arg);
    double n = 0;
    std::string unit, extra;
    if (!(in >> n) || !std::isfinite(n) || n < 0) return false;
    in >> unit;
    // A further word makes the line invalid, as in "wait 30 frames now".
    if (in >> extra) return false;
    // "wait 1.5" and "wait 1.5 s" mean the same. The frame count of -1 set here marks the wait as
    // one in seconds.
    if (unit.empty() || unit == "s") {
        *seconds = n;
        *frames = -1;
        return true;
    }
    // Checked before the cast: a double beyond a long's range does not convert.
    if ((unit == "frames" || unit == "frame") && n <= kMostFrames && n == std::floor(n)) {
        *frames = static_cast<long>(n);
        return true;
    }
    // Unknown units end here, as do fractions such as "1.5 frames" and counts above the bound; the
    // outputs are untouched.
    return false;
}

// Fills the step's kind and values from its verb and argument; the reason when it cannot.
std::string ReadStep(SessionStep& step) {
    const std::string& verb = step.verb;
    const std::string& arg = step.argument;
    if (verb == "wait") {
        step.kind = SessionVerb::Wait;
        if (!ReadWait(arg, &step.seconds, &step.frames))
            return "expected \"wait SECONDS\" or \"wait N frames\"";
    } else if (verb == "click" || verb == "play" || verb == "ads" || verb == "config" ||
               verb == "shot") {
        step.kind = verb == "click"    ? SessionVerb::Click
                    : verb == "play"   ? SessionVerb::Play
                    : verb == "ads"    ? SessionVerb::Ads
                    : verb == "config" ? SessionVerb::Config
                                       : SessionVerb::Shot;
        // The whole argument is the name, spaces included. Whether it names anything shows only
        // when the step runs.
        step.name = arg;
    } else if (verb == "key") {
        step.kind = SessionVerb::Key;
        if (arg != "L" && arg != "Delete" && arg != "Back")
            return "expected a key: L, Delete or Back";
        step.name = arg;
    } else if (verb == "network") {
        step.kind = SessionVerb::Network;
        step.reachable = arg == "reachable" || arg == "on";
        if (!step.reachable && arg != "unreachable" && arg != "off")
            return "expected \"network on\" or \"network off\"";
    } else if (verb == "until" && arg == "downloads") {
        // This and the ad case come before the general "until" branch, which would refuse
        // "downloads" and "ad" as unknown words.
        step.kind = SessionVerb::UntilDownloads;
    } else if (verb == "until" && (arg == "ad" || arg == "ad closed")) {
        step.kind = SessionVerb::UntilAd;
        step.shown = arg == "ad";
    } else if (verb == "until") {
        std::istringstream a(arg);
        std::string what;
        a >> what;
        // The rest of the line: object names may have spaces ("Watch Video").
        std::getline(a >> std::ws, step.name);
        if (what == "page") {
            step.kind = SessionVerb::UntilPage;
            // For "until page 2" the name holds "2" and the number is read from it.
            if (!(std::istringstream(step.name) >> step.number)) return "expected \"until page N\"";
        } else if (what == "shown") {
            step.kind = SessionVerb::UntilShown;
        } else if (what == "scene") {
            step.kind = SessionVerb::UntilScene;
        } else {
            return "expected \"until page N\", \"until shown NAME\" or \"until scene NAME\"";
        }
    } else if (verb == "stored") {
        step.kind = SessionVerb::Stored;
        std::istringstream a(arg);
        std::string rest;
        // Unlike the object names of "until" and "expect", a setting's name is a single word:
        // "stored _keysCollected 2" gives that name and 2, and anything after the number is
        // refused.
        if (!(a >> step.name >> step.number) || (a >> rest)) return "expected \"stored NAME N\"";
    } else if (verb == "expect") {
        step.kind = SessionVerb::Expect;
        std::istringstream a(arg);
        std::string state;
        a >> state;
        std::getline(a >> std::ws, step.name);
        // Words other than "shown" give false here, so the test below has to tell "hidden" from a
        // misspelling.
        step.shown = state == "shown";
        if ((state != "shown" && state != "hidden") || step.name.empty())
            return "expected \"expect shown NAME\" or \"expect hidden NAME\"";
    } else {
        return "unknown command \"" + verb + "\"";
    }
    return {};
}

}  // namespace

SessionScript ReadSessionScript(std::string_view text) {
    SessionScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so reported numbers match the script file.
        ++number;
        // A # starts a comment wherever it stands, so names cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        SessionStep step;
        if (!(words >> step.verb)) continue;
        // A verb with nothing after it leaves the argument empty; ReadStep decides whether that is
        // allowed.
        std::getline(words >> std::ws, step.argument);
        while (!step.argument.empty() && step.argument.back() == ' ') step.argument.pop_back();
        step.line = number;
        if (std::string why = ReadStep(step); !why.empty()) {
            script.errorLine = number;
            script.error = std::move(why);
            break;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace game
