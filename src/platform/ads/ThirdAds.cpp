/*
 * Keeps the network's placements in one static table and feeds their events back into it.
 * Initialize adds placements, which start loading at once and load again after a failure or a
 * close. Show stores the caller's handler in the placement, and the closing or failure event later
 * takes it out through Finish.
 */
#include "platform/ads/ThirdAds.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/Log.h"
#include "platform/ads/SandboxAd.h"

namespace sluice {

namespace {

struct Placement {
    SandboxAd ad;
    std::function<void(ThirdAds::ShowResult)> onResult;
};

struct Network {
    bool initialized = false;
    std::string gameId;
    std::map<std::string, Placement, std::less<>> placements;
};

Network& State() {
    static Network network;
    return network;
}

void Finish(const std::string& name, ThirdAds::ShowResult result) {
    auto it = State().placements.find(name);
    if (it == State().placements.end()) return;
    // Emptied before the call, so the handler runs once and may itself call Show for this
    // placement without its new handler being lost.
    auto handler = std::exchange(it->second.onResult, nullptr);
    if (handler) handler(result);
}

void Add(const std::string& name, AdFormat format) {
    // A name already present keeps its format and slot, so initialising twice does not load twice.
    // The sandbox check here is also what lets the pointer from Prepare be used below without a
    // test.
    if (!AdSandbox::Current() || State().placements.count(name)) return;
    SandboxAd& ad = State().placements[name].ad;
    AdSandbox* sandbox =
        ad.Prepare(AdNetwork::ThirdAds, format, name, [name](AdEvent e, const std::string& detail) {
            AdSandbox* s = AdSandbox::Current();
            // Looked up by name at each event instead of keeping a reference, since Reset may have
            // emptied the table.
            auto it = State().placements.find(name);
            if (!s || it == State().placements.end()) return;
            const std::shared_ptr<AdSlot> slot = it->second.ad.slot();
            switch (e) {
                case AdEvent::FailedToLoad:
                    s->Load(slot);
                    break;  // it keeps trying
                case AdEvent::ShowFailed:
                    Finish(name, ThirdAds::ShowResult::Failed);
                    break;
                case AdEvent::Closed:
                    // Reloads before telling the caller, whose handler may call Reset and remove
                    // this placement.
                    s->Load(slot);
                    Finish(name, detail == "early" ? ThirdAds::ShowResult::Skipped
                                                   : ThirdAds::ShowResult::Finished);
                    break;
                default:
                    break;
            }
        });
    sandbox->Load(ad.slot());
}

}  // namespace

bool ThirdAds::IsSupported() {
    return true;  // the sandbox runs wherever the game does
}

void ThirdAds::Initialize(const std::string& gameId, const std::string& rewardedPlacement) {
    Network& n = State();
    n.initialized = true;
    n.gameId = gameId;
    Log::Info("ThirdAds: initialised with game id ", gameId);
    Add(kDefaultPlacement, AdFormat::Interstitial);
    if (!rewardedPlacement.empty()) Add(rewardedPlacement, AdFormat::RewardedVideo);
}

bool ThirdAds::Initialized() {
    return State().initialized;
}

bool ThirdAds::IsReady(const std::string& placement) {
    auto it = State().placements.find(placement);
    return State().initialized && it != State().placements.end() && it->second.ad.Loaded();
}

void ThirdAds::Show(const std::string& placement, std::function<void(ShowResult)> onResult) {
    AdSandbox* sandbox = AdSandbox::Current();
    auto it = State().placements.find(placement);
    if (!State().initialized || !sandbox || it == State().placements.end()) {
        Log::Warning("ThirdAds: placement ", placement, " is not available");
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    // Stored before the show, so that a ShowFailed event finds it.
    it->second.onResult = std::move(onResult);
    it->second.ad.Show();  // a failure comes back as ShowFailed
}

void ThirdAds::Reset() {
    Network& n = State();
    // Dropping a slot does not silence it, so each listener is cleared before the table goes.
    // Handlers still waiting are dropped uncalled.
    for (auto& [name, p] : n.placements) p.ad.Forget();
    n = Network{};
}

}  // namespace sluice
