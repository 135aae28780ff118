#pragma once
// A local clock that only moves when told to (tests, scripted sessions).
#include <cstdint>

#include "platform/time/LocalClock.h"

namespace sluice {

class ManualLocalClock : public LocalClock {
  public:
    explicit ManualLocalClock(LocalDateTime start = {}) : now_(start) {}
    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime t) { now_ = t; }
    void Advance(std::int64_t seconds) { now_ = now_.PlusSeconds(seconds); }

  private:
    LocalDateTime now_;
};

}  // namespace sluice
