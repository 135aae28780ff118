// Feeds arbitrary text to the boolean-array reader, both as the stored text itself and
// wrapped in valid Base64 so the block parser sees arbitrary bytes. Whatever decodes must
// survive a write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/util/Base64.h"
#include "progression/PrefsCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = [] {
        sluice::Log::SetSink([](sluice::LogLevel, std::string_view) {});
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
        return true;
    }();
    (void)setUp;

    const std::string raw(reinterpret_cast<const char*>(data), size);
    const std::span<const std::uint8_t> bytes(data, size);

    if (auto decoded = sluice::Base64::Decode(raw)) {
        if (sluice::Base64::Encode(*decoded) != raw) std::abort();
    }

    for (const std::string& stored : {raw, sluice::Base64::Encode(bytes)}) {
        sluice::StoredSettings::SetString("fuzz", stored);
        const std::vector<bool> values = game::PrefsCodec::GetBoolArray("fuzz", true, 10);
        if (values.size() > size * 8) std::abort();
        game::PrefsCodec::SetBoolArray("again", values);
        if (game::PrefsCodec::GetBoolArray("again", true, 10) != values) std::abort();
    }
    return 0;
}
