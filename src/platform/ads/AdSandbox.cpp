/*
 * Simulates the ad networks on one clock and one event queue. Load gives a slot a due time, and
 * Poll later decides whether it fills. Show moves a loaded slot to the screen, writes a journal
 * entry and stops the game clock; PressClose undoes the hold and marks the slot used. All of these
 * only queue events, and Poll alone calls listeners, so it has to run regularly for anything to be
 * reported. The queue and the load list hold slots weakly, while the ad on screen is held
 * strongly.
 */
#include "platform/ads/AdSandbox.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/ads/TestAdPage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"

namespace sluice {

namespace {

AdSandbox* gCurrent = nullptr;

// The enum's order is the index into rates_, sequenceAt_ and loadsStarted_, which have three
// elements each, so a new network needs larger arrays and a place in SetPlan's list.
int IndexOf(AdNetwork network) {
    return static_cast<int>(network);
}

// An even draw in [0, 1) from the top 53 bits, the same on every standard library.
double Unit(std::mt19937_64& rng) {
    return static_cast<double>(rng() >> 11) * 0x1.0p-53;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "Interstitial" : "Rewarded video";
}

AdSandbox::AdSandbox(AdSandboxPlan plan, const AdSandboxClock* clock)
    : clock_(clock), alive_(std::make_shared<AdSandbox*>(this)) {
    SetPlan(std::move(plan));
}

AdSandbox::~AdSandbox() {
    *alive_ = nullptr;
    // A sandbox that has already been replaced as current must not clear its successor.
    if (gCurrent == this) gCurrent = nullptr;
    TestAdPage::CloseIfOpen();
}

AdSandbox* AdSandbox::Current() {
    return gCurrent;
}

AdSandbox* AdSandbox::SetCurrent(AdSandbox* sandbox) {
    return std::exchange(gCurrent, sandbox);
}

// Restarts every draw and sequence, so the same plan repeats the same results. Loads under way
// keep their due times, but whether they fill is decided by the new plan. The load counts and the
// journal carry on.
void AdSandbox::SetPlan(AdSandboxPlan plan) {
    plan_ = std::move(plan);
    loadTimes_.seed(plan_.seed);
    for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::AudienceNetwork, AdNetwork::ThirdAds}) {
        rates_[IndexOf(n)].seed(plan_.For(n).rateSeed);
        sequenceAt_[IndexOf(n)] = 0;
    }
}

// The hook is not taken out again, so it holds only a weak pointer and does nothing once the
// sandbox is destroyed.
void AdSandbox::AttachTo(Engine& engine) {
    std::weak_ptr<AdSandbox*> weak = alive_;
    engine.AddFrameEndHook([weak] {
        if (auto alive = weak.lock(); alive && *alive) (*alive)->Poll();
    });
}

// With neither a clock nor an engine, time stands at 0 and a load due later than that does not
// end.
double AdSandbox::Now() const {
    if (clock_) return clock_->Seconds();
    const Engine* engine = Engine::TryCurrent();
    return engine ? engine->clock().realTime : 0;
}

std::shared_ptr<AdSlot> AdSandbox::CreateSlot(
    AdNetwork network, AdFormat format, std::string unit,
    std::function<void(AdEvent, const std::string&)> listener) {
    auto slot = std::make_shared<AdSlot>();
    slot->network = network;
    slot->format = format;
    slot->unit = std::move(unit);
    slot->listener = std::move(listener);
    return slot;
}

void AdSandbox::Queue(const std::shared_ptr<AdSlot>& slot, AdEvent event, std::string detail) {
    queue_.push_back({slot, event, std::move(detail)});
}

void AdSandbox::Load(const std::shared_ptr<AdSlot>& slot) {
    using S = AdSlot::State;
    // Only Empty and Used slots get past this, so a failed load can be tried again.
    if (!slot || slot->state == S::Loading || slot->state == S::Loaded ||
        slot->state == S::Showing || slot->state == S::Destroyed)
        return;
    const AdNetworkPlan& p = plan_.For(slot->network);
    slot->state = S::Loading;
    ++loadsStarted_[IndexOf(slot->network)];
    // With a range of 0.5 to 1.5 and a draw of 0.25, the load is due 0.75 seconds from now. All
    // networks share this generator, so the order of Load calls affects the times.
    slot->loadDue =
        Now() + p.loadMinSeconds + (p.loadMaxSeconds - p.loadMinSeconds) * Unit(loadTimes_);
    loading_.push_back(slot);
}

// The slot's state and the load count stay as they were; only the failure is queued.
void AdSandbox::RefuseLoad(const std::shared_ptr<AdSlot>& slot, std::string why) {
    if (!slot || slot->state == AdSlot::State::Destroyed) return;
    Queue(slot, AdEvent::FailedToLoad, std::move(why));
}

bool AdSandbox::Fills(AdNetwork network) {
    const AdNetworkPlan& p = plan_.For(network);
    const int i = IndexOf(network);
    switch (p.fill) {
        case AdNetworkPlan::Fill::Always:
            return true;
        case AdNetworkPlan::Fill::Never:
            return false;
        case AdNetworkPlan::Fill::Rate:
            // Draws lie in [0, 1), so a rate of 1 fills every load and a rate of 0 fills none.
            return Unit(rates_[i]) < p.rate;
        case AdNetworkPlan::Fill::Sequence: {
            if (p.sequence.empty()) return false;
            // The list true, false, true answers five loads with true, false, true, true, false.
            // The position moves as loads end, not as they start.
            const bool fill = p.sequence[sequenceAt_[i] % p.sequence.size()];
            ++sequenceAt_[i];
            return fill;
        }
    }
    return false;
}

bool AdSandbox::Show(const std::shared_ptr<AdSlot>& slot) {
    if (!slot || slot->state == AdSlot::State::Destroyed) return false;
    // A loaded slot refused because of another ad stays Loaded and can be shown later.
    if (slot->state != AdSlot::State::Loaded || showing_) {
        Queue(slot, AdEvent::ShowFailed, showing_ ? "another ad is on screen" : "not loaded");
        return false;
    }
    slot->state = AdSlot::State::Showing;
    ShownAd entry;
    entry.network = slot->network;
    entry.format = slot->format;
    entry.unit = slot->unit;
    entry.openedAt = Now();
    entry.gameTime = Engine::TryCurrent() ? Engine::TryCurrent()->clock().time : 0;
    journal_.push_back(entry);
    // The entry is kept as an index because journal_ may move its elements when it grows.
    showing_ = OnScreenAd{slot, journal_.size() - 1};
    if (Engine::TryCurrent()) {
        // The scale has to be saved before it is set to 0, or closing would put back 0.
        showing_->timeScale = GameClock::timeScale();
        GameClock::SetTimeScale(0);
    }
    Log::Info("test ad: ", AdNetworkName(slot->network), " ", AdFormatName(slot->format), " (",
              slot->unit, ") on screen");
    Queue(slot, AdEvent::Opening);
    if (slot->format == AdFormat::RewardedVideo) Queue(slot, AdEvent::Started);
    TestAdPage::Open();
    return true;
}

void AdSandbox::Destroy(AdSlot& slot) {
    // An ad on screen stays there until it is closed, as a real one would.
    slot.state = AdSlot::State::Destroyed;
    slot.listener = nullptr;
}

// The pointer is good only until the next shown ad is added to journal_.
const ShownAd* AdSandbox::OnScreen() const {
    return showing_ ? &journal_[showing_->entry] : nullptr;
}

double AdSandbox::SecondsOnScreen() const {
    return showing_ ? Now() - journal_[showing_->entry].openedAt : 0;
}

bool AdSandbox::CanClose() const {
    if (!showing_) return false;
    return showing_->slot->format == AdFormat::RewardedVideo ||
           SecondsOnScreen() >= kInterstitialCloseSeconds;
}

bool AdSandbox::PressClose() {
    if (!CanClose()) return false;
    ShownAd& entry = journal_[showing_->entry];
    // This copy keeps the slot alive after showing_ is reset, for the log line and the event
    // below.
    std::shared_ptr<AdSlot> slot = showing_->slot;
    entry.closedAt = Now();
    // Goes by the flag Poll sets, not by the seconds passed; an interstitial is never early.
    const bool early = slot->format == AdFormat::RewardedVideo && !entry.rewarded;
    entry.closedEarly = early;
    if (Engine::TryCurrent() && GameClock::timeScale() == 0)
        GameClock::SetTimeScale(showing_->timeScale);
    if (slot->state == AdSlot::State::Showing) slot->state = AdSlot::State::Used;
    showing_.reset();
    TestAdPage::CloseIfOpen();
    Log::Info("test ad: ", AdNetworkName(slot->network), " ", AdFormatName(slot->format),
              early ? " closed early" : " closed");
    Queue(slot, AdEvent::Closed, early ? "early" : "finished");
    return true;
}

bool AdSandbox::PressVisit() {
    if (!showing_) return false;
    journal_[showing_->entry].visited = true;
    showing_->visitPressed = true;
    Log::Info("test ad: visit pressed");
    Queue(showing_->slot, AdEvent::Clicked);
    return true;
}

void AdSandbox::ActForViewer() {
    if (!showing_) return;
    // Refers to the slot showing_ holds, so it must not be used after PressClose.
    const AdSlot& slot = *showing_->slot;
    const AdNetworkPlan& p = plan_.For(slot.network);
    const double t = SecondsOnScreen();
    if (slot.format == AdFormat::Interstitial) {
        using V = AdNetworkPlan::InterstitialViewer;
        // Runs on every poll, so visitPressed keeps the visit to a single click. The close follows
        // at 3 seconds.
        if (p.interstitial == V::Visit && !showing_->visitPressed && t >= 1) PressVisit();
        if (p.interstitial != V::Player && t >= kInterstitialCloseSeconds) PressClose();
        return;
    }
    using V = AdNetworkPlan::RewardedViewer;
    // -1 means the viewer leaves the video alone. Otherwise the first poll at or past the time
    // closes it: with CloseEarly, polls at 2.4 and 2.6 close it at 2.6.
    const double closeAt = p.rewarded == V::Watch        ? kRewardedSeconds
                           : p.rewarded == V::Skip       ? 1.0
                           : p.rewarded == V::CloseEarly ? 2.5
                                                         : -1;
    if (closeAt >= 0 && t >= closeAt) PressClose();
}

void AdSandbox::Poll() {
    const double now = Now();
    if (showing_ && showing_->slot->format == AdFormat::RewardedVideo) {
        ShownAd& entry = journal_[showing_->entry];
        // Must come before ActForViewer: the Watch viewer closes at the same 5 seconds, and the
        // video would otherwise count as closed early.
        if (!entry.rewarded && now - entry.openedAt >= kRewardedSeconds) {
            entry.rewarded = true;
            Queue(showing_->slot, AdEvent::Rewarded);
        }
    }
    ActForViewer();
    std::vector<std::shared_ptr<AdSlot>> due;
    std::erase_if(loading_, [&](const std::weak_ptr<AdSlot>& weak) {
        auto slot = weak.lock();
        if (!slot || slot->state != AdSlot::State::Loading) return true;
        if (slot->loadDue > now) return false;
        due.push_back(slot);
        return true;
    });
    // Loads end in the order they were due.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a->loadDue < b->loadDue; });
    for (const auto& slot : due) {
        if (Fills(slot->network)) {
            slot->state = AdSlot::State::Loaded;
            Queue(slot, AdEvent::Loaded);
        } else {
            slot->state = AdSlot::State::Empty;
            Queue(slot, AdEvent::FailedToLoad, "No fill");
        }
    }
    std::vector<Queued> delivering;
    // Events queued above go out in this poll. Those a handler queues land in the emptied queue_
    // and wait for the next one, so the loop's vector does not change under it.
    delivering.swap(queue_);
    for (auto& q : delivering) {
        auto slot = q.slot.lock();
        // Checked at delivery, so destroying a slot also silences its events already in this
        // batch.
        if (!slot || slot->state == AdSlot::State::Destroyed || !slot->listener) continue;
        auto listener = slot->listener;  // a handler may destroy the slot
        listener(q.event, q.detail);
    }
}

}  // namespace sluice
