#pragma once
// The analytics service as the game uses it: a dependency check answered later (on the main
// thread, from Poll: AttachTo registers it as a frame-end hook) and the predefined level-start
// event with its level-name and content-type parameters. The desktop build appends each event
// as one JSON line to kFileName in the data folder and logs it; with no data folder it only
// logs. Events are appended; a file that would pass its cap (kMaxFileBytes unless given) is
// first moved to kOldFileName, so the two together keep the newest events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sluice {

class Engine;

class Analytics {
  public:
    // The service's own names for the event and its parameters.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterContentType = "content_type";
    static constexpr const char* kFileName = "analytics_events.jsonl";
    static constexpr const char* kOldFileName = "analytics_events.old.jsonl";
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // dependenciesAvailable: what the dependency check answers (tests answer false).
    explicit Analytics(bool dependenciesAvailable = true, std::size_t maxFileBytes = kMaxFileBytes);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The service game code uses; null when there is none.
    static Analytics* Current();
    static Analytics* SetCurrent(Analytics* analytics);

    void AttachTo(Engine& engine);
    // Delivers the dependency answers asked for before this call.
    void Poll();

    // Asks whether the service's dependencies are available; answered from a later Poll.
    void CheckDependencies(std::function<void(bool available)> answer);
    // Sends the level-start event.
    void LogLevelStart(const std::string& levelName, const std::string& contentType);

    // Every event line sent through this service, oldest first.
    const std::vector<std::string>& sent() const { return sent_; }

  private:
    bool available_;
    std::size_t maxFileBytes_;
    std::vector<std::function<void(bool)>> pending_;
    std::vector<std::string> sent_;
    std::shared_ptr<Analytics*> alive_;
};

}  // namespace sluice
