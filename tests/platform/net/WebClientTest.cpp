// Web requests against a real local server, driven by Poll the way the frame loop drives them.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "LocalWebServer.h"
#include "platform/core/Engine.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebClient.h"

namespace sluice {
namespace {
using namespace std::chrono_literals;
using testing::LocalWebServer;
using Clock = std::chrono::steady_clock;

// Polls until the request finishes or the real-time limit passes.
const WebResponse& Finish(WebClient& client, const WebRequest& request,
                          std::chrono::milliseconds limit = 5000ms) {
    // Passing the limit ends the loop but does not cancel the request: its response is returned
    // either way, so the caller's checks on it are what report a request that never ended. The
    // result is a reference, so callers keep the request in a named variable while they read it.
    const auto end = Clock::now() + limit;
    while (!request.done() && Clock::now() < end) {
        client.Wait(10ms);
        client.Poll();
    }
    return request.response();
}

// A port on which nothing listens.
int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which makes bind pick a free one. getsockname then
    // reads the number back, and closing the socket without ever calling listen leaves nothing
    // there to accept a connection.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

// Small limits let the tests reach them quickly: a silent server ends a request after 300 ms, and
// a body of 1025 bytes is already one too many for a document or a picture. Tests that need larger
// bodies use a default client instead.
WebClientConfig ShortTimeouts() {
    WebClientConfig c;
    c.connectTimeout = 300ms;
    c.overallTimeout = 300ms;
    c.documentCap = 1024;
    c.pictureCap = 1024;
    return c;
}

class WebClientTest : public ::testing::Test {
  protected:
    // Google Test builds a new fixture for each test, so a setting such as bigBytes changed in one
    // test does not carry over to the next.
    LocalWebServer server;
};

struct SuccessCase {
    const char* name;
    const char* path;
    // A std::string rather than a C string, because a body may hold a NUL: the BinaryWithNul case
    // gives the length 4 explicitly, so a, NUL, b and 0xFF are all compared.
    std::string body;
    std::size_t redirects;
};

// Google Test finds this overload by argument-dependent look-up and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const SuccessCase& c, std::ostream* os) {
    *os << c.name;
}

class WebClientSuccess : public ::testing::TestWithParam<SuccessCase> {
  protected:
    LocalWebServer server;
};

TEST_P(WebClientSuccess, DeliversTheWholeBody) {
    WebClient client(ShortTimeouts());
    WebRequest r = client.GetBytes(server.Url(GetParam().path));
    const WebResponse& res = Finish(client, r);
    ASSERT_TRUE(res.ok()) << res.Describe();
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, GetParam().body);
    // Three is the most redirects that still succeed here: /hops/3 delivers the body, while
    // /hops/4 among the failure cases ends with TooManyRedirects.
    EXPECT_EQ(res.redirects, GetParam().redirects);
    // The handle r is still alive at this point, so the count covers requests under way and not
    // handles.
    EXPECT_EQ(client.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, WebClientSuccess,
    ::testing::Values(SuccessCase{"Text", "/text", "hello, water", 0},
                      SuccessCase{"BinaryWithNul", "/bytes", std::string("a\0b\xff", 4), 0},
                      SuccessCase{"ThreeRedirects", "/hops/3", "hello, water", 3}),
    [](const auto& p) { return std::string(p.param.name); });

struct FailureCase {
    const char* name;
    // A function rather than a string, because the table is built before the fixture and its
    // server exist. The test calls it with its own server, whose address is known by then.
    std::function<std::string(const LocalWebServer&)> url;
    enum { Text, Picture } kind;
    WebErrorKind error;
    // The last status received before the request ended: 0 when no answer came, 200 when the
    // headers were good but the body was not, and 302 when a redirect was the last thing heard.
    int status;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class WebClientFailure : public ::testing::TestWithParam<FailureCase> {
  protected:
    LocalWebServer server;
};

TEST_P(WebClientFailure, EndsWithTheReasonAndNoBody) {
    server.bigBytes = 1025;  // one over the cap of ShortTimeouts
    WebClient client(ShortTimeouts());
    const FailureCase& c = GetParam();
    const std::string url = c.url(server);
    // The same addresses serve both kinds: /text is a good document, but asked for as a picture it
    // gets through the download and fails in the decoding, with BadPicture and status 200.
    WebRequest r = c.kind == FailureCase::Picture ? client.GetPicture(url) : client.GetText(url);
    const auto started = Clock::now();
    const WebResponse& res = Finish(client, r);
    // Three seconds lies well above the 300 ms timeouts and below the 5 s at which Finish gives
    // up, so a request that hangs fails here. The trickling case also shows that bytes still
    // arriving do not put off the overall timeout.
    EXPECT_LT(Clock::now() - started, 3s) << "timeouts of 300 ms must end the request";
    EXPECT_EQ(res.error, c.error) << res.Describe();
    EXPECT_EQ(res.status, c.status);
    // Bytes that arrived before the failure are not handed out, so a caller can't take a truncated
    // or oversized body for a complete one.
    EXPECT_TRUE(res.body.empty());
    EXPECT_EQ(res.picture.width, 0);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WebClientFailure,
    ::testing::Values(
        FailureCase{"NeverAnswers", [](const auto& s) { return s.SilentUrl(); }, FailureCase::Text,
                    WebErrorKind::Timeout, 0},
        FailureCase{"TricklesOneBytePerSecond", [](const auto& s) { return s.Url("/trickle"); },
                    FailureCase::Text, WebErrorKind::Timeout, 200},
        FailureCase{"Status500", [](const auto& s) { return s.Url("/500"); }, FailureCase::Text,
                    WebErrorKind::HttpStatus, 500},
        FailureCase{"Status404", [](const auto& s) { return s.Url("/missing.xml"); },
                    FailureCase::Text, WebErrorKind::HttpStatus, 404},
        FailureCase{"TruncatedBody", [](const auto& s) { return s.Url("/truncated"); },
                    FailureCase::Text, WebErrorKind::Truncated, 200},
        FailureCase{"AnnouncedOverCap", [](const auto& s) { return s.Url("/big"); },
                    FailureCase::Text, WebErrorKind::TooLarge, 200},
        FailureCase{"StreamedOverCap", [](const auto& s) { return s.Url("/big-chunked"); },
                    FailureCase::Text, WebErrorKind::TooLarge, 200},
        FailureCase{"PictureOverCap", [](const auto& s) { return s.Url("/big"); },
                    FailureCase::Picture, WebErrorKind::TooLarge, 200},
        FailureCase{"RedirectLoop", [](const auto& s) { return s.Url("/loop"); }, FailureCase::Text,
                    WebErrorKind::TooManyRedirects, 302},
        FailureCase{"FourRedirects", [](const auto& s) { return s.Url("/hops/4"); },
                    FailureCase::Text, WebErrorKind::TooManyRedirects, 302},
        FailureCase{"RedirectToFile", [](const auto& s) { return s.Url("/to-file"); },
                    FailureCase::Text, WebErrorKind::BadScheme, 302},
        FailureCase{"NotAPicture", [](const auto& s) { return s.Url("/text"); },
                    FailureCase::Picture, WebErrorKind::BadPicture, 200},
        FailureCase{"FileScheme", [](const auto&) { return std::string("file:///etc/hostname"); },
                    FailureCase::Text, WebErrorKind::BadScheme, 0},
        FailureCase{"FtpScheme", [](const auto&) { return std::string("ftp://127.0.0.1/a.xml"); },
                    FailureCase::Text, WebErrorKind::BadScheme, 0},
        FailureCase{"NotAnAddress", [](const auto&) { return std::string("allcomman.xml"); },
                    FailureCase::Text, WebErrorKind::BadAddress, 0},
        FailureCase{"ConnectionRefused",
                    [](const auto&) {
                        // The port is chosen when the test runs, not when the table is built,
                        // which keeps the time between closing it and connecting to it short.
                        return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.xml";
                    },
                    FailureCase::Text, WebErrorKind::ConnectFailed, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RedirectRule, StaysOnTheHostOrAConfiguredOneAndNeverDowngrades) {
    struct Case {
        const char* from;
        const char* to;
        WebErrorKind want;
    };
    // The scheme is judged before the host: https to http on another host gives BadScheme, not
    // RedirectRefused. On the same host the port counts, so 9999 in place of the default is
    // refused, yet moving from http to https with both ports left at their defaults is allowed.
    const Case cases[] = {
        {"http://cfg.example:8080/a", "http://CFG.example:8080/b", WebErrorKind::None},
        {"http://cfg.example/a", "https://cfg.example/b", WebErrorKind::None},
        {"https://cfg.example/a", "http://cfg.example/b", WebErrorKind::BadScheme},
        {"https://cfg.example/a", "http://other.example/b", WebErrorKind::BadScheme},
        {"http://cfg.example/a", "ftp://cfg.example/b", WebErrorKind::BadScheme},
        {"http://cfg.example/a", "http://cfg.example:9999/b", WebErrorKind::RedirectRefused},
        {"http://cfg.example/a", "http://192.0.2.1/b", WebErrorKind::RedirectRefused},
        {"http://cfg.example/a", "http://10.255.255.1/b", WebErrorKind::RedirectRefused},
        {"http://cfg.example/a", "http://[2001:db8::1]/b", WebErrorKind::RedirectRefused},
        {"http://cfg.example/a", "http://evil.example/b", WebErrorKind::RedirectRefused},
        {"http://cfg.example/a", "https://cdn.example/b", WebErrorKind::None},
        {"https://cfg.example/a", "https://CDN.example:4443/b", WebErrorKind::None},
    };
    for (const Case& c : cases) {
        std::string reason;
        // The list of further hosts holds names without ports and is compared without regard to
        // case, so CDN.example:4443 passes through the entry cdn.example.
        EXPECT_EQ(CheckRedirect(c.from, c.to, {"cdn.example"}, reason), c.want)
            << c.from << " -> " << c.to << ": " << reason;
        // The reason must be filled for a refusal and left empty for an accepted redirect. The
        // string is declared inside the loop so that text from an earlier case can't satisfy this.
        EXPECT_EQ(reason.empty(), c.want == WebErrorKind::None) << c.to;
    }
}

// The host comes back in lower case and without its port, an IPv6 address keeps its brackets, and
// text with no host in it gives an empty string.
TEST(RedirectRule, TheHostOfAnAddress) {
    EXPECT_EQ(AddressHost("http://Cfg.Example:8765/apps/"), "cfg.example");
    EXPECT_EQ(AddressHost("https://[2001:db8::1]/x"), "[2001:db8::1]");
    EXPECT_EQ(AddressHost("allcomman.xml"), "");
    EXPECT_EQ(AddressHost(""), "");
}

// A socket that listens on a loopback address and port and never answers: whether anything
// connected to it shows whether a redirect there was refused before connecting.
class Listener {
  public:
    explicit Listener(const char* address) {
        // Non-blocking, so that accept in Connected returns -1 at once when nobody has connected,
        // instead of hanging the test.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &addr.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // Built after getsockname, because the port was left at 0 for bind to choose and is not
        // known earlier.
        url_ = std::string("http://") + address + ":" + std::to_string(ntohs(addr.sin_port)) + "/x";
    }
    ~Listener() { ::close(fd_); }
    const std::string& url() const { return url_; }
    // The kernel completes connections to a listening socket by itself and queues them, so an
    // attempt is seen here even though nothing was accepting when it came. Each call takes one
    // connection off the queue, so a second call reports on the next one.
    bool Connected() const {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c >= 0) ::close(c);
        return c >= 0;
    }

  private:
    int fd_ = -1;
    std::string url_;
};

TEST_F(WebClientTest, ARedirectToAnotherHostIsRefusedBeforeAnyConnection) {
    // The listener has a port of its own in both rounds, so these show that being on loopback is
    // not enough for a redirect to be followed.
    for (const char* address : {"127.0.0.2", "127.0.0.1"}) {
        SCOPED_TRACE(address);
        Listener elsewhere(address);
        WebClient client(ShortTimeouts());
        WebRequest r = client.GetText(server.Url("/redirect?to=" + elsewhere.url()));
        const WebResponse& res = Finish(client, r);
        EXPECT_EQ(res.error, WebErrorKind::RedirectRefused) << res.Describe();
        EXPECT_NE(res.reason.find("another host"), std::string::npos) << res.reason;
        EXPECT_EQ(res.status, 302);
        // Asked after the request has ended, so no connection can still be on its way from it.
        EXPECT_FALSE(elsewhere.Connected());
    }
    // No listener can stand at these addresses, so the kind of error is the evidence: a client
    // that had gone on to look up or connect would report something other than RedirectRefused.
    // Names under .invalid are reserved and never resolve.
    for (const char* away :
         {"http://192.0.2.1/x", "http://[2001:db8::1]/x", "http://sluice-redirect.invalid/x"}) {
        WebClient client(ShortTimeouts());
        WebRequest r = client.GetText(server.Url(std::string("/redirect?to=") + away));
        EXPECT_EQ(Finish(client, r).error, WebErrorKind::RedirectRefused) << away;
    }
}

TEST_F(WebClientTest, ARedirectToAConfiguredHostIsFollowed) {
    LocalWebServer other("127.0.0.2");
    WebClientConfig config = ShortTimeouts();
    // The entry has no port, yet it admits the second server on whatever port that one got.
    // Without it this would be the refused redirect of the test above.
    config.redirectHosts = {"127.0.0.2"};
    WebClient client(config);
    WebRequest r = client.GetText(server.Url("/redirect?to=" + other.Url("/text")));
    const WebResponse& res = Finish(client, r);
    ASSERT_TRUE(res.ok()) << res.Describe();
    EXPECT_EQ(res.body, "hello, water");
    EXPECT_EQ(res.redirects, 1u);
    // The address that delivered the body, not the one that was asked for.
    EXPECT_EQ(res.finalUrl, other.Url("/text"));
}

// Unpacking runs inside Poll, on the main thread: only documents are asked for compressed.
TEST_F(WebClientTest, AVideoSentCompressedIsNotUnpacked) {
    // The default caps are needed here: unpacked, the document is 256 * 1024 = 262144 bytes, far
    // over the 1024 of ShortTimeouts.
    WebClient client;
    WebRequest video = client.GetVideo(server.Url("/gzipped"));
    const WebResponse& v = Finish(client, video);
    ASSERT_TRUE(v.ok()) << v.Describe();
    EXPECT_EQ(v.body, testing::GzippedZeros()) << "the bytes as they came";
    WebRequest doc = client.GetBytes(server.Url("/gzipped"));
    const WebResponse& d = Finish(client, doc);
    ASSERT_TRUE(d.ok()) << d.Describe();
    EXPECT_EQ(d.body, std::string(256 * 1024, '\0')) << "a document is unpacked (under its cap)";
}

TEST_F(WebClientTest, PictureIsDecodedToRgba) {
    WebClient client;
    WebRequest r = client.GetPicture(server.Url("/picture.png"));
    const WebResponse& res = Finish(client, r);
    ASSERT_TRUE(res.ok()) << res.Describe();
    ASSERT_EQ(res.picture.width, 2);
    ASSERT_EQ(res.picture.height, 2);
    // Four pixels of four bytes each: red, green, blue and a half-transparent white. The white
    // stays 255, 255, 255 beside its alpha of 128, so the colours are not multiplied by alpha.
    const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                                0,   0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(res.picture.rgba, expected);
    EXPECT_TRUE(res.body.empty());
}

// A decoder that holds each picture until the test lets it go (5 s at most).
struct HeldDecoder {
    // Guards entered and released, which the decoder and the test's thread both use.
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;

    WebClientConfig Config() {
        WebClientConfig c;
        // The lambda keeps a pointer to this object, so the decoder must outlive the client. The
        // tests declare it first, and locals are destroyed in reverse order.
        c.decodePicture = [this](std::string_view bytes, long maxPixels, Picture& out,
                                 std::string& why) {
            std::unique_lock<std::mutex> lock(mutex);
            entered = true;
            changed.notify_all();
            // Waiting gives up the mutex, which lets the test read entered and call Release
            // meanwhile. If released is already set it returns at once, and after 5 s the picture
            // is decoded anyway, so a failed test can't hang here.
            changed.wait_for(lock, 5s, [this] { return released; });
            return DecodePicture(bytes, maxPixels, out, why);
        };
        return c;
    }
    // Polls until the decoder holds a picture.
    bool PollUntilEntered(WebClient& client) {
        const auto end = Clock::now() + 5s;
        while (Clock::now() < end) {
            client.Wait(10ms);
            client.Poll();
            // Taken after Poll and dropped at the end of each round, because the decoder needs the
            // same mutex to report that it has entered.
            std::lock_guard<std::mutex> lock(mutex);
            if (entered) return true;
        }
        return false;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        // Never set back, so pictures that arrive later pass through without being held.
        released = true;
        changed.notify_all();
    }
};

TEST_F(WebClientTest, APictureIsDecodedWhileFramesGoOn) {
    HeldDecoder decoder;
    WebClient client(decoder.Config());
    int calls = 0;
    WebRequest r = client.GetPicture(server.Url("/picture.png"));
    r.OnDone([&](const WebResponse&) { ++calls; });
    ASSERT_TRUE(decoder.PollUntilEntered(client));
    // A decoding inside Poll would have held that Poll until the decoder let go.
    for (int frame = 0; frame < 3; ++frame) client.Poll();
    EXPECT_FALSE(r.done());
    // The download is over by now, but a picture still being decoded counts as active.
    EXPECT_EQ(client.ActiveCount(), 1u);
    EXPECT_EQ(calls, 0);

    decoder.Release();
    const WebResponse& res = Finish(client, r);
    ASSERT_TRUE(res.ok()) << res.Describe();
    EXPECT_EQ(res.picture.width, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(WebClientTest, LettingGoOfADecodingPictureNeverCallsBack) {
    HeldDecoder decoder;
    WebClient client(decoder.Config());
    bool called = false;
    {
        WebRequest r = client.GetPicture(server.Url("/picture.png"));
        r.OnDone([&](const WebResponse&) { called = true; });
        ASSERT_TRUE(decoder.PollUntilEntered(client));
    }
    // Leaving the block destroyed the handle while the decoder still held the picture. The count
    // drops at once, without a Poll in between.
    EXPECT_EQ(client.ActiveCount(), 0u);
    // The decoding is let go after its request has gone, and the polls that follow give a late
    // result the chance to reach the callback, which it must not.
    decoder.Release();
    for (int frame = 0; frame < 3; ++frame) client.Poll();
    EXPECT_FALSE(called);
}

TEST_F(WebClientTest, DefaultCapsFollowTheKindOfRequest) {
    const std::size_t mib = std::size_t{1} << 20;
    // One byte over 1 MiB, 1048577 in all: too much for a document and fine for a video. The later
    // request for exactly 1048576 bytes shows that the cap itself is still allowed.
    server.bigBytes = mib + 1;
    WebClient client;
    WebRequest document = client.GetText(server.Url("/big"));
    // Both requests run on the one client, so finishing the document also moves the video along.
    WebRequest video = client.GetVideo(server.Url("/big"));
    EXPECT_EQ(Finish(client, document).error, WebErrorKind::TooLarge);
    ASSERT_TRUE(Finish(client, video).ok()) << video.response().Describe();
    EXPECT_EQ(video.response().body.size(), mib + 1);

    // Changed after both earlier requests have ended, since the size of /big depends on it.
    server.bigBytes = mib;
    WebRequest exact = client.GetText(server.Url("/big"));
    EXPECT_TRUE(Finish(client, exact).ok()) << exact.response().Describe();
}

TEST_F(WebClientTest, DroppingTheHandleClosesTheConnection) {
    WebClientConfig config;  // the real 15 s timeout: only the cancel may end it
    WebClient client(config);
    bool called = false;
    WebRequest r = client.GetText(server.SilentUrl());
    r.OnDone([&](const WebResponse&) { called = true; });

    // Wait until the connection arrives at the silent port, then take it.
    int conn = -1;
    ::fcntl(server.silentSocket(), F_SETFL, O_NONBLOCK);
    // The listening socket was made non-blocking above, so accept returns at once and the loop can
    // go on polling the client, which is what brings the connection about.
    const auto end = Clock::now() + 3s;
    while (conn < 0 && Clock::now() < end) {
        client.Poll();
        conn = ::accept(server.silentSocket(), nullptr, nullptr);
        if (conn < 0) client.Wait(5ms);
    }
    ASSERT_GE(conn, 0);
    client.Poll();

    // Assigning an empty handle lets go of the one that held the request, and that is what cancels
    // it.
    r = WebRequest();
    client.Poll();
    EXPECT_EQ(client.ActiveCount(), 0u);
    // The end of a stream also counts as readable, so poll returns 1 whether request bytes or the
    // close come first. The 2 s keep a connection left open from blocking the test.
    pollfd p{conn, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    char byte;
    // Any request bytes first, then the end of the stream.
    ssize_t n;
    while ((n = ::recv(conn, &byte, 1, 0)) > 0) {
    }
    // recv gives 0 for an orderly close and -1 for an error, so this also rules out a failed read.
    EXPECT_EQ(n, 0) << "the connection should be closed";
    ::close(conn);
    EXPECT_FALSE(called);
}

TEST_F(WebClientTest, OnDoneRunsOnceFromPollAndMayStartTheNextRequest) {
    WebClient client;
    std::vector<std::string> seen;
    // Declared outside the callback because the request lasts as long as its handle: a local one
    // would be dropped, and so cancelled, when the callback returned.
    WebRequest second;
    WebRequest first = client.GetText(server.Url("/text"));
    first.OnDone([&](const WebResponse& res) {
        seen.push_back("first " + res.body);
        second = client.GetText(server.Url("/hops/1"));
        second.OnDone([&](const WebResponse& res2) { seen.push_back("second " + res2.body); });
    });
    Finish(client, first);
    Finish(client, second);
    // One more Poll after both have ended, so that a callback run twice would show up in the list.
    client.Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"first hello, water", "second hello, water"}));

    // Asked after the end, it runs at once.
    bool late = false;
    first.OnDone([&](const WebResponse&) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(WebClientTest, RefusedAddressFinishesOnTheNextPoll) {
    WebClient client;
    bool called = false;
    WebRequest r = client.GetText("gopher://127.0.0.1/");
    r.OnDone([&](const WebResponse&) { called = true; });
    // The refusal is held back until Poll, so a callback attached after GetText returns still
    // hears of it in the usual way.
    EXPECT_FALSE(r.done());
    EXPECT_FALSE(called);
    client.Poll();
    EXPECT_TRUE(called);
    EXPECT_EQ(r.response().error, WebErrorKind::BadScheme);
}

TEST_F(WebClientTest, ForcedOfflineSendsNothing) {
    Reachability::SetForcedOffline(true);
    WebClient client;
    WebRequest r = client.GetText(server.Url("/text"));
    // The error is copied out and the switch put back before the check, because the switch is
    // static and would affect the tests that run after this one.
    const WebErrorKind error = Finish(client, r).error;
    Reachability::SetForcedOffline(false);
    EXPECT_EQ(error, WebErrorKind::Offline);
}

// The suite runs loopback only (its main and every program it starts), so a test that forgets
// to point a host at loopback fails instead of sending a name look-up out.
TEST(WebClientLoopbackOnly, IsOnForTheWholeSuiteAndWhatItStarts) {
    EXPECT_TRUE(WebClient::LoopbackOnly());
    const char* variable = std::getenv("SLUICE_LOOPBACK_ONLY");
    EXPECT_STREQ(variable ? variable : "", "1");
}

struct GuardCase {
    const char* name;
    std::function<std::string(const LocalWebServer&)> url;
    WebErrorKind error;
    std::string heard;  // what the handler hears: empty, the address itself ("=") or this
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class WebClientGuard : public ::testing::TestWithParam<GuardCase> {
  protected:
    LocalWebServer server;
};

TEST_P(WebClientGuard, RefusesEveryHostOutsideLoopback) {
    std::vector<std::string> heard;
    // Setting a handler returns the one before it. It is kept and put back as soon as the request
    // ends, because the lambda refers to the local list and must not be called once this test is
    // over.
    WebClient::NotLoopbackHandler suite =
        WebClient::SetNotLoopbackHandler([&](const std::string& url) { heard.push_back(url); });
    WebClient client(ShortTimeouts());
    const std::string url = GetParam().url(server);
    WebRequest r = client.GetText(url);
    const WebResponse res = Finish(client, r);
    WebClient::SetNotLoopbackHandler(std::move(suite));
    EXPECT_EQ(res.error, GetParam().error) << res.Describe();
    if (GetParam().heard.empty()) {
        EXPECT_TRUE(heard.empty());
    } else {
        EXPECT_EQ(heard,
                  std::vector<std::string>{GetParam().heard == "=" ? url : GetParam().heard});
    }
    if (res.error == WebErrorKind::NotLoopback) {
        EXPECT_NE(res.reason.find("outside loopback"), std::string::npos) << res.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, WebClientGuard,
    ::testing::Values(
        GuardCase{"Name", [](const auto&) { return std::string("https://config.sluice.example/"); },
                  WebErrorKind::NotLoopback, "="},
        GuardCase{"Address", [](const auto&) { return std::string("http://192.0.2.1/a.xml"); },
                  WebErrorKind::NotLoopback, "="},
        GuardCase{"LoopbackLookalike",
                  [](const auto&) { return std::string("http://127.0.0.1.example.com/a.xml"); },
                  WebErrorKind::NotLoopback, "="},
        GuardCase{"LoopbackUserOfAnotherHost",
                  [](const auto&) { return std::string("http://127.0.0.1@192.0.2.1/a.xml"); },
                  WebErrorKind::NotLoopback, "="},
        // A loopback host's redirect off the machine: refused by the redirect rule before
        // anything connects, so the guard has nothing to hear.
        GuardCase{"RedirectAway", [](const auto& s) { return s.Url("/away"); },
                  WebErrorKind::RedirectRefused, ""},
        GuardCase{"Loopback", [](const auto& s) { return s.Url("/text"); }, WebErrorKind::None,
                  ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WebClientTest, ClosingTheClientCancelsWithoutCallingBack) {
    bool called = false;
    // Declared outside the block so that it outlives the client; its response must stay readable
    // after the client has gone.
    WebRequest r;
    {
        WebClient client;
        r = client.GetText(server.SilentUrl());
        r.OnDone([&](const WebResponse&) { called = true; });
        client.Poll();
    }
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.response().error, WebErrorKind::Cancelled);
    EXPECT_FALSE(called);
}

// A component that fetches in a timed sequence, as the game's loaders do.
class Fetcher : public ComponentOf<Fetcher> {
  public:
    std::string url;
    std::string got;
    std::uint64_t startFrame = 0, doneFrame = 0;
    // The address is read once the routine runs, so a test sets url after Add and before the next
    // Tick.
    void BeforeFirstFrame() override { StartRoutine(Fetch()); }
    Routine Fetch() {
        startFrame = GameClock::frameCount();
        // The handle lives in the coroutine's frame, so it survives the wait, and destroying the
        // routine drops it and cancels the request.
        WebRequest r = WebClient::Current()->GetText(url);
        co_await UntilDone(r);
        // A failure leaves its description here, so the waiting test ends early and its comparison
        // shows what went wrong.
        got = r.ok() ? r.response().body : r.response().Describe();
        doneFrame = GameClock::frameCount();
    }
};

class WebClientInEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("s", 0, [](Scene&) {});
        engine.scenes().Load("s");
        // One frame runs before the test creates objects, so that the loaded scene is in place.
        // From AttachTo on, ticking the engine drives the client, which is why RunFramesUntil
        // never calls Poll.
        engine.Tick();
        client.AttachTo(engine);
    }
    // Frames keep coming while the network works; returns when done() or the limit passes.
    void RunFramesUntil(const std::function<bool()>& done) {
        const auto end = Clock::now() + 5s;
        while (!done() && Clock::now() < end) {
            client.Wait(2ms);
            engine.Tick();
        }
    }
    Engine engine;
    WebClient client;
    LocalWebServer server;
};

TEST_F(WebClientInEngine, TimedSequenceAwaitsTheRequestWhileFramesRun) {
    ASSERT_EQ(WebClient::Current(), &client);
    auto* f = engine.CreateObject("fetcher")->Add<Fetcher>();
    f->url = server.Url("/hops/2");
    RunFramesUntil([&] { return !f->got.empty(); });
    EXPECT_EQ(f->got, "hello, water");
    // A later frame proves that the routine was suspended while the answer came, rather than
    // blocking the frame in which it started.
    EXPECT_GT(f->doneFrame, f->startFrame);
}

TEST_F(WebClientInEngine, DestroyingTheOwnerCancelsItsRequest) {
    SceneObject* o = engine.CreateObject("fetcher");
    auto* f = o->Add<Fetcher>();
    f->url = server.SilentUrl();
    engine.Tick();
    engine.Tick();
    // Checked first, so that the zero below comes from destroying the object and not from a
    // request that never started. The silent address gives no answer that could end it instead.
    ASSERT_EQ(client.ActiveCount(), 1u);
    engine.Destroy(o);
    engine.Tick();
    EXPECT_EQ(client.ActiveCount(), 0u);
}

}  // namespace
}  // namespace sluice
