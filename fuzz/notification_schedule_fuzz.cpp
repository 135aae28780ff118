// Feeds arbitrary bytes as the stored reminder schedule ("notifications.json") to the
// notification service as a start reads it; what it keeps must be a valid schedule.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/notifications/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sluice::DataFolder* folder = [] {
        sluice::Log::SetSink([](sluice::LogLevel, std::string_view) {});
        return new sluice::DataFolder(std::filesystem::temp_directory_path() /
                                      ("sluice-fuzz-notifications-" + std::to_string(::getpid())));
    }();
    folder->WriteAllBytes(sluice::LocalNotifications::kFileName,
                          std::string_view(reinterpret_cast<const char*>(data), size));
    const sluice::LocalNotifications service(folder);
    for (const auto& n : service.scheduled())
        if (n.request.id < 0 || n.request.delaySeconds < 0) std::abort();
    return 0;
}
