// Feeds arbitrary text to the scripted-session reader: it reads steps or names the line it
// stops on, and every value it hands on is one the session can run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/SessionScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::SessionScript script = game::ReadSessionScript(text);
    if ((script.errorLine > 0) == script.error.empty()) std::abort();
    int last = 0;
    for (const game::SessionStep& step : script.steps) {
        if (step.line <= last || step.verb.empty()) std::abort();
        last = step.line;
        if (step.kind == game::SessionVerb::Wait &&
            (step.frames > 1000000000L ||
             (step.frames < 0 && (!std::isfinite(step.seconds) || step.seconds < 0))))
            std::abort();
    }
    if (script.errorLine > 0 && script.errorLine <= last) std::abort();
    return 0;
}
