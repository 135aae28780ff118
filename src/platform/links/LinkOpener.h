#pragma once
// Opening an address in the browser or the store. Only "https://", "http://" and
// "market://details?id=X" addresses open (X: letters, digits, '.' and '_'), a store address
// with only the store's own parameters after the id ("&referrer=...", "&utm_...", "&hl=",
// "&gl="). Anything else is refused with a log line. The check happens in Open; the current
// opener launches what passed in its platform's way: a phone's hands a store address to the
// store app, the desktop's opens the store's web page instead (SystemLinkOpener).
#include <optional>
#include <string>
#include <string_view>

namespace sluice {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Hands an already checked address (http, https or market) to the system; false when
    // that failed.
    virtual bool Launch(const std::string& address) = 0;

    // The opener Open uses: the system one unless a test or tool sets another.
    static LinkOpener& Current();
    // Makes opener current (not owned; null restores the system one); returns the previous
    // one (null when it was the system one).
    static LinkOpener* SetCurrent(LinkOpener* opener);

    // The address as the opener gets it (a store address with its scheme in lower case);
    // nothing when it is refused.
    static std::optional<std::string> CheckedAddress(std::string_view address);
    // Checks, maps and launches through the current opener; false when refused or failed.
    static bool Open(std::string_view address);
};

}  // namespace sluice
