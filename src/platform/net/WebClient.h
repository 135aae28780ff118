#pragma once
// Web requests over libcurl's multi interface, driven from the frame loop: nothing here ever
// blocks the game. Poll() (once per frame: AttachTo registers it as a frame-end hook of the
// engine) moves every transfer on and finishes those that are done; their OnDone actions run
// inside Poll, on the main thread.
//
// A picture's bytes are decoded on a thread of their own; the request finishes at the first
// Poll after that.
//
// Every request: http and https only, TLS verification on, at most maxRedirects redirects,
// each followed only to the same host (or one of redirectHosts) and never from https to http,
// checked before anything connects to it; a connect timeout and an overall timeout (real time,
// measured by curl while Poll runs), and a body cap by kind that aborts the transfer as soon as the
// announced length or the bytes received go over it. Failures are WebResponse errors.
// Requests made while the process is forced offline (Reachability) fail with Offline.
//
// Loopback only (the test suite's guard): every address whose host is not loopback
// (127.0.0.0/8, ::1, localhost) fails with NotLoopback before any name look-up, and no
// connection goes to an address outside loopback, even after a redirect. On from the start
// when the environment has SLUICE_LOOPBACK_ONLY=1, which the tests set for themselves and the
// programs they start.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/WebRequest.h"

namespace sluice {

class Engine;

struct WebClientConfig {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds overallTimeout{15000};
    std::size_t documentCap = std::size_t{1} << 20;  // text and bytes: 1 MiB
    std::size_t pictureCap = std::size_t{8} << 20;   // encoded picture: 8 MiB
    std::size_t videoCap = std::size_t{64} << 20;    // video files: 64 MiB
    long maxPicturePixels = 4096L * 4096L;           // decoded picture size limit
    int maxRedirects = 3;
    // Hosts (names or addresses, any case) a redirect may lead to besides the request's own.
    std::vector<std::string> redirectHosts;
    // Decodes a picture's bytes on a thread of its own (tests swap in one they control).
    std::function<bool(std::string_view bytes, long maxPixels, Picture& out, std::string& why)>
        decodePicture;  // empty: DecodePicture
};

// Whether a redirect from one address to another may be followed: None, or why not. It stays
// on the request's host (the same port, or the same host upgraded to https) or goes to one of
// hosts; it never leaves https for http, and only leads to http or https.
WebErrorKind CheckRedirect(const std::string& from, const std::string& to,
                           const std::vector<std::string>& hosts, std::string& reason);

// The host of an address, in lower case; empty when it has none or is not well-formed.
std::string AddressHost(const std::string& url);

class WebClient {
  public:
    explicit WebClient(WebClientConfig config = {});
    ~WebClient();  // cancels every running request (no OnDone actions run)
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client game code uses: the first one constructed that is still alive; null if none.
    static WebClient* Current();

    static void SetLoopbackOnly(bool on);
    static bool LoopbackOnly();
    // Hears every address refused as not loopback, a request's or a connection's (the tests'
    // main fails the running test with it); empty: none. Returns the handler it replaces.
    using NotLoopbackHandler = std::function<void(const std::string& url)>;
    static NotLoopbackHandler SetNotLoopbackHandler(NotLoopbackHandler handler);

    const WebClientConfig& config() const { return config_; }

    // A document as text (documentCap).
    WebRequest GetText(const std::string& url);
    // Raw bytes (documentCap).
    WebRequest GetBytes(const std::string& url);
    // A video file's bytes (videoCap).
    WebRequest GetVideo(const std::string& url);
    // A picture decoded into RGBA (pictureCap on the encoded bytes); body stays empty.
    WebRequest GetPicture(const std::string& url);

    // Moves transfers on without waiting and finishes those that are done.
    void Poll();
    // Waits up to timeout for network activity (never call it from the game loop); for
    // tools and tests that drive Poll in a loop of their own.
    void Wait(std::chrono::milliseconds timeout);
    // Requests still running.
    std::size_t ActiveCount() const;
    // Polls once per frame at the end of every frame of that engine while this client lives.
    void AttachTo(Engine& engine);
    // Off: the frame-end polls skip, for a tool that drives Poll itself between frames so
    // that what finishes, and in which frame it is seen, does not hang on this machine's
    // speed (scripted sessions). On by default.
    void SetPolledAtFrameEnd(bool polled) { polledAtFrameEnd_ = polled; }

  private:
    friend class WebRequest;
    enum class Kind { Text, Bytes, Video, Picture };
    struct Impl;
    WebRequest Start(const std::string& url, Kind kind);
    void Cancel(detail::WebTransfer& transfer);

    WebClientConfig config_;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<WebClient*> alive_;  // what frame hooks hold to find this client
    bool polledAtFrameEnd_ = true;
};

}  // namespace sluice
