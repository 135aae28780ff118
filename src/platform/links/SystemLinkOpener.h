#pragma once
// Launches an address with the desktop's opener program (xdg-open), the address as its one
// argument, through posix_spawnp: no shell ever sees it. A desktop has no store app, so a
// store address opens the store's web page. Does not wait for the program; a background
// thread reaps it.
#include <string>

#include "platform/links/LinkOpener.h"

namespace sluice {

class SystemLinkOpener : public LinkOpener {
  public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Launch(const std::string& address) override;

    // What the program is given for a checked address: "market://details?id=X..." becomes
    // the store page "https://play.google.com/store/apps/details?id=X...", the rest stays.
    static std::string BrowserAddressFor(const std::string& address);

  private:
    std::string program_;
};

}  // namespace sluice
