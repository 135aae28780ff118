#include "game/GameRuntime.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "ads/adapters/AllAdsHandler.h"
#include "ads/adapters/FacebookAdHandler.h"
#include "ads/config/ConfigurationOwner.h"
#include "ads/config/XMLLoadHandler.h"
#include "ads/house_ads/HouseAdsLink.h"
#include "ads/manager/AdManager.h"
#include "ads/manager/AnalyticsSetup.h"
#include "game/EngagementLink.h"
#include "game/LevelAdsLink.h"
#include "game/ProgressionLink.h"
#include "level_play/LevelPlayState.h"
#include "level_play/hints/HelpHandler.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelScreens.h"
#include "platform/Log.h"
#include "platform/ads/AdSandbox.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioOutput.h"
#include "platform/files/BoundedRead.h"
#include "platform/files/DataFolder.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebClient.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/review/InAppReview.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Toast.h"
#include "progression/SaveMerge.h"
#include "progression/StoreManager.h"
#include "progression/UpgradeHandler.h"
#include "screens/LevelScreensLink.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/SoundManager.h"
#include "screens/UIHandlerBase.h"

namespace game {

namespace {
sluice::EngineConfig ConfigFor(const RuntimeOptions& o) {
    sluice::EngineConfig c;
    c.frameSeconds = o.frameSeconds;
    c.seed = o.seed;
    return c;
}

// The plan the options name, the data folder's, or every network filling. A plan that
// cannot be read is reported and the default one used.
sluice::AdSandboxPlan AdPlanFor(const RuntimeOptions& o, const sluice::DataFolder* folder) {
    if (o.adPlan) return *o.adPlan;
    std::optional<std::string> text;
    std::string from;
    if (!o.adPlanFile.empty()) {
        from = o.adPlanFile.string();
        sluice::BoundedRead read =
            sluice::ReadBounded(o.adPlanFile, sluice::AdSandboxPlan::kMaxFileBytes, true);
        text = std::move(read.bytes);
        if (!text) sluice::Log::Error("ad sandbox: cannot read ", from, ": it ", read.why);
    } else if (folder && folder->Exists(sluice::AdSandboxPlan::kFileName)) {
        from = sluice::AdSandboxPlan::kFileName;
        text = folder->Read(sluice::AdSandboxPlan::kFileName, sluice::AdSandboxPlan::kMaxFileBytes);
        if (!text) sluice::Log::Error("ad sandbox: cannot read ", from, "; every network fills");
    } else if (const auto what =
                   folder ? folder->Obstacle(sluice::AdSandboxPlan::kFileName) : std::nullopt) {
        sluice::Log::Warning("ad sandbox: ", sluice::AdSandboxPlan::kFileName,
                             " in the data folder is ", *what,
                             ", not a file; ignored, every network fills");
    }
    if (!text) return sluice::AdSandboxPlan::FillEverything();
    std::string why;
    if (auto plan = sluice::AdSandboxPlan::Parse(*text, &why)) {
        sluice::Log::Info("ad sandbox: plan from ", from);
        return *plan;
    }
    sluice::Log::Error("ad sandbox: ", from, ": ", why, "; every network fills");
    return sluice::AdSandboxPlan::FillEverything();
}
}  // namespace

std::uint64_t PlaySeed(std::optional<std::uint64_t> given, std::uint64_t now) {
    if (given) return *given;
    // Mixed so that runs started close together still differ in every bit; never 0, which
    // reads as "no seed" to a player reporting it.
    std::uint64_t z = now + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z ? z : 1;
}

std::uint64_t PlaySeed(std::optional<std::uint64_t> given) {
    // The system clock may count only microseconds (libc++'s does): the starts of this
    // process are counted too, so that two in the same tick still differ.
    static std::atomic<std::uint64_t> starts{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return PlaySeed(given, static_cast<std::uint64_t>(
                               std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) +
                               starts.fetch_add(1) * 0xD1B54A32D192ED03ull);
}

void ResetProcessState() {
    // The named operations of every component; filled once, kept for the process.
    static const bool operationsRegistered = [] {
        sluice::ComponentRegistry registry;
        RegisterComponents(registry);
        return true;
    }();
    (void)operationsRegistered;
    game::ResetLevelPlayState();
    game::UIHandlerBase::ResetStatics();
    game::LevelSelectionHandler::ResetStatics();
    SoundManager::ResetStatics();
    StoreManager::ResetStatics();
    UpgradeHandler::ResetStatics();
    AdManager::ResetStatics();
    AllAdsHandler::ResetStatics();
    FacebookAdHandler::ResetStatics();
    AnalyticsSetup::ResetStatics();
    XMLLoadHandler::ResetStatics();
    ConfigurationOwner::ResetStatics();
    HouseAdsLink::ResetProcessState();
    sluice::Log::SetDebugEnabled(true);
    game::LevelScreens::Install(&game::LevelScreensLink::Shared());
    game::LevelAds::Install(&game::LevelAdsLink::Shared());
    game::ProgressionLink::InstallShared();
    game::EngagementLink::InstallShared();
    // A prompt never opens over a tutorial hint: it waits until the hint is done.
    EngagementPrompts::promptsHeldBack = [] {
        return HelpHandler::Instance && HelpHandler::Instance->HintOnScreenOrDue();
    };
}

GameRuntime::GameRuntime(const RuntimeOptions& options)
    : engine_(ConfigFor(options)), physics_(engine_) {
    ResetProcessState();  // a new run of the game starts from a fresh process's state
    if (!options.debugLog) sluice::Log::SetDebugEnabled(false);
    sluice::Log::Info("random seed ", options.seed, " (--seed ", options.seed,
                      " plays this run's draws again)");
    if (options.memoryStore) {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
    } else {
        const std::filesystem::path folder =
            options.dataDir.empty() ? sluice::DefaultDataFolder() : options.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        sluice::Log::Info(
            "Saved progress: ",
            (std::filesystem::absolute(folder, ec) / sluice::StoredSettings::kFileName).string());
        sluice::StoredSettings::Install(sluice::SqliteSettingsStore::Open(
            folder / sluice::StoredSettings::kFileName, MergePlayedIntoSave));
    }
    if (!options.memoryStore || !options.dataDir.empty()) {
        const std::filesystem::path folder =
            options.dataDir.empty() ? sluice::DefaultDataFolder() : options.dataDir;
        dataFolder_ = std::make_unique<sluice::DataFolder>(folder);
        sluice::DataFolder::SetCurrent(dataFolder_.get());
    }
    // Empty: the package's own assets (a phone's form).
    context_.assets = options.assets.empty() ? sluice::AssetReader()
                                             : sluice::AssetReader::Desktop(options.assets);
    previousAssets_ = sluice::AssetReader::SetCurrent(&context_.assets);
    std::vector<std::string> buildErrors;
    context_.build = BuildSettings::Load({context_.assets, BuildSettings::kFileName}, &buildErrors);
    for (const auto& e : buildErrors) sluice::Log::Error(e);
    options.overrides.ApplyTo(context_.build);
    sluice::Reachability::SetForcedOffline(options.overrides.offline);
    // A configuration host on this machine (the studio's) is reachable with no network.
    sluice::Reachability::SetLoopbackCounts(
        sluice::Reachability::IsLoopbackUrl(context_.build.configHost));
    // A redirect may lead from one of the build's hosts to another.
    sluice::WebClientConfig web = options.web;
    for (const std::string* address :
         {&context_.build.configHost, &context_.build.overrideHost, &context_.build.locationUrl})
        if (std::string host = sluice::AddressHost(*address); !host.empty())
            web.redirectHosts.push_back(host);
    web_ = std::make_unique<sluice::WebClient>(web);
    web_->AttachTo(engine_);
    ads_ = std::make_unique<sluice::AdSandbox>(AdPlanFor(options, dataFolder_.get()));
    ads_->AttachTo(engine_);
    sluice::AdSandbox::SetCurrent(ads_.get());
    analytics_ = std::make_unique<sluice::Analytics>();
    analytics_->AttachTo(engine_);
    sluice::Analytics::SetCurrent(analytics_.get());
    review_ = std::make_unique<sluice::InAppReview>();
    review_->AttachTo(engine_);
    sluice::InAppReview::SetCurrent(review_.get());
    notifications_ = std::make_unique<sluice::LocalNotifications>(dataFolder_.get());
    sluice::LocalNotifications::SetCurrent(notifications_.get());
    if (options.openedFromNotification >= 0 &&
        !notifications_->OpenFrom(options.openedFromNotification))
        sluice::Log::Error("notifications: no scheduled notification ",
                           options.openedFromNotification, "; starting as usual");
    RegisterComponents(context_.registry);
    context_.levels.LoadFolder(context_.assets, "levels", context_.registry);
    RegisterScenes(engine_, context_);
    audio_ = options.headless && !options.recordAudio.empty()
                 ? sluice::AudioOutput::Record(engine_, options.recordAudio)
                 : sluice::AudioOutput::Attach(engine_, options.headless);
    // The frame's settings writes become durable together, once the frame is over.
    engine_.AddFrameEndHook([this] {
        sluice::StoredSettings::EndFrame();
        ShowSaveState();
    });
    // Without a device the sound and music buttons show off for this run; the player's
    // stored choice stays as it was for the next start.
    if (!options.headless && !audio_->audible()) {
        SoundManager::musicMuted = true;
        SoundManager::muted = true;
    }
    game::GameManager::play.developerKeys = options.developerKeys;
}

GameRuntime::~GameRuntime() {
    engine_.scenes().UnloadAll();
    web_.reset();  // cancels what is still running
    // The network switch is the run's, not the process's.
    sluice::Reachability::SetForcedOffline(false);
    sluice::Reachability::SetLoopbackCounts(false);
    if (sluice::AdSandbox::Current() == ads_.get()) sluice::AdSandbox::SetCurrent(nullptr);
    if (sluice::Analytics::Current() == analytics_.get()) sluice::Analytics::SetCurrent(nullptr);
    if (sluice::InAppReview::Current() == review_.get()) sluice::InAppReview::SetCurrent(nullptr);
    if (sluice::LocalNotifications::Current() == notifications_.get())
        sluice::LocalNotifications::SetCurrent(nullptr);
    if (sluice::DataFolder::Current() == dataFolder_.get()) sluice::DataFolder::SetCurrent(nullptr);
    if (&sluice::AssetReader::Current() == &context_.assets)
        sluice::AssetReader::SetCurrent(previousAssets_);
    sluice::StoredSettings::Install(nullptr);  // commits and closes the player's file
}

// While the saved progress waits to open (a lock, a full disk) a notice says so, shown again
// whenever another message took its place; once it opens, a short one says it is saved.
void GameRuntime::ShowSaveState() {
    const bool waiting = sluice::StoredSettings::IsWaitingToOpen();
    const sluice::Toast* toast = saveNotice_.Get();
    const bool noticeUp = toast && toast->showing() && toast->message() == kSaveWaitNotice;
    if (waiting && !noticeUp) {
        saveNotice_ = sluice::Toast::Show(kSaveWaitNotice, kSaveWaitNoticeSeconds);
        saveNoticeShown_ = true;
    } else if (!waiting && saveNoticeShown_) {
        sluice::Toast::Show(kSavedAgainNotice);
        saveNoticeShown_ = false;
    }
}

// Kept out of the constructor so that a caller can adjust the finished runtime before the first
// scene is requested.
void GameRuntime::LoadFirstScene() {
    engine_.scenes().Load(kFirstSceneIndex);
}

}  // namespace game
