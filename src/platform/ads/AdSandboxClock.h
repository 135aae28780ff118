#pragma once
// The clock the sandbox ad networks run on, in seconds. The default one is the running
// engine's unscaled frame clock (real time in a window, the frame clock headless); tests set
// a manual one so loads and shown ads move only when told.
namespace sluice {

class AdSandboxClock {
  public:
    virtual ~AdSandboxClock() = default;
    virtual double Seconds() const = 0;
};

class ManualAdClock : public AdSandboxClock {
  public:
    double Seconds() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

}  // namespace sluice
