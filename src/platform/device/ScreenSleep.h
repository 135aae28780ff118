#pragma once
// Whether the screen may dim and sleep while the game runs. With a window open the choice goes
// to the display at once; the desktop has no other power setting to touch.
namespace sluice {

class ScreenSleep {
  public:
    static void SetNeverSleep(bool never);
    static bool NeverSleep();
};

}  // namespace sluice
