// Feeds arbitrary text as an address to the link allow-list: whatever it lets through is a
// store or web address without control characters or spaces.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/links/LinkOpener.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    if (const auto allowed = sluice::LinkOpener::BrowserAddressFor(address)) {
        for (const char c : *allowed)
            if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) std::abort();
        // Schemes are case-blind ("HTTPS://" is a web address too).
        std::string scheme = allowed->substr(0, allowed->find(':'));
        for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme != "https" && scheme != "http") std::abort();
    }
    return 0;
}
