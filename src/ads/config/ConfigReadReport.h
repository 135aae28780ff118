#pragma once
// What reading a configuration document did: whether it read to its end, where and why it
// stopped, and the remarks on the way (lines are 1-based lines of the document's text).
#include <string>
#include <vector>

namespace game {

struct ConfigRemark {
    enum class Kind {
        Stop,     // the reading ends here
        Refused,  // a value the game leaves alone (a file name it will not use)
        Ignored,  // an element or attribute the game does not read
        Note,     // what the game does with a missing optional item
        Warning,  // valid, but costly or annoying (the studio's linter says so)
    };
    Kind kind = Kind::Note;
    int line = 0;
    std::string text;
};

struct ConfigReadReport {
    bool complete = false;  // read to its end: the settings are loaded
    int stopLine = 0;       // where it stopped, when not complete
    std::string stopReason;
    std::vector<ConfigRemark> remarks;  // in reading order
    // Settings the document left at their earlier values, in the document table's order.
    std::vector<std::string> untouched;
};

}  // namespace game
