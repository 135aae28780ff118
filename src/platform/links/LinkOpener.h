#pragma once
// Opening an address in the browser or the store. Only "https://", "http://" and
// "market://details?id=X" addresses open; a market address opens the store's web page
// https://play.google.com/store/apps/details?id=X (X: letters, digits, '.' and '_'), with
// the store's own parameters after it kept ("&referrer=...", "&utm_...", "&hl=", "&gl=").
// Anything else is refused with a log line. The check and mapping happen in Open; the
// current opener only launches what passed.
#include <optional>
#include <string>
#include <string_view>

namespace sluice {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Hands an already checked http(s) address to the system; false when that failed.
    virtual bool Launch(const std::string& address) = 0;

    // The opener Open uses: the system one unless a test or tool sets another.
    static LinkOpener& Current();
    // Makes opener current (not owned; null restores the system one); returns the previous
    // one (null when it was the system one).
    static LinkOpener* SetCurrent(LinkOpener* opener);

    // The address that would be launched for this one; nothing when it is refused.
    static std::optional<std::string> BrowserAddressFor(std::string_view address);
    // Checks, maps and launches through the current opener; false when refused or failed.
    static bool Open(std::string_view address);
};

}  // namespace sluice
