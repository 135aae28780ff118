#pragma once
// The text of a scripted session (see SessionRun.h for its commands) read into steps, each
// with its line and its checked values, before anything runs.
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class SessionVerb {
    Wait,            // seconds, or frames when frames >= 0
    Click,           // name
    Play,            // name: "solution" or "fail"
    Key,             // name: L, Delete or Back
    Network,         // reachable
    Ads,             // name: a plan file from the script's folder
    Config,          // name: a configuration document from the script's folder
    UntilDownloads,  //
    UntilAd,         // shown: until a test ad is on screen, else until none is
    UntilPage,       // number
    UntilShown,      // name
    UntilScene,      // name
    Stored,          // name, number
    Expect,          // name, shown
    Shot,            // name: the picture file
};

struct SessionStep {
    int line = 0;          // from 1
    std::string verb;      // the first word, as written
    std::string argument;  // the rest of the line, comment and outer spaces removed
    SessionVerb kind = SessionVerb::Wait;
    double seconds = 0;
    long frames = -1;
    int number = 0;
    std::string name;
    bool reachable = false;
    bool shown = false;
};

struct SessionScript {
    // The steps in order. When a line cannot be read these are the steps before it: a session
    // runs them, then stops on that line.
    std::vector<SessionStep> steps;
    int errorLine = 0;  // 0: every line was read
    std::string error;  // what is wrong with that line
};

SessionScript ReadSessionScript(std::string_view text);

}  // namespace game
