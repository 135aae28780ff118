/*
 * Decides which addresses may leave the program and hands the accepted ones to the current opener.
 * Open runs CheckedAddress and passes on only the string that it returns, so Launch gets the
 * checked form and not the caller's text. CheckedAddress tests length and characters first, then
 * picks a branch by scheme; a store address must also pass PackageName and StoreParameters. The
 * current opener is a process-wide pointer, with a SystemLinkOpener standing in when it is null.
 */
#include "platform/links/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/Log.h"
#include "platform/links/SystemLinkOpener.h"

namespace sluice {
namespace {

LinkOpener* gCurrent = nullptr;

constexpr std::string_view kMarketPrefix = "market://details?id=";
constexpr std::size_t kMaxAddressBytes = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    // The length test must come first: equal reads as many characters of s as the prefix has.
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Printable ASCII without spaces: what a browser address needs, nothing a program could
// take for more than one argument or a control sequence.
bool PlainAscii(std::string_view s) {
    // A byte of 0x80 or more fails too, whether char is signed (negative) or unsigned (above
    // 0x7f).
    return std::all_of(s.begin(), s.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

bool PackageName(std::string_view id) {
    return !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

// The store's own query parameters after the id ("&referrer=...&hl=de"): install attribution
// and language. Names from that list, values of URL-safe characters with well-formed escapes
// and no ':' or '/', so that no address rides along.
bool StoreParameters(std::string_view rest) {
    static constexpr std::string_view kNames[] = {"referrer", "hl", "gl"};
    while (!rest.empty()) {
        if (rest.front() != '&') return false;
        rest.remove_prefix(1);
        const auto end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        // The next '&' stays at the front of rest for the check at the top of the loop:
        // "&hl=de&gl=at" gives the pair "hl=de" and leaves "&gl=at".
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        const auto eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) return false;
        const std::string_view name = pair.substr(0, eq), value = pair.substr(eq + 1);
        const bool known =
            std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames) ||
            (name.size() > 4 && name.substr(0, 4) == "utm_");
        if (!known || value.empty()) return false;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(value[i]);
            if (c == '%') {
                // An escape needs two more characters inside the value: in "a%2" i is 1, and 3 >=
                // 3 refuses it.
                if (i + 2 >= value.size() ||
                    !std::isxdigit(static_cast<unsigned char>(value[i + 1])) ||
                    !std::isxdigit(static_cast<unsigned char>(value[i + 2])))
                    return false;
                i += 2;
            } else if (!std::isalnum(c) && c != '-' && c != '.' && c != '_' && c != '~' &&
                       c != '+' && c != '=') {
                return false;
            }
        }
    }
    return true;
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
    static SystemLinkOpener system;
    return gCurrent ? *gCurrent : system;
}

LinkOpener* LinkOpener::SetCurrent(LinkOpener* opener) {
    return std::exchange(gCurrent, opener);
}

std::optional<std::string> LinkOpener::CheckedAddress(std::string_view address) {
    if (address.size() > kMaxAddressBytes || !PlainAscii(address)) return std::nullopt;
    if (StartsWithNoCase(address, "https://"))
        return HasHost(address.substr(8)) ? std::optional<std::string>(address) : std::nullopt;
    if (StartsWithNoCase(address, "http://"))
        return HasHost(address.substr(7)) ? std::optional<std::string>(address) : std::nullopt;
    // The prefix is accepted in any letter case but rebuilt in lower case below, because
    // SystemLinkOpener::BrowserAddressFor compares it exactly.
    if (StartsWithNoCase(address, kMarketPrefix)) {
        const std::string_view query = address.substr(kMarketPrefix.size());
        // For "a.b&hl=de" the id is "a.b" and "&hl=de" goes to StoreParameters; without an '&' the
        // id is the whole query and the empty rest passes.
        const std::string_view id = query.substr(0, query.find('&'));
        if (PackageName(id) && StoreParameters(query.substr(id.size())))
            return std::string(kMarketPrefix) + std::string(query);
    }
    return std::nullopt;
}

bool LinkOpener::Open(std::string_view address) {
    const std::optional<std::string> target = CheckedAddress(address);
    // The refused text may hold control characters or be very long, so the log gets the Printable
    // form, cut at 120 bytes.
    if (!target) {
        Log::Warning("link refused: \"", Printable(address),
                     "\" is not an http, https or store address");
        return false;
    }
    Log::Info("opening ", *target);
    return Current().Launch(*target);
}

}  // namespace sluice
