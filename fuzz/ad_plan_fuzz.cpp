// Feeds arbitrary text to the ad sandbox's plan reader: it reads a plan or says why not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/ads/AdSandboxPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        sluice::Log::SetSink([](sluice::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string why;
    const auto plan = sluice::AdSandboxPlan::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (!plan && why.empty()) std::abort();  // a refusal always says why
    return 0;
}
