#pragma once
// An opener that only remembers what it was asked to launch (tests, headless sessions).
// Makes itself current while alive and restores the previous opener after.
#include <string>
#include <vector>

#include "platform/links/LinkOpener.h"

namespace sluice {

class RecordingLinkOpener : public LinkOpener {
  public:
    RecordingLinkOpener() : previous_(SetCurrent(this)) {}
    ~RecordingLinkOpener() override { SetCurrent(previous_); }
    RecordingLinkOpener(const RecordingLinkOpener&) = delete;
    RecordingLinkOpener& operator=(const RecordingLinkOpener&) = delete;

    bool Launch(const std::string& address) override {
        launched.push_back(address);
        return true;
    }

    std::vector<std::string> launched;

  private:
    LinkOpener* previous_;
};

}  // namespace sluice
