#pragma once
// Platform log. Lines go to stderr (or a sink a test installs); debug lines can be switched
// off as a whole, which the scene UI controllers do in shipped scenes.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace sluice {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);
    // Debug lines are dropped while this is off; the others always pass.
    static void SetDebugEnabled(bool on);
    static bool DebugEnabled();
    // Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);

    template <typename... Args>
    static void Debug(const Args&... args) {
        if (DebugEnabled()) Write(LogLevel::Debug, Join(args...));
    }
    template <typename... Args>
    static void Info(const Args&... args) {
        Write(LogLevel::Info, Join(args...));
    }
    template <typename... Args>
    static void Warning(const Args&... args) {
        Write(LogLevel::Warning, Join(args...));
    }
    template <typename... Args>
    static void Error(const Args&... args) {
        Write(LogLevel::Error, Join(args...));
    }

  private:
    template <typename... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

}  // namespace sluice
