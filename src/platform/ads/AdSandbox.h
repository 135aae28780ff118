#pragma once
// The sandbox ad networks: the only ad networks this machine can have. They behave like the
// real SDKs as the game sees them: a load takes time on the sandbox clock and may fail as the
// plan says, a shown ad covers the screen (the test ad page, drawn by the game's UI) until it
// is closed, and every result arrives later as an event, delivered on the main thread from
// Poll() (once a frame: AttachTo registers it as a frame-end hook), never from inside the
// call that caused it.
//
// A test interstitial can be closed after kInterstitialCloseSeconds; a test rewarded video
// runs kRewardedSeconds and earns its reward only when it reaches the end; closing it early
// earns nothing. The visit control reports a click that leaves the application. Every shown
// ad is written down in journal(), with what it paid. While a test ad is on screen the game
// clock holds (time scale 0), as a game covered by a full-screen ad stops; closing it puts
// back the time scale it had, unless something else changed it meanwhile.
//
// The network layers (AdMob.h, AudienceNetwork.h, ThirdAds.h) turn these neutral events into
// each SDK's own; game code uses those layers, not this class.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdSandboxClock.h"
#include "platform/ads/AdSandboxPlan.h"

namespace sluice {

class Engine;

enum class AdFormat { Interstitial, RewardedVideo };
// "Interstitial", "Rewarded video".
const char* AdFormatName(AdFormat format);

enum class AdEvent {
    Loaded,
    FailedToLoad,  // detail: why ("No fill")
    Opening,       // the ad covers the screen
    Started,       // a rewarded video starts playing
    Rewarded,      // a rewarded video reached its end
    Clicked,       // the visit control: the player leaves the application
    Closed,        // detail: "finished" or "early" (a rewarded video closed before its end)
    ShowFailed,    // Show with nothing loaded or another ad on screen
};

// One ad object of an SDK: created for an ad unit, loaded, shown once, then used up.
struct AdSlot {
    enum class State { Empty, Loading, Loaded, Showing, Used, Destroyed };
    AdNetwork network = AdNetwork::AdMob;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    State state = State::Empty;
    double loadDue = 0;  // sandbox clock
    std::function<void(AdEvent, const std::string& detail)> listener;
};

// A shown test ad and what became of it.
struct ShownAd {
    AdNetwork network = AdNetwork::AdMob;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    double openedAt = 0;  // sandbox clock
    double gameTime = 0;  // the engine's game clock when it opened
    double closedAt = -1;
    bool rewarded = false;     // a rewarded video reached its end
    bool closedEarly = false;  // a rewarded video closed before its end
    bool visited = false;
};

class AdSandbox {
  public:
    static constexpr double kInterstitialCloseSeconds = 3;
    static constexpr double kRewardedSeconds = 5;

    // clock: not owned; null runs on the engine's unscaled clock.
    explicit AdSandbox(AdSandboxPlan plan = AdSandboxPlan::FillEverything(),
                       const AdSandboxClock* clock = nullptr);
    ~AdSandbox();
    AdSandbox(const AdSandbox&) = delete;
    AdSandbox& operator=(const AdSandbox&) = delete;

    // The sandbox the network layers use; null when there is none (no ads at all).
    static AdSandbox* Current();
    // Makes sandbox current (not owned; null clears); returns the previous one.
    static AdSandbox* SetCurrent(AdSandbox* sandbox);

    // Polls at the end of every frame of engine while this sandbox lives.
    void AttachTo(Engine& engine);
    // Finishes due loads, moves the shown ad on (reward, the plan's viewer), then delivers
    // the events queued before this call.
    void Poll();

    const AdSandboxPlan& plan() const { return plan_; }
    void SetPlan(AdSandboxPlan plan);
    double Now() const;

    std::shared_ptr<AdSlot> CreateSlot(AdNetwork network, AdFormat format, std::string unit,
                                       std::function<void(AdEvent, const std::string&)> listener);
    // Starts a load; nothing while the slot is loading, loaded or showing.
    void Load(const std::shared_ptr<AdSlot>& slot);
    // Ends a load at once with a failure (an SDK that cannot load yet); reported from Poll.
    void RefuseLoad(const std::shared_ptr<AdSlot>& slot, std::string why);
    // Shows a loaded slot; false (and ShowFailed queued) when it is not loaded or another ad
    // is on screen.
    bool Show(const std::shared_ptr<AdSlot>& slot);
    // The slot says nothing more; one on screen stays there until closed, unreported.
    void Destroy(AdSlot& slot);

    // The ad on screen.
    bool Showing() const { return showing_.has_value(); }
    const ShownAd* OnScreen() const;
    double SecondsOnScreen() const;
    bool CanClose() const;
    // The test ad's controls (its buttons call these; tests may too). False when there is no
    // ad on screen or, for close, it cannot be closed yet.
    bool PressClose();
    bool PressVisit();

    const std::vector<ShownAd>& journal() const { return journal_; }
    // Loads started on a network so far.
    int LoadsStarted(AdNetwork network) const { return loadsStarted_[static_cast<int>(network)]; }

  private:
    struct OnScreenAd {
        std::shared_ptr<AdSlot> slot;
        std::size_t entry = 0;  // in journal_
        bool visitPressed = false;
        float timeScale = 1;  // the game's, put back on close
    };
    struct Queued {
        std::weak_ptr<AdSlot> slot;
        AdEvent event;
        std::string detail;
    };
    void Queue(const std::shared_ptr<AdSlot>& slot, AdEvent event, std::string detail = {});
    bool Fills(AdNetwork network);
    void ActForViewer();

    AdSandboxPlan plan_;
    const AdSandboxClock* clock_;
    std::mt19937_64 loadTimes_;
    std::mt19937_64 rates_[3];
    std::size_t sequenceAt_[3] = {0, 0, 0};
    int loadsStarted_[3] = {0, 0, 0};
    std::vector<std::weak_ptr<AdSlot>> loading_;
    std::vector<Queued> queue_;
    std::optional<OnScreenAd> showing_;
    std::vector<ShownAd> journal_;
    std::shared_ptr<AdSandbox*> alive_;
};

}  // namespace sluice
