// Feeds arbitrary text as an address to the link allow-list: whatever it lets through is a
// web or store address without control characters or spaces, and the desktop opener turns
// it into a web address.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/links/LinkOpener.h"
#include "platform/links/SystemLinkOpener.h"

namespace {

// Schemes are case-blind ("HTTPS://" is a web address too).
std::string Scheme(const std::string& address) {
    std::string scheme = address.substr(0, address.find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

void Clean(const std::string& address) {
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    if (const auto allowed = sluice::LinkOpener::CheckedAddress(address)) {
        Clean(*allowed);
        const std::string scheme = Scheme(*allowed);
        if (scheme != "https" && scheme != "http" && scheme != "market") std::abort();
        const std::string browser = sluice::SystemLinkOpener::BrowserAddressFor(*allowed);
        Clean(browser);
        if (Scheme(browser) != "https" && Scheme(browser) != "http") std::abort();
    }
    return 0;
}
