#pragma once
// Launches an address with the desktop's opener program (xdg-open), the address as its one
// argument, through posix_spawnp: no shell ever sees it. Does not wait for the program; a
// background thread reaps it.
#include <string>

#include "platform/links/LinkOpener.h"

namespace sluice {

class SystemLinkOpener : public LinkOpener {
  public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Launch(const std::string& address) override;

  private:
    std::string program_;
};

}  // namespace sluice
