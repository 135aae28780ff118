#pragma once
// What the sandbox network layers (AdMob.h, AudienceNetwork.h, ThirdAds.h) share: one SDK ad
// object's slot in the current sandbox, made on first use, loaded, shown and released, and
// the hand-over of the sandbox's neutral events to the SDK's own handlers. Everything runs on
// the main thread; events come from the sandbox's poll.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdSandbox.h"

namespace sluice {

class SandboxAd {
  public:
    using Listener = std::function<void(AdEvent, const std::string& detail)>;

    // The SDK handler each event calls; an empty one is skipped (events without a handler
    // here, such as ShowFailed, are dropped).
    struct Handlers {
        std::function<void()> loaded = nullptr;
        std::function<void(const std::string& why)> failedToLoad = nullptr;
        std::function<void()> opening = nullptr;
        std::function<void()> started = nullptr;
        std::function<void()> rewarded = nullptr;
        std::function<void()> clicked = nullptr;
        std::function<void()> closed = nullptr;
    };

    SandboxAd() = default;
    SandboxAd(const SandboxAd&) = delete;
    SandboxAd& operator=(const SandboxAd&) = delete;

    // A listener that asks handlers() for the ad's handlers at each event, so later changes to
    // them count, and calls the copy it gets: a handler may destroy the ad that holds it.
    static Listener Dispatch(std::function<Handlers()> handlers);

    // The current sandbox, with this ad's slot made in it if there was none yet (an existing
    // slot is kept as it is); null, and nothing made, without a sandbox.
    AdSandbox* Prepare(AdNetwork network, AdFormat format, std::string unit, Listener listener);
    bool Loaded() const { return slot_ && slot_->state == AdSlot::State::Loaded; }
    // Shows the slot in the current sandbox; false without one, without a slot or when the
    // sandbox refuses (ShowFailed then follows as an event).
    bool Show();
    // The slot says nothing more and is dropped: destroyed in the current sandbox, or only
    // silenced when there is none.
    void Release();
    // Silences and drops the slot without telling the sandbox (a fresh run in the same process).
    void Forget();
    const std::shared_ptr<AdSlot>& slot() const { return slot_; }

  private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace sluice
