#pragma once
// The system clock in the process's time zone (localtime_r).
#include "platform/time/LocalClock.h"

namespace sluice {

class SystemLocalClock : public LocalClock {
  public:
    LocalDateTime Now() const override;
};

}  // namespace sluice
