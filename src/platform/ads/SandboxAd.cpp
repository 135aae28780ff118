/*
 * Keeps the link between one ad object and its sandbox slot, and turns the slot's events into
 * calls of that ad's handlers. Prepare comes first, since Show and Release do nothing without a
 * slot. Release or Forget ends the link, after which Prepare can make a fresh slot.
 */
#include "platform/ads/SandboxAd.h"

#include <utility>

namespace sluice {

namespace {
template <typename F, typename... Args>
void Call(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}
}  // namespace

SandboxAd::Listener SandboxAd::Dispatch(std::function<Handlers()> handlers) {
    return [handlers = std::move(handlers)](AdEvent e, const std::string& detail) {
        const Handlers h = handlers();  // copies: the handler may destroy its ad
        switch (e) {
            case AdEvent::Loaded:
                Call(h.loaded);
                break;
            case AdEvent::FailedToLoad:
                Call(h.failedToLoad, detail);
                break;
            case AdEvent::Opening:
                Call(h.opening);
                break;
            case AdEvent::Started:
                Call(h.started);
                break;
            case AdEvent::Rewarded:
                Call(h.rewarded);
                break;
            case AdEvent::Clicked:
                Call(h.clicked);
                break;
            case AdEvent::Closed:
                Call(h.closed);
                break;
            case AdEvent::ShowFailed:
                break;
        }
    };
}

AdSandbox* SandboxAd::Prepare(AdNetwork network, AdFormat format, std::string unit,
                              Listener listener) {
    AdSandbox* sandbox = AdSandbox::Current();
    // The unit and listener are used up only when a slot is made: a second Prepare with another
    // unit still returns the sandbox, but the slot keeps its first unit and listener.
    if (sandbox && !slot_)
        slot_ = sandbox->CreateSlot(network, format, std::move(unit), std::move(listener));
    return sandbox;
}

bool SandboxAd::Show() {
    AdSandbox* sandbox = AdSandbox::Current();
    return sandbox && slot_ && sandbox->Show(slot_);
}

void SandboxAd::Release() {
    // Lets Release be called twice, as when an ad is disposed by hand and then destroyed.
    if (!slot_) return;
    if (AdSandbox* sandbox = AdSandbox::Current())
        sandbox->Destroy(*slot_);
    else
        slot_->listener = nullptr;
    slot_.reset();
}

void SandboxAd::Forget() {
    if (slot_) slot_->listener = nullptr;
    slot_.reset();
}

}  // namespace sluice
