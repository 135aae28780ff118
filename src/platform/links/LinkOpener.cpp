/*
 * Turns an address asked for by game code into one a browser can take, or refuses it. Open passes
 * the address through BrowserAddressFor, which checks length, characters, scheme and host, and
 * hands the resulting string to the current opener. The opener is either one installed with
 * SetCurrent or a built-in system opener, so a replacement sees addresses that have already been
 * checked and mapped.
 */
#include "platform/links/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/Log.h"
#include "platform/links/SystemLinkOpener.h"

namespace sluice {
namespace {

// Null stands for the built-in system opener; a non-null pointer is borrowed and must be cleared
// before its object dies.
LinkOpener* gCurrent = nullptr;

constexpr std::string_view kMarketPrefix = "market://details?id=";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";
constexpr std::size_t kMaxAddressBytes = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    // The size test must come first, because std::equal reads prefix.size() characters from s
    // without checking its end.
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Printable ASCII without spaces: what a browser address needs, nothing a program could
// take for more than one argument or a control sequence.
bool PlainAscii(std::string_view s) {
    // Bytes from 0x80 up fail on either kind of platform: as negative values where char is signed,
    // as too large where it is not.
    return std::all_of(s.begin(), s.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

bool PackageName(std::string_view id) {
    // Characters such as '&' and '#' fail here, so the id cannot add a second parameter or a
    // fragment to the store address it is appended to.
    return !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

// What follows the scheme must start with a host.
bool HasHost(std::string_view rest) {
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 120))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

}  // namespace

LinkOpener& LinkOpener::Current() {
    // Created on the first call, even when another opener is current.
    static SystemLinkOpener system;
    return gCurrent ? *gCurrent : system;
}

LinkOpener* LinkOpener::SetCurrent(LinkOpener* opener) {
    return std::exchange(gCurrent, opener);
}

std::optional<std::string> LinkOpener::BrowserAddressFor(std::string_view address) {
    if (address.size() > kMaxAddressBytes || !PlainAscii(address)) return std::nullopt;
    if (StartsWithNoCase(address, "https://"))
        return HasHost(address.substr(8)) ? std::optional<std::string>(address) : std::nullopt;
    if (StartsWithNoCase(address, "http://"))
        return HasHost(address.substr(7)) ? std::optional<std::string>(address) : std::nullopt;
    // The id is cut off behind the prefix and put behind kStorePage: X in the market form becomes
    // X in the web form, while "X&a=b" is refused because of '&' and '='.
    if (StartsWithNoCase(address, kMarketPrefix)) {
        const std::string_view id = address.substr(kMarketPrefix.size());
        if (PackageName(id)) return std::string(kStorePage) + std::string(id);
    }
    return std::nullopt;
}

bool LinkOpener::Open(std::string_view address) {
    const std::optional<std::string> target = BrowserAddressFor(address);
    if (!target) {
        Log::Warning("link refused: \"", Printable(address),
                     "\" is not an http, https or store address");
        return false;
    }
    Log::Info("opening ", *target);
    return Current().Launch(*target);
}

}  // namespace sluice
