#include "platform/ads/AudienceNetwork.h"

#include "platform/Log.h"

namespace sluice {

namespace {
bool gInitialized = false;

template <typename F, typename... Args>
void Call(F f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);  // a copy: the handler may destroy its ad
}
}  // namespace

void AudienceNetwork::Initialize() {
    gInitialized = true;
    Log::Info("Audience Network: initialised");
}

bool AudienceNetwork::Initialized() {
    return gInitialized;
}

void AudienceNetwork::ResetForTests() {
    gInitialized = false;
}

AudienceAd::AudienceAd(AdFormat format, std::string placementId)
    : format_(format), placement_(std::move(placementId)) {}

AudienceAd::~AudienceAd() {
    Dispose();
}

void AudienceAd::LoadAd() {
    AdSandbox* sandbox = AdSandbox::Current();
    if (!sandbox) return;
    if (!slot_)
        slot_ = sandbox->CreateSlot(AdNetwork::AudienceNetwork, format_, placement_,
                                    [this](AdEvent e, const std::string& detail) {
                                        switch (e) {
                                            case AdEvent::Loaded:
                                                Call(AdDidLoad);
                                                break;
                                            case AdEvent::FailedToLoad:
                                                Call(AdDidFailWithError, detail);
                                                break;
                                            case AdEvent::Opening:
                                                Call(AdWillLogImpression);
                                                break;
                                            case AdEvent::Rewarded:
                                                Call(RewardedVideoDidComplete);
                                                break;
                                            case AdEvent::Clicked:
                                                Call(AdDidClick);
                                                break;
                                            case AdEvent::Closed:
                                                Call(AdDidClose);
                                                break;
                                            default:
                                                break;
                                        }
                                    });
    if (!gInitialized)
        sandbox->RefuseLoad(slot_, "not initialised");
    else
        sandbox->Load(slot_);
}

bool AudienceAd::IsValid() const {
    return slot_ && slot_->state == AdSlot::State::Loaded;
}

bool AudienceAd::Show() {
    AdSandbox* sandbox = AdSandbox::Current();
    return sandbox && slot_ && sandbox->Show(slot_);
}

void AudienceAd::Dispose() {
    if (!slot_) return;
    if (AdSandbox* sandbox = AdSandbox::Current())
        sandbox->Destroy(*slot_);
    else
        slot_->listener = nullptr;
    slot_.reset();
}

}  // namespace sluice
