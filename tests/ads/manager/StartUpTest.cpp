// Start-up against a studio host on 127.0.0.1: the configuration's three requests, the merge
// and its location rule, the welcome page, and the menu's timing, for every fault the host can
// answer with. Frames keep running while the requests wait: a held request is still in flight
// when frames end. (How long those frames take is measured in bench/startup_bench.cpp.)
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "../../platform/settings/SettingsTestSupport.h"
#include "../config/ConfigDocuments.h"
#include "ads/adapters/AllAdsHandler.h"
#include "ads/config/XMLLoadHandler.h"
#include "ads/house_ads/MenuAdPageHandler.h"
#include "ads/manager/AdManager.h"
#include "engagement/WelcomePageHandler.h"
#include "game/GameRuntime.h"
#include "platform/net/WebClient.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Widgets.h"
#include "studio/StudioHost.h"

using namespace game;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs the real game start-up against a local studio host and checks when the menu opens and which
// settings result. A test calls Serve to write the documents and start the host, then Start to
// build the runtime and load the first scene, then RunUntil or RunFor to tick frames. The network
// runs in real time and the game on its own clock, so the loop paces frames to keep the two in
// proportion. A scene listener records the game time of menu loads, and the settings are read from
// the game's static and singleton objects.
constexpr double kFrame = 1.0 / 60.0;
// At this pace a frame takes about 4.2 ms of real time. The 4 s menu fallback passes in about one
// real second, and a request held for its 800 ms timeout spans about 3.2 s of game time.
constexpr double kSpeedUp = 4;

// The values differ from the common document's, so a test can tell which document a setting came
// from: rotation {3, 2} against {2, 4, 3}, and ThirdAds 7555555 against 7000001.
std::string Override(int ipOn, const std::string& rotation = "3_2") {
    return "<GameData>\n  <IP On=\"" + std::to_string(ipOn) + "\"/>\n  <AdType RotationType=\"" +
           rotation + "\" RotationRewardType=\"2\"/>\n  <ThirdAds ID=\"7555555\"/>\n</GameData>\n";
}

class StartUp : public ::testing::Test {
  protected:
    StartUp() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '-';
        sandbox_ = fs::temp_directory_path() /
                   ("sluice-startup-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(sandbox_);
        fs::create_directories(sandbox_ / "host" / "apps");
        build_ = game::BuildSettings::Load(
            {sluice::AssetReader(SLUICE_ASSET_DIR), "build_settings.json"}, nullptr);
    }
    ~StartUp() override {
        runtime_.reset();
        host_.reset();
        fs::remove_all(sandbox_);
    }

    void Write(const fs::path& relative, const std::string& text) {
        std::ofstream(sandbox_ / "host" / relative) << text;
    }
    void Serve(const std::string& common, const std::string& appOverride = {},
               const std::string& country = "Germany") {
        Write("allcomman.xml", common);
        // With no override text the file is not written, and the host has none to serve for this
        // application.
        if (!appOverride.empty())
            Write(fs::path("apps") / (build_.applicationId + ".xml"), appOverride);
        studio::HostOptions o;
        o.folder = sandbox_ / "host";
        o.country = country;
        host_ = std::make_unique<studio::StudioHost>(o);
        ASSERT_TRUE(host_->Start());
    }

    void Start(bool termsAccepted = true, bool offline = false) {
        // Taken before the runtime exists, so any file that appears later was written during the
        // run.
        before_ = Listing();
        game::RuntimeOptions o;
        o.assets = SLUICE_ASSET_DIR;
        o.dataDir = sandbox_ / "data";
        o.overrides = {host_->BaseUrl(), host_->OverrideUrl(), host_->LocationUrl(), offline};
        // Short limits keep the tests with held requests brief: each such request ends after at
        // most 800 ms.
        o.web.connectTimeout = std::chrono::milliseconds(500);
        o.web.overallTimeout = std::chrono::milliseconds(800);
        runtime_ = std::make_unique<game::GameRuntime>(o);
        // Set between building the runtime and loading the first scene, so the welcome page does
        // not hold the menu. With termsAccepted false the flag is left as stored.
        if (termsAccepted) sluice::StoredSettings::SetString("IsGotWelcomeGift", "true");
        // Registered before the first scene loads so that no load is missed. Build index 1 is the
        // menu; every load is appended, which lets a test detect a second one.
        engine().scenes().AddLoadedListener([this](sluice::Scene& scene, bool) {
            if (scene.buildIndex() == 1) menuLoads_.push_back(engine().clock().time);
        });
        runtime_->LoadFirstScene();
    }

    sluice::Engine& engine() { return runtime_->engine(); }

    // Runs frames until done holds, for at most maxSeconds of game time and 20 s of real
    // time. Frames are paced at four times the speed of a 60 Hz display, so that the network
    // (real time) and the game clock keep a realistic ratio. Counts the frames that end with
    // a web request still running: a loop that waited on the network would end none.
    template <typename F>
    bool RunUntil(F done, double maxSeconds = 60) {
        // The real-time limit ends a run whose game clock advances too slowly to reach its own
        // limit.
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        const double end = engine().clock().time + maxSeconds;
        const auto pace = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(kFrame / kSpeedUp));
        // The condition is tested before each tick, so if it already holds no frame is run.
        while (!done()) {
            if (engine().clock().time > end || Clock::now() > deadline) return false;
            const auto t0 = Clock::now();
            engine().Tick(kFrame);
            const sluice::WebClient* web = sluice::WebClient::Current();
            if (web && web->ActiveCount() > 0) ++framesEndedMidRequest_;
            // Measured from the start of the frame, so the frame's own work counts towards the
            // pace. A frame that took longer is followed by the next without a pause.
            std::this_thread::sleep_until(t0 + pace);
        }
        return true;
    }
    void RunFor(double seconds) {
        const double end = engine().clock().time + seconds;
        // The tolerance absorbs rounding in the sum of 1/60 s steps, which could otherwise cost
        // one extra frame. The limit is a second longer than the target, so the condition ends the
        // loop first.
        RunUntil([&] { return engine().clock().time + 1e-9 >= end; }, seconds + 1);
    }
    bool LoaderDone() const {
        // The loader's instance may not exist in the first frames; that counts as not done.
        return XMLLoadHandler::Instance && XMLLoadHandler::Instance->loadFinished;
    }
    bool MenuLoaded() const { return !menuLoads_.empty(); }

    // Every file under the sandbox.
    std::set<fs::path> Listing() const {
        std::set<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(sandbox_))
            if (!e.is_directory()) out.insert(fs::relative(e.path(), sandbox_));
        return out;
    }
    // Paths are relative to the sandbox, so the first component of a path such as data/x is
    // "data". Files that existed before Start, such as the host's documents, are left out.
    std::vector<fs::path> WrittenOutsideTheDataFolder() const {
        std::vector<fs::path> out;
        for (const auto& p : Listing())
            if (!before_.count(p) && *p.begin() != "data") out.push_back(p);
        return out;
    }

    // Holds host/ with the served documents and data/ with the game's own files.
    fs::path sandbox_;
    game::BuildSettings build_;
    std::unique_ptr<studio::StudioHost> host_;
    std::unique_ptr<game::GameRuntime> runtime_;
    std::set<fs::path> before_;
    std::vector<double> menuLoads_;
    int framesEndedMidRequest_ = 0;
};

// The 4 s fallback counts from the manager's first frame, the second frame of the run.
constexpr double kFallbackMenuAt = 2 * kFrame + AdManager::kMenuFallbackSeconds;

// When documentApplies and loadFails are both false, no usable body arrived: the load still ends
// normally and the defaults stay. No case sets both.
struct FaultCase {
    studio::Fault fault;
    bool documentApplies;  // the common document is read (only the override is missing)
    bool loadFails;        // a body came that cannot be read: nothing is applied, no restart
    bool held = false;     // the host keeps every request open until its timeout
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << studio::FaultName(c.fault);
}

// GoogleTest accepts only letters, digits and underscores in these names, so other characters
// become underscores: a name "404 x" would give "http_404_x". The fault's name must not be empty,
// because its first character is read.
std::string Name(studio::Fault f) {
    std::string n;
    for (char c : studio::FaultName(f)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    // A status code alone would read as a case number.
    return std::isdigit(static_cast<unsigned char>(n.front())) ? "http_" + n : n;
}

class HostFault : public StartUp, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(HostFault, TheMenuOpensOnTimeWithTheSettingsItLeaves) {
    const FaultCase c = GetParam();
    Serve(configdocs::Document(), Override(0));
    host_->SetFault(c.fault);
    Start();
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded() && LoaderDone(); }))
        << host_->requests() << " requests, menu loaded: " << MenuLoaded();
    RunFor(0.5);

    ASSERT_EQ(menuLoads_.size(), 1u);
    EXPECT_NEAR(menuLoads_[0], kFallbackMenuAt, 1.5 * kFrame) << "the menu ad is on: 4 s";
    // Three requests held to their timeouts last far longer than a frame: frames went on.
    if (c.held) {
        EXPECT_GE(framesEndedMidRequest_, 3);
    }
    EXPECT_EQ(XMLLoadHandler::Instance->IsXmlDataLoaded, c.documentApplies);
    EXPECT_EQ(XMLLoadHandler::Instance->outcome.failed, c.loadFails);
    const AdSettings defaults;
    if (c.documentApplies) {
        EXPECT_EQ(AdManager::settings.RotationAdsList, (std::vector<int>{2, 4, 3}));
        EXPECT_EQ(AdManager::settings.RatingPopInLevels, (std::vector<int>{3, 7}));
    } else {
        EXPECT_EQ(AdManager::settings.RotationAdsList, defaults.RotationAdsList);
        EXPECT_EQ(AdManager::settings.AdInPages, defaults.AdInPages);
        EXPECT_TRUE(AdManager::settings.RatingPopInLevels.empty());
        EXPECT_EQ(AllAdsHandler::settings.ThirdAdsGameID, build_.thirdAdsGameId);
    }
    EXPECT_EQ(AllAdsHandler::initAdTypesCount, c.loadFails ? 0 : 1)
        << "the rotations restart with the networks, unless a document could not be read";
    EXPECT_EQ(AdManager::Instance->rotation.AdIndexAtRAdsList, 0);
    EXPECT_EQ(WrittenOutsideTheDataFolder(), std::vector<fs::path>{});
}

// NotXml alone counts as a failed load. A truncated or oversized body is treated like no answer,
// and a missing override still leaves the common document in force.
INSTANTIATE_TEST_SUITE_P(Faults, HostFault,
                         ::testing::Values(FaultCase{studio::Fault::NoAnswer, false, false, true},
                                           FaultCase{studio::Fault::Trickle, false, false, true},
                                           FaultCase{studio::Fault::ServerError, false, false},
                                           FaultCase{studio::Fault::NotFound, false, false},
                                           FaultCase{studio::Fault::Truncated, false, false},
                                           FaultCase{studio::Fault::NotXml, false, true},
                                           FaultCase{studio::Fault::Oversize, false, false},
                                           FaultCase{studio::Fault::RedirectLoop, false, false},
                                           FaultCase{studio::Fault::OverrideMissing, true, false}),
                         [](const auto& p) { return Name(p.param.fault); });

struct LocationCase {
    const char* name;
    const char* country;
    // The On value of the IP element, which these tests place in the override document and not in
    // the common one.
    int ipOn;
    bool commonHasThirdAds;
    std::vector<int> rotation;
    const char* thirdAdsId;  // empty: the build's
};

void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class LocationRule : public StartUp, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(LocationRule, DecidesWhetherTheOverrideIsMerged) {
    const LocationCase& c = GetParam();
    // The common document is served with or without its ThirdAds element, to show which source
    // supplies the ID when the override is merged.
    Serve(c.commonHasThirdAds ? configdocs::Document() : configdocs::Document({{"ThirdAds", ""}}),
          Override(c.ipOn), c.country);
    Start();
    ASSERT_TRUE(RunUntil([&] { return LoaderDone(); }));
    EXPECT_TRUE(XMLLoadHandler::Instance->IsXmlDataLoaded);
    EXPECT_EQ(AdManager::settings.RotationAdsList, c.rotation);
    EXPECT_EQ(AllAdsHandler::settings.ThirdAdsGameID,
              std::string(c.thirdAdsId).empty() ? build_.thirdAdsGameId : c.thirdAdsId);
}

// Among these cases only India with the rule on blocks the merge. A merge replaces the rotation,
// {2, 4, 3} becoming {3, 2}, but takes the override's ThirdAds ID only where the common document
// has none: the last case keeps 7000001.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocationRule,
    ::testing::Values(
        LocationCase{"IndiaWithTheRuleOnKeepsTheCommonValues", "India", 1, false, {2, 4, 3}, ""},
        LocationCase{"IndiaWithTheRuleOffTakesTheOverride", "India", 0, false, {3, 2}, "7555555"},
        LocationCase{"ElsewhereTakesTheOverride", "Germany", 1, false, {3, 2}, "7555555"},
        LocationCase{
            "TheCommonThirdAdsStaysWhenTheOverrideApplies", "Germany", 0, true, {3, 2}, "7000001"}),
    [](const auto& p) { return std::string(p.param.name); });

// A player's run with no configuration host to reach: one line of the log says so and that
// the game plays on its built-in defaults; no line for each failed request, nor for the games
// list from the same host.
TEST_F(StartUp, AnUnreachableHostIsOneLineOfTheLog) {
    sluice::testing::LogCapture log;
    game::RuntimeOptions o;
    o.assets = SLUICE_ASSET_DIR;
    o.dataDir = sandbox_ / "data";
    const std::string closed = "http://127.0.0.1:1/";  // nothing listens there
    o.overrides = {closed, closed + "apps/", closed + "location", false};
    o.debugLog = false;  // as in a player's window run
    runtime_ = std::make_unique<game::GameRuntime>(o);
    sluice::StoredSettings::SetString("IsGotWelcomeGift", "true");
    runtime_->LoadFirstScene();
    ASSERT_TRUE(RunUntil([&] { return LoaderDone(); }));
    RunFor(5);  // the menu opens and the games list has failed too
    std::vector<std::string> lines;
    std::string all;
    for (const auto& line : log.lines) {
        all += line.text + "\n";
        for (const char* about : {"127.0.0.1:1", "configuration", "games list", "web:"})
            if (line.text.find(about) != std::string::npos) {
                lines.push_back(line.text);
                break;
            }
    }
    ASSERT_EQ(lines.size(), 1u) << all;
    EXPECT_NE(lines[0].find("the host is unreachable"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("built-in defaults"), std::string::npos) << lines[0];
}

TEST_F(StartUp, TheMenuOpensAsSoonAsTheDocumentSwitchesTheMenuAdOff) {
    Serve(configdocs::Document(
        {{"AdIn", R"(<AdIn pages="1_2_3_4_5_6" MenuAdInPages="0_1" startFrom="1"/>)"}}));
    Start();
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded(); }));
    EXPECT_TRUE(XMLLoadHandler::Instance->IsXmlDataLoaded);
    // Under about 3.03 s, a full second ahead of the fallback, so the document must have opened
    // the menu.
    EXPECT_LT(menuLoads_[0], kFallbackMenuAt - 1) << "before the fallback";
    // Five more seconds carry the run past the moment the fallback ends, where a second load would
    // appear.
    RunFor(AdManager::kMenuFallbackSeconds + 1);
    EXPECT_EQ(menuLoads_.size(), 1u) << "the fallback's end does nothing";
    EXPECT_EQ(engine().scenes().activeSceneName(), "Menu");
}

// The category document and its first picture come at once, the configuration only after the
// location query's timeout: the picture does not open the menu on the default switches; the
// configuration's answer (menu ad off) does, and no menu ad shows.
TEST_F(StartUp, AMenuAdPictureThatComesFirstWaitsForTheConfigurationsSwitch) {
    const fs::path sample = fs::path(SLUICE_ASSET_DIR) / "studio_sample";
    fs::copy_file(sample / "Casual.xml", sandbox_ / "host" / "Casual.xml");
    fs::copy(sample / "pictures", sandbox_ / "host" / "pictures");
    Serve(configdocs::Document(
        {{"AdIn", R"(<AdIn pages="1_2_3_4_5_6" MenuAdInPages="0_0_0_0_0" startFrom="1"/>)"}}));
    host_->SetFault(studio::Fault::NoAnswer, "location");
    Start();
    bool answeredAtMenu = false;
    engine().scenes().AddLoadedListener([this, &answeredAtMenu](sluice::Scene& scene, bool) {
        if (scene.buildIndex() == 1) answeredAtMenu = LoaderDone();
    });
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded(); }));
    EXPECT_TRUE(answeredAtMenu) << "the menu waited for the configuration";
    EXPECT_TRUE(XMLLoadHandler::Instance->menuAdPictureArrived);
    EXPECT_LT(menuLoads_[0], kFallbackMenuAt - 2 * kFrame) << "and no longer";
    RunFor(3);
    ASSERT_NE(MenuAdPageHandler::Instance, nullptr);
    EXPECT_FALSE(MenuAdPageHandler::Instance->sceneObject()->activeInTree())
        << "the document switched the menu ad off";
}

// A slow host: every request held to its timeout, so the loader gives up long after the menu
// has opened on the defaults. The rotations that run by then go on; nothing restarts them.
TEST_F(StartUp, ALoaderThatGivesUpAfterTheMenuOpenedLeavesTheRotationsRunning) {
    Serve(configdocs::Document());
    host_->SetFault(studio::Fault::NoAnswer);
    Start();
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded(); }));
    ASSERT_FALSE(LoaderDone()) << "the host is slower than the menu";
    AdManager::Instance->rotation.setNextInterstitialAdIndex();
    AdManager::Instance->videos.setNextVideoAdIndex();
    ASSERT_TRUE(RunUntil([&] { return LoaderDone(); }));
    EXPECT_EQ(AdManager::Instance->rotation.AdIndexAtRAdsList, 1) << "not restarted mid-session";
    EXPECT_EQ(AdManager::Instance->videos.AdIndexAtVideoRAdsList, 1);
    EXPECT_EQ(AllAdsHandler::initAdTypesCount, 1) << "the networks are still initialised";
}

// A document read after the menu opened joins what runs: its lists apply, the rotations go on
// from where they are and the gap since the last interstitial is kept.
TEST_F(StartUp, ADocumentReadAfterTheMenuOpenedIsAppliedWithoutRestartingTheRotations) {
    Serve(configdocs::Document());
    Start();
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded() && LoaderDone(); }));
    AdManager::settings.RatingPopInLevels.clear();
    AdManager::Instance->rotation.setNextInterstitialAdIndex();
    AdManager::settings.LastAdShownTime = 12.5f;
    XMLLoadHandler::Instance->ReadAllCommonXmlData();  // as if it had only come now
    EXPECT_EQ(AdManager::settings.RatingPopInLevels, (std::vector<int>{3, 7}));
    EXPECT_EQ(AdManager::Instance->rotation.AdIndexAtRAdsList, 1);
    EXPECT_FLOAT_EQ(AdManager::settings.LastAdShownTime, 12.5f);
}

TEST_F(StartUp, TheFirstStartHoldsTheMenuUntilTheTermsAreAccepted) {
    Serve(configdocs::Document({{"AdIn", R"(<AdIn pages="1" MenuAdInPages="0" startFrom="1"/>)"}}));
    Start(false);
    RunFor(10);
    ASSERT_NE(WelcomePageHandler::Instance, nullptr);
    EXPECT_TRUE(WelcomePageHandler::Instance->showing());
    EXPECT_FALSE(MenuLoaded()) << "not even with the menu ad off";
    EXPECT_EQ(sluice::StoredSettings::GetInt("SessionCount", 0), 1);
    EXPECT_EQ(AdManager::Instance->SessionCount, 1);

    WelcomePageHandler::Instance->claimBtnClick();
    RunFor(1);
    EXPECT_TRUE(WelcomePageHandler::Instance->showing()) << "the page opens again";
    EXPECT_FALSE(MenuLoaded());

    WelcomePageHandler::Instance->AcceptClicked();
    const double accepted = engine().clock().time;
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded(); }, 5));
    EXPECT_FALSE(WelcomePageHandler::Instance->showing());
    EXPECT_EQ(sluice::StoredSettings::GetString("IsGotWelcomeGift", ""), "true");
    EXPECT_LT(menuLoads_[0] - accepted, 2 * kFrame) << "read, and the menu ad off: at once";
}

// Saved progress held by another program at start: the run plays on, without the welcome page
// of a first start, the player is told progress cannot be saved, and once the lock goes what
// was played merges into the file.
TEST_F(StartUp, ASaveLockedAtStartOpensLaterAndTheRunMergesIntoIt) {
    const fs::path file = sandbox_ / "data" / sluice::StoredSettings::kFileName;
    fs::create_directories(file.parent_path());
    {
        auto store = sluice::SqliteSettingsStore::Open(file);
        store->SetInt("totalCoins", 10000);
        store->SetInt("SessionCount", 7);
        store->SetString("IsGotWelcomeGift", "true");
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE settings SET value = value; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    Serve(configdocs::Document({{"AdIn", R"(<AdIn pages="1" MenuAdInPages="0" startFrom="1"/>)"}}));
    Start(false);
    ASSERT_TRUE(sluice::StoredSettings::IsWaitingToOpen());
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded(); }, 10)) << "no first start's welcome page";
    EXPECT_TRUE(WelcomePageHandler::Instance == nullptr ||
                !WelcomePageHandler::Instance->showing());
    const sluice::Toast* notice = engine().FindFirst<sluice::Toast>(true);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->showing());
    EXPECT_EQ(notice->message(), game::GameRuntime::kSaveWaitNotice);
    sluice::StoredSettings::SetInt("totalCoins",
                                   sluice::StoredSettings::GetInt("totalCoins", 0) + 150);

    sqlite3_close(other);
    RunFor(1);
    EXPECT_FALSE(sluice::StoredSettings::IsWaitingToOpen());
    EXPECT_EQ(sluice::StoredSettings::GetInt("totalCoins", 0), 10150);
    EXPECT_EQ(sluice::StoredSettings::GetInt("SessionCount", 0), 8);
    EXPECT_EQ(notice->message(), game::GameRuntime::kSavedAgainNotice);
    runtime_.reset();
    auto reopened = sluice::SqliteSettingsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("totalCoins", 0), 10150);
}

TEST_F(StartUp, OfflineNothingIsRequestedAndTheMenuOpensAfterTheFallback) {
    Serve(configdocs::Document());
    Start(true, true);
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded() && LoaderDone(); }));
    // The host is running and reachable, so zero requests shows that the game sent none. The
    // loader still has to report that it finished.
    EXPECT_EQ(host_->requests(), 0);
    EXPECT_NEAR(menuLoads_[0], kFallbackMenuAt, 1.5 * kFrame);
    EXPECT_FALSE(XMLLoadHandler::Instance->IsXmlDataLoaded);
}

TEST_F(StartUp, TheLoadingBarShowsTheWaitForTheMenuAndIsSeenFull) {
    Serve(configdocs::Document());
    Start(true, true);  // offline: the whole 4 s wait
    auto bar = [&]() -> float {
        sluice::SceneObject* overlay = engine().Find("LoadingPage");
        sluice::SceneObject* fill = overlay ? overlay->FindInChildren("Fill") : nullptr;
        return fill ? fill->Get<sluice::Image>()->fillLevel : -1;
    };
    RunFor(1);
    EXPECT_NEAR(bar(), 0.25f, 0.02f) << "a quarter of the longest wait";
    RunFor(1);
    EXPECT_NEAR(bar(), 0.5f, 0.02f);
    ASSERT_TRUE(RunUntil([&] { return MenuLoaded(); }));
    EXPECT_EQ(bar(), 1) << "the overlay stays a moment over the menu, full";
    RunFor(AdManager::kLoadingFullHold + 0.05);
    EXPECT_EQ(engine().Find("LoadingPage"), nullptr);
}

TEST_F(StartUp, EachStartCountsASessionAndResetsThePageCounters) {
    Serve(configdocs::Document());
    for (int session = 1; session <= 2; ++session) {
        Start();
        sluice::StoredSettings::SetInt("LevelsPageNavigationCount", 7);
        RunFor(0.2);
        EXPECT_EQ(AdManager::Instance->SessionCount, session);
        EXPECT_EQ(sluice::StoredSettings::GetInt("LevelsPageNavigationCount", -1), 0);
        runtime_.reset();
    }
}

}  // namespace
