// The category document's downloads against a local web server that counts its requests: the
// menu-ad pictures (picture 0 first, the rest only once it has arrived), the more-games icons
// (one after another, an address listed twice fetched once) and the small house videos kept
// in the data folder.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "../../platform/net/LocalWebServer.h"
#include "ads/config/HouseAdViews.h"
#include "ads/config/XMLLoadHandler.h"
#include "ads/manager/AdManager.h"
#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/net/WebClient.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/xml/XmlDocument.h"
#include "progression/SaveKeys.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

// Serves fixed bodies by path and counts every request; other paths answer 404.
class CountingServer {
  public:
    // The socket is bound here, before the thread starts, so port_ is known when the constructor
    // returns and is not written again. The wait gives the listener up to 500 times 2 ms, one
    // second, to come up.
    CountingServer() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on the server's threads while the test calls Serve and Hits, so
            // both maps are touched only under this lock.
            std::lock_guard<std::mutex> lock(mutex_);
            // The count is raised before the path is looked up, so a request answered with 404
            // counts as well. The tests for missing pictures depend on that.
            ++hits_[req.path];
            const auto at = bodies_.find(req.path);
            if (at == bodies_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(at->second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~CountingServer() {
        // Stopping ends the listening call, so that the thread can be joined. Destroying a thread
        // that is still joinable would end the whole program.
        server_.stop();
        thread_.join();
    }
    void Serve(const std::string& path, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_[path] = std::move(body);
    }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Indexing adds a missing path with 0, so asking about an address that was not requested
        // gives 0 and needs no special case.
        return hits_[path];
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> hits_;
};

// What the loader asked of the house-ad pages.
class RecordingViews : public HouseAdViews {
  public:
    void ShowMenuAdPicture(const std::string& picture) override { shownPicture = picture; }
    void LoadDummyUrls() override { ++pagesHandedOver; }
    // A count of -1 stands for a strip not yet built. A strip of 0 icons would already count as
    // created.
    bool IsCreatedMGList() const override { return stripCount >= 0; }
    void CreateMGList(int count) override { stripCount = count; }

    std::string shownPicture;
    int pagesHandedOver = 0;
    int stripCount = -1;
};

// The loader runs on a real engine and web client against the local server, and the views only
// record. The server is declared before the engine and the client, so it is destroyed after them
// and is still there while they shut down.
class GamesListDownloads : public ::testing::Test {
  protected:
    GamesListDownloads()
        : root_(fs::temp_directory_path() /
                ("sluice-games-list-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          folder_(root_) {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
        game::ResetProcessState();
        HouseAdViews::Install(&views);
        sluice::DataFolder::SetCurrent(&folder_);
        web_.AttachTo(engine);
        // The terms are accepted, so picture 0 may open the menu (there is no menu to open).
        sluice::StoredSettings::SetString("IsGotWelcomeGift", "true");
        sluice::SceneObject* o = engine.CreateObject("AdManager");
        ads = o->Add<AdManager>();
        loader = o->Add<XMLLoadHandler>();
        loader->sources.applicationId = "com.sluice.waterpuzzle";
        // One frame is run before the test begins, so that the new components are past their first
        // frame when Read is called.
        engine.Tick(kFrame);
    }
    ~GamesListDownloads() override {
        // The scene goes first, while the data folder, the settings and the views its components
        // use are still in place. The directory is deleted last, when the folder is no longer the
        // current one.
        engine.scenes().UnloadAll();
        sluice::DataFolder::SetCurrent(nullptr);
        game::ResetProcessState();
        sluice::StoredSettings::Install(nullptr);
        fs::remove_all(root_);
    }

    // Reads a category document with these children of "games", as start-up does.
    void Read(const std::string& children) {
        // The parsed document is a member because the loader is given its root node and the
        // downloads continue after this method returns. A local document would be gone by then.
        doc_ = sluice::XmlDocument::Parse("<games>\n" + children + "</games>\n");
        ASSERT_TRUE(doc_.Root());
        loader->MainMenuAdNode = doc_.Root();
        loader->ReadMenuAdXmlData();
    }
    // Runs frames while requests are running, so every download started ends (10 s at most).
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A chained download may start its successor only in a later frame, so a single idle frame
        // does not prove the end. Three idle frames in a row are needed, and any running request
        // sets the count back to 0.
        int quiet = 0;
        while (quiet < 3 && std::chrono::steady_clock::now() < deadline) {
            engine.Tick(kFrame);
            if (web_.ActiveCount() > 0) {
                quiet = 0;
                // The short wait lets the transfer move on without spinning, and its limit of 5 ms
                // brings the loop back to the next frame, which the loader needs to handle what
                // arrived.
                web_.Wait(std::chrono::milliseconds(5));
            } else {
                ++quiet;
            }
        }
    }
    std::string Common() const {
        return R"(<common MgLink="https://mg.example/" exitLink="https://exit.example/"/>
)";
    }

    static constexpr double kFrame = 1.0 / 60.0;
    fs::path root_;
    sluice::DataFolder folder_;
    CountingServer server;
    RecordingViews views;
    sluice::Engine engine;
    sluice::WebClient web_;
    sluice::XmlDocument doc_;
    AdManager* ads = nullptr;
    XMLLoadHandler* loader = nullptr;
};

// Three entries name two addresses. The third takes over the sprite of the first, so the server
// sees one request for each address while the list and the strip still have three places.
TEST_F(GamesListDownloads, AnIconAddressListedTwiceIsFetchedOnceAndItsSpriteReused) {
    server.Serve("/a.png", sluice::testing::kTinyPng);
    server.Serve("/b.png", sluice::testing::kTinyPng);
    Read(Common() + "<Portrait/>\n<moregames mgImgLink1=\"" + server.Url("/a.png") +
         "\" mgLinkto1=\"market://details?id=com.a\" mgImgLink2=\"" + server.Url("/b.png") +
         "\" mgLinkto2=\"market://details?id=com.b\" mgImgLink3=\"" + server.Url("/a.png") +
         "\" mgLinkto3=\"market://details?id=com.c\"/>\n");
    Settle();
    EXPECT_EQ(server.Hits("/a.png"), 1);
    EXPECT_EQ(server.Hits("/b.png"), 1);
    ASSERT_EQ(ads->MgImgList.size(), 3u);
    EXPECT_FALSE(ads->MgImgList[0].name.empty());
    EXPECT_FALSE(ads->MgImgList[1].name.empty());
    EXPECT_EQ(ads->MgImgList[2].name, ads->MgImgList[0].name);
    EXPECT_EQ(views.stripCount, 3);
}

// The second icon is served and could be fetched, so 0 hits for it shows that the chain stopped at
// the 404 and did not skip ahead. The strip count keeps its starting value of -1.
TEST_F(GamesListDownloads, AFailedIconEndsTheChainAndTheStripIsNotBuilt) {
    server.Serve("/b.png", sluice::testing::kTinyPng);
    Read(Common() + "<Portrait/>\n<moregames mgImgLink1=\"" + server.Url("/gone.png") +
         "\" mgLinkto1=\"market://details?id=com.a\" mgImgLink2=\"" + server.Url("/b.png") +
         "\" mgLinkto2=\"market://details?id=com.b\"/>\n");
    Settle();
    EXPECT_EQ(server.Hits("/gone.png"), 1);
    EXPECT_EQ(server.Hits("/b.png"), 0);
    EXPECT_EQ(views.stripCount, -1);
}

TEST_F(GamesListDownloads, PictureZeroArrivesFirstThenEveryOtherPictureIsFetchedOnce) {
    for (const char* p : {"/0.png", "/1.png", "/2.png"}) server.Serve(p, sluice::testing::kTinyPng);
    Read(Common() + "<Portrait mimg1=\"" + server.Url("/0.png") +
         "\" linkto1=\"market://details?id=com.a\" mimg2=\"" + server.Url("/1.png") +
         "\" linkto2=\"market://details?id=com.b\" mimg3=\"" + server.Url("/2.png") +
         "\" linkto3=\"market://details?id=com.c\"/>\n");
    // The first request only: the others wait for picture 0.
    engine.Tick(kFrame);
    // The sum is checked after a single frame, before Settle lets picture 0 finish, so a loader
    // that asked for all three at once would be caught here.
    EXPECT_EQ(server.Hits("/1.png") + server.Hits("/2.png"), 0);
    Settle();
    for (const char* p : {"/0.png", "/1.png", "/2.png"}) EXPECT_EQ(server.Hits(p), 1) << p;
    ASSERT_EQ(ads->MenuAdTextures.size(), 3u);
    for (const auto& picture : ads->MenuAdTextures) EXPECT_FALSE(picture.empty());
    EXPECT_EQ(views.shownPicture, ads->MenuAdTextures[0]);
    EXPECT_EQ(ads->rotation.CurrentMenuAdIndex, 0);
    // The pages are handed over once for the whole set, not once per picture.
    EXPECT_EQ(views.pagesHandedOver, 1);
}

// Both later pictures are available on the server, so their 0 hits come from the missing first one
// alone. No picture is left in the list, and the index is -1, not 0 as after a good first picture.
TEST_F(GamesListDownloads, AFailedFirstPictureMeansNoOtherPictureIsFetched) {
    server.Serve("/1.png", sluice::testing::kTinyPng);
    server.Serve("/2.png", sluice::testing::kTinyPng);
    Read(Common() + "<Portrait mimg1=\"" + server.Url("/missing.png") +
         "\" linkto1=\"market://details?id=com.a\" mimg2=\"" + server.Url("/1.png") +
         "\" linkto2=\"market://details?id=com.b\" mimg3=\"" + server.Url("/2.png") +
         "\" linkto3=\"market://details?id=com.c\"/>\n");
    Settle();
    EXPECT_EQ(server.Hits("/missing.png"), 1);
    EXPECT_EQ(server.Hits("/1.png"), 0);
    EXPECT_EQ(server.Hits("/2.png"), 0);
    for (const auto& picture : ads->MenuAdTextures) EXPECT_TRUE(picture.empty());
    EXPECT_EQ(ads->rotation.CurrentMenuAdIndex, -1);
}

// A small house video: already on the device, fetched, or failing to arrive.
struct VideoCase {
    // The name also becomes the end of the test's name in GoogleTest, which accepts only letters,
    // digits and underscores there and needs each one to be different.
    const char* name;
    bool onDevice;
    bool served;
    // The last two fields are expectations: how many requests the server sees, and whether the
    // video ends up in the list of downloaded ones.
    int requests;
    bool listed;
};

// GoogleTest finds this by its argument type and prints the case's name on a failure instead of
// the bytes of the struct.
void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class SmallHouseVideo : public GamesListDownloads,
                        public ::testing::WithParamInterface<VideoCase> {};

// Two ways of counting meet here. DownloadVideo(1) and the downloaded list count from 0, so 1
// means the second link, /mini2.mp4, while the stored file name uses key number 2.
TEST_P(SmallHouseVideo, IsListedOnceItIsOnTheDevice) {
    const VideoCase& c = GetParam();
    const std::string bytes = "not really a video, but bytes to keep";
    sluice::StoredSettings::SetString(SaveKeys::MiniGameVideoFileNameKey(2), "KeyQuestMini.MP4");
    if (c.onDevice) {
        // The file on the device holds other bytes than the server would send, so fetching it
        // again would show in the contents as well as in the hit count.
        ASSERT_TRUE(folder_.WriteAllBytes("KeyQuestMini.MP4", "kept"));
    }
    if (c.served) server.Serve("/mini2.mp4", bytes);
    AdManager::settings.MiniGameAdsVidoLinkList = {server.Url("/mini1.mp4"),
                                                   server.Url("/mini2.mp4")};
    loader->StartRoutine(XMLLoadHandler::DownloadVideo(1), "DownloadVideo");
    Settle();
    EXPECT_EQ(server.Hits("/mini2.mp4"), c.requests);
    EXPECT_EQ(AdManager::settings.MiniGameAdsDownloadedIndexList,
              c.listed ? std::vector<int>{1} : std::vector<int>{});
    const auto kept = folder_.Read("KeyQuestMini.MP4", 64 << 20);
    if (c.onDevice) {
        EXPECT_EQ(kept.value_or(""), "kept");
    } else if (c.served) {
        EXPECT_EQ(kept.value_or(""), bytes);
    } else {
        // A failed download must leave no file under the name, because the first case shows that a
        // file found there is listed without any request.
        EXPECT_FALSE(kept.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallHouseVideo,
                         ::testing::Values(VideoCase{"AlreadyOnTheDevice", true, true, 0, true},
                                           VideoCase{"Fetched", false, true, 1, true},
                                           VideoCase{"FailingToArrive", false, false, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
