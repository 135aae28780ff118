#pragma once
// Button bindings by name may carry one argument: "ShowPage(4)", "OpenLink(com.example.app)".
#include <charconv>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace BaseGame {

struct NamedCall {
    std::string_view name;  // the operation
    std::string_view arg;   // text between the parentheses; empty when none
    bool hasArg = false;
};

inline NamedCall ParseNamedCall(std::string_view text) {
    const auto open = text.find('(');
    if (open == std::string_view::npos || text.empty() || text.back() != ')')
        return {text, {}, false};
    return {text.substr(0, open), text.substr(open + 1, text.size() - open - 2), true};
}

// The argument as a whole number; false (and nothing written) when it is not one.
inline bool ArgAsInt(const NamedCall& call, int& out) {
    if (!call.hasArg) return false;
    int v = 0;
    const char* end = call.arg.data() + call.arg.size();
    auto [ptr, ec] = std::from_chars(call.arg.data(), end, v);
    if (ec != std::errc{} || ptr != end) return false;
    out = v;
    return true;
}

// Opens an address in the browser or store application. There is no opener on this
// platform yet, so the address goes to the log.
inline void OpenUrl(std::string_view url) {
    sluice::Log::Info("open ", url);
}

}  // namespace BaseGame
