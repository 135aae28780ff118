/*
 * Sends each line to one process-wide sink, or to stderr while none is set. Write checks the debug
 * flag itself, so direct calls obey it too.
 */
#include "platform/Log.h"

#include <cstdio>

namespace sluice {
namespace {
bool g_debug = true;
Log::Sink g_sink;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Debug && !g_debug) return;
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::SetDebugEnabled(bool on) {
    g_debug = on;
}
bool Log::DebugEnabled() {
    return g_debug;
}

Log::Sink Log::SetSink(Sink sink) {
    // The old sink is moved out before being overwritten, so a caller can put it back later.
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

}  // namespace sluice
