// Feeds arbitrary text to the input-script reader and to the date-and-time text reader: each
// reads or refuses; a date read back writes the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/InputScript.h"
#include "platform/time/LocalDateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (!sluice::ParseInputScript(text, &why) && why.empty()) std::abort();
    if (const auto when = sluice::LocalDateTime::Parse(text)) {
        const auto again = sluice::LocalDateTime::Parse(when->ToText());
        if (!again || again->ToText() != when->ToText()) std::abort();
    }
    return 0;
}
