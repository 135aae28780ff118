/*
 * Queues dependency questions and turns level starts into JSON lines that go to memory, then the
 * log, then the data folder. A line that cannot reach the disk is still in sent_ and in the log.
 * The frame-end hook and the service share a liveness token, so the hook may outlast the service.
 * The pointer to the current service owns nothing.
 */
#include "platform/analytics/Analytics.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/time/LocalClock.h"

namespace sluice {

namespace {
Analytics* gCurrent = nullptr;
}  // namespace

Analytics::Analytics(bool dependenciesAvailable, std::size_t maxFileBytes)
    : available_(dependenciesAvailable),
      maxFileBytes_(maxFileBytes),
      alive_(std::make_shared<Analytics*>(this)) {}

Analytics::~Analytics() {
    *alive_ = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

Analytics* Analytics::Current() {
    return gCurrent;
}

Analytics* Analytics::SetCurrent(Analytics* analytics) {
    return std::exchange(gCurrent, analytics);
}

void Analytics::AttachTo(Engine& engine) {
    std::weak_ptr<Analytics*> weak = alive_;
    engine.AddFrameEndHook([weak] {
        if (auto alive = weak.lock(); alive && *alive) (*alive)->Poll();
    });
}

void Analytics::Poll() {
    std::vector<std::function<void(bool)>> answers;
    // Swapping first lets an answer call CheckDependencies again: the new question lands in the
    // emptied pending_ and waits for the next Poll, and the vector being walked does not change.
    answers.swap(pending_);
    for (auto& answer : answers)
        if (answer) answer(available_);
}

void Analytics::CheckDependencies(std::function<void(bool available)> answer) {
    pending_.push_back(std::move(answer));
}

void Analytics::LogLevelStart(const std::string& levelName, const std::string& contentType) {
    nlohmann::json line = {
        {"time", LocalClock::Current().Now().ToText()},
        {"event", kEventLevelStart},
        {"parameters", {{kParameterLevelName, levelName}, {kParameterContentType, contentType}}}};
    const std::string text = line.dump();
    sent_.push_back(text);
    Log::Info("analytics: ", text);
    const DataFolder* folder = DataFolder::Current();
    if (!folder) return;
    // Appended, never read back: a full file is moved to kOldFileName (replacing the one
    // before) and a new one begun, so each event costs one line's write whatever the size.
    const std::string event = text + '\n';
    // With a cap of 1000, a 950-byte file and a 60-byte line make 1010, so the file moves first. A
    // missing file counts as 0. If the move fails, the full file is deleted, which keeps the cap
    // at the cost of its events.
    if (folder->SizeOf(kFileName).value_or(0) + event.size() > maxFileBytes_ &&
        !folder->Rename(kFileName, kOldFileName))
        folder->Delete(kFileName);
    if (!folder->Append(kFileName, event)) Log::Warning("analytics: could not write ", kFileName);
}

}  // namespace sluice
