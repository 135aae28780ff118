/*
 * Passes one ad's load, show and dispose on to its slot in the sandbox, with a process-wide flag
 * that decides whether a load is attempted or refused. LoadAd makes the slot and hooks up the
 * public handlers; IsValid and Show then work on that same slot until Dispose drops it.
 */
#include "platform/ads/AudienceNetwork.h"

#include "platform/Log.h"

namespace sluice {

namespace {
bool gInitialized = false;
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

// The listener made in LoadAd holds this object's address, so the slot must be silenced before the
// members go. After an earlier Dispose there is no slot and this does nothing.
AudienceAd::~AudienceAd() {
    Dispose();
}

void AudienceAd::LoadAd() {
    AdSandbox* sandbox =
        ad_.Prepare(AdNetwork::AudienceNetwork, format_, placement_, SandboxAd::Dispatch([this] {
                        return SandboxAd::Handlers{.loaded = AdDidLoad,
                                                   .failedToLoad = AdDidFailWithError,
                                                   .opening = AdWillLogImpression,
                                                   .rewarded = RewardedVideoDidComplete,
                                                   .clicked = AdDidClick,
                                                   .closed = AdDidClose};
                    }));
    if (!sandbox) return;
    if (!gInitialized)
        sandbox->RefuseLoad(ad_.slot(), "not initialised");
    else
        sandbox->Load(ad_.slot());
}

bool AudienceAd::IsValid() const {
    return ad_.Loaded();
}

bool AudienceAd::Show() {
    return ad_.Show();
}

void AudienceAd::Dispose() {
    ad_.Release();
}

}  // namespace sluice
