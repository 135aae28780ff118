/*
 * Runs http and https downloads on one curl multi handle, driven by repeated calls to Poll, made
 * by hand or through AttachTo. Start checks an address and puts the transfer in running, or in
 * refused when it cannot begin. Poll moves the sockets, follows or refuses redirects, sends
 * picture bytes to a decoding thread, and runs the onDone actions of what has ended. Client and
 * request share a WebTransfer: its client pointer is set while the request is under way and null
 * once it ended, was cancelled or lost its client.
 */
#include "platform/net/WebClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/Reachability.h"

namespace sluice {
namespace {

WebClient* gCurrent = nullptr;

const char* const kLoopbackOnlyVariable = "SLUICE_LOOPBACK_ONLY";

// The environment is read once, at the first call, and only the exact value "1" turns the flag on.
// After that only SetLoopbackOnly changes it.
std::atomic<bool>& LoopbackOnlyFlag() {
    static std::atomic<bool> on{[] {
        const char* value = std::getenv(kLoopbackOnlyVariable);
        return value && std::string_view(value) == "1";
    }()};
    return on;
}

std::mutex gHandlerMutex;
WebClient::NotLoopbackHandler gNotLoopbackHandler;

// Logs a refusal as not loopback and tells the handler.
void ReportNotLoopback(const std::string& what) {
    Log::Error("web: ", what, " refused: outside loopback, and this run allows loopback only (",
               kLoopbackOnlyVariable, "=1)");
    WebClient::NotLoopbackHandler handler;
    {
        // The handler is copied under the lock and called after it is released, so it can itself
        // call SetNotLoopbackHandler without a deadlock.
        std::lock_guard<std::mutex> lock(gHandlerMutex);
        handler = gNotLoopbackHandler;
    }
    if (handler) handler(what);
}

// While loopback only: a connection to any address outside 127.0.0.0/8 and ::1 is refused,
// whatever name or redirect led to it.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
    bool loopback = false;
    char text[INET6_ADDRSTRLEN] = "?";
    if (address->family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
        loopback = (ntohl(in->sin_addr.s_addr) >> 24) == 127;
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    } else if (address->family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);
        loopback = IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    }
    if (!loopback) {
        ReportNotLoopback(std::string("a connection to ") + text);
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype, address->protocol);
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "http" or "https" (any case) and a host; anything else is refused before curl sees it.
WebErrorKind CheckAddress(const std::string& url, std::string& reason) {
    CURLU* u = curl_url();
    if (!u) return WebErrorKind::Transport;
    WebErrorKind kind = WebErrorKind::None;
    // The length 5 brings the NUL into the set. url.c_str() would end at a NUL, so curl would
    // judge a shorter address than the one given. CURLU_NON_SUPPORT_SCHEME lets unknown schemes
    // through the parser, so they get BadScheme below and not BadAddress.
    if (url.empty() || url.find_first_of(std::string_view("\0\r\n \t", 5)) != std::string::npos ||
        curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        kind = WebErrorKind::BadAddress;
        reason = "not a well-formed address";
    } else {
        char* scheme = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
            kind = WebErrorKind::BadAddress;
            reason = "no scheme";
        } else {
            std::string s(scheme);
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (s != "http" && s != "https") {
                kind = WebErrorKind::BadScheme;
                reason = "scheme " + s + " is not allowed";
            }
        }
        curl_free(scheme);
    }
    curl_url_cleanup(u);
    return kind;
}

struct AddressParts {
    std::string scheme, host, port;
};

// Splits an address for comparison: scheme and host in lower case, and the port filled in from the
// scheme when absent, so an https address without a port equals the same one with 443. Nothing
// comes back when curl cannot parse the address.
std::optional<AddressParts> PartsOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<AddressParts> out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
            curl_url_get(u, CURLUPART_HOST, &host, 0);  // none in a file: address
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
            AddressParts p{scheme, host ? host : "", port ? port : ""};
            for (std::string* part : {&p.scheme, &p.host})
                std::transform(part->begin(), part->end(), part->begin(),
                               [](unsigned char c) { return std::tolower(c); });
            out = std::move(p);
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return out;
}

// Sorts curl's result into coarser kinds. Two cases are settled only in Poll: a body stopped by
// OnBody arrives as a write error and falls to Transport, and a timeout does not say whether a
// connection had been made.
WebErrorKind FromCurl(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return WebErrorKind::None;
        case CURLE_URL_MALFORMAT:
            return WebErrorKind::BadAddress;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return WebErrorKind::BadScheme;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return WebErrorKind::ConnectFailed;
        case CURLE_OPERATION_TIMEDOUT:
            return WebErrorKind::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return WebErrorKind::TooLarge;
        case CURLE_PARTIAL_FILE:
            return WebErrorKind::Truncated;
        case CURLE_TOO_MANY_REDIRECTS:
            return WebErrorKind::TooManyRedirects;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return WebErrorKind::Tls;
        default:
            return WebErrorKind::Transport;
    }
}

}  // namespace

std::string AddressHost(const std::string& url) {
    const auto parts = PartsOf(url);
    return parts ? parts->host : std::string();
}

// Judges one redirect step; to must be absolute. The order matters: the scheme rules come before
// the host rules, so neither an equal host nor an entry in hosts can allow another scheme or a
// step from https down to http. reason is set on every refusal and left alone on None.
WebErrorKind CheckRedirect(const std::string& from, const std::string& to,
                           const std::vector<std::string>& hosts, std::string& reason) {
    const auto a = PartsOf(from);
    const auto b = PartsOf(to);
    if (!a || !b) {
        reason = "redirect to an address that is not well-formed";
        return WebErrorKind::BadAddress;
    }
    if (b->scheme != "http" && b->scheme != "https") {
        reason = "redirect to scheme " + b->scheme + " is not allowed";
        return WebErrorKind::BadScheme;
    }
    if (b->host.empty()) {
        reason = "redirect to an address without a host";
        return WebErrorKind::BadAddress;
    }
    if (a->scheme == "https" && b->scheme == "http") {
        reason = "redirect from https to http is refused";
        return WebErrorKind::BadScheme;
    }
    // On the same host an equal port is enough. Between http and https only the upgrade is left as
    // a change of scheme, and there the port may differ, as 80 and 443 do; https on 443 to https
    // on 8443 needs an entry in hosts.
    if (a->host == b->host && (a->port == b->port || a->scheme != b->scheme))
        return WebErrorKind::None;
    for (std::string host : hosts) {
        std::transform(host.begin(), host.end(), host.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (host == b->host) return WebErrorKind::None;
    }
    reason = "redirect to another host (" + b->host + (b->port.empty() ? "" : ":" + b->port) +
             ") is refused";
    return WebErrorKind::RedirectRefused;
}

struct WebClient::Impl {
    // Held through unique_ptr because curl keeps raw pointers to the object and its errorText; its
    // address must stay the same when the vector grows.
    struct Running {
        std::shared_ptr<detail::WebTransfer> transfer;
        CURL* easy = nullptr;
        Kind kind = Kind::Text;
        std::size_t cap = 0;
        // Set by OnBody just before it aborts, like httpError, so that Poll can tell these two
        // reasons from other write errors.
        bool overCap = false;
        bool httpError = false;
        std::size_t redirects = 0;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Running>> running;
    // Refused before starting; finished by the next Poll so OnDone runs there like any other.
    struct Refused {
        std::shared_ptr<detail::WebTransfer> transfer;
        WebErrorKind kind;
    };
    std::vector<Refused> refused;
    // Pictures whose bytes have come, being decoded on a thread of their own so that a large
    // one never stalls a frame; finished by the first Poll after their decoding ends.
    struct Decoded {
        bool ok = false;
        Picture picture;
        std::string why;
    };
    struct Decoding {
        std::shared_ptr<detail::WebTransfer> transfer;
        std::future<Decoded> result;
    };
    std::vector<Decoding> decoding;
    // Decodings whose owners let go: kept until their threads end, so no Poll or Cancel waits.
    std::vector<std::future<Decoded>> abandoned;

    // Called by curl inside curl_multi_perform for each piece of body, after any unpacking.
    // Returning a count other than n makes curl abort the transfer; the flags keep the reason.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<Running*>(user);
        const size_t n = size * count;
        long status = 0;
        curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 400) {  // the error page is not wanted
            r->httpError = true;
            return 0;
        }
        std::string& body = r->transfer->response.body;
        // The body never grows past cap, so the subtraction cannot wrap, while adding n first
        // might overflow. With cap 100 and 90 bytes held, 10 more fit and 11 are refused.
        if (n > r->cap - body.size()) {
            r->overCap = true;
            return 0;
        }
        body.append(data, n);
        return n;
    }

    void Remove(Running& r) {
        // The easy handle leaves the multi handle before it is freed, as curl requires. The null
        // easy marks the entry for the sweep near the end of Poll, and transfer must still be set
        // when this runs.
        curl_multi_remove_handle(multi, r.easy);
        curl_easy_cleanup(r.easy);
        r.easy = nullptr;
        r.transfer->client = nullptr;
    }
};

WebClient::WebClient(WebClientConfig config)
    : config_(config), impl_(std::make_unique<Impl>()), alive_(std::make_shared<WebClient*>(this)) {
    GlobalInit();
    impl_->multi = curl_multi_init();
    if (!gCurrent) gCurrent = this;
}

WebClient::~WebClient() {
    for (auto& r : impl_->running) {
        r->transfer->onDone = nullptr;
        r->transfer->response.error = WebErrorKind::Cancelled;
        r->transfer->response.reason = "the web client closed";
        impl_->Remove(*r);
    }
    for (auto& f : impl_->refused) {
        f.transfer->onDone = nullptr;
        f.transfer->client = nullptr;
        f.transfer->response.error = WebErrorKind::Cancelled;
    }
    for (auto& d : impl_->decoding) {
        d.transfer->onDone = nullptr;
        d.transfer->client = nullptr;
        d.transfer->response.error = WebErrorKind::Cancelled;
        d.transfer->response.reason = "the web client closed";
    }
    impl_->decoding.clear();  // waits for the decoding threads
    impl_->abandoned.clear();
    curl_multi_cleanup(impl_->multi);
    *alive_ = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

WebClient* WebClient::Current() {
    return gCurrent;
}

void WebClient::SetLoopbackOnly(bool on) {
    LoopbackOnlyFlag() = on;
}

bool WebClient::LoopbackOnly() {
    return LoopbackOnlyFlag();
}

WebClient::NotLoopbackHandler WebClient::SetNotLoopbackHandler(NotLoopbackHandler handler) {
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    return std::exchange(gNotLoopbackHandler, std::move(handler));
}

WebRequest WebClient::GetText(const std::string& url) {
    return Start(url, Kind::Text);
}
WebRequest WebClient::GetBytes(const std::string& url) {
    return Start(url, Kind::Bytes);
}
WebRequest WebClient::GetVideo(const std::string& url) {
    return Start(url, Kind::Video);
}
WebRequest WebClient::GetPicture(const std::string& url) {
    return Start(url, Kind::Picture);
}

// Returns a request even for one that cannot begin: that goes to refused and ends in the next
// Poll, so the caller has time to set its action. The checks run in order and the first refusal
// wins: address, forced offline, loopback.
WebRequest WebClient::Start(const std::string& url, Kind kind) {
    auto t = std::make_shared<detail::WebTransfer>();
    t->client = this;
    std::string reason;
    WebErrorKind refusal = CheckAddress(url, reason);
    if (refusal == WebErrorKind::None && Reachability::ForcedOffline()) {
        refusal = WebErrorKind::Offline;
        reason = "the network is switched off";
    }
    const bool loopbackOnly = LoopbackOnly();
    if (refusal == WebErrorKind::None && loopbackOnly && !Reachability::IsLoopbackUrl(url)) {
        refusal = WebErrorKind::NotLoopback;
        reason = std::string("the host is outside loopback, and this run allows loopback only (") +
                 kLoopbackOnlyVariable + "=1)";
        ReportNotLoopback(url);
    }
    CURL* easy = refusal == WebErrorKind::None ? curl_easy_init() : nullptr;
    t->response.finalUrl = url;
    if (!easy) {
        // Stays pending until the next Poll, which applies the error.
        t->response.reason = refusal == WebErrorKind::None ? "no transfer handle" : reason;
        impl_->refused.push_back(
            {t, refusal == WebErrorKind::None ? WebErrorKind::Transport : refusal});
        return WebRequest(t);
    }

    auto r = std::make_unique<Impl::Running>();
    r->transfer = t;
    r->easy = easy;
    r->kind = kind;
    r->cap = kind == Kind::Picture ? config_.pictureCap
             : kind == Kind::Video ? config_.videoCap
                                   : config_.documentCap;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by Poll, which checks where each one leads before it connects.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(config_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(config_.overallTimeout.count()));
    // Stops a body whose announced length is over the cap; OnBody counts the bytes that really
    // come, also when no length was announced or they were unpacked.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->cap));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Documents (1 MiB at most once unpacked) may come compressed. Pictures and videos are
    // asked for as they are: curl unpacks inside Poll, on the main thread, and a 64 MiB video
    // took a whole frame; a body sent compressed anyway stays as it came.
    if (kind == Kind::Text || kind == Kind::Bytes)
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Sluice/1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    if (loopbackOnly) {
        // IsLoopbackUrl has judged only the text of the address; this checks the numeric address
        // curl is about to connect to, after the name was looked up.
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
        curl_easy_setopt(easy, CURLOPT_PROXY, "");  // no proxy from the environment either
    }
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        t->response.reason = "could not start the transfer";
        impl_->refused.push_back({t, WebErrorKind::Transport});
        return WebRequest(t);
    }
    impl_->running.push_back(std::move(r));
    return WebRequest(t);
}

// One round: refused requests first, then finished decodings, then curl's sockets, and last the
// actions. What ended is collected in finished, whose shared pointers keep the transfers alive
// even if an action drops the last handle.
void WebClient::Poll() {
    std::vector<std::shared_ptr<detail::WebTransfer>> finished;
    for (auto& f : impl_->refused) {
        f.transfer->response.error = f.kind;
        f.transfer->client = nullptr;
        Log::Debug("web: ", f.transfer->response.finalUrl,
                   " refused: ", f.transfer->response.Describe());
        finished.push_back(std::move(f.transfer));
    }
    impl_->refused.clear();

    const auto ready = [](const std::future<Impl::Decoded>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    std::erase_if(impl_->abandoned, ready);
    std::erase_if(impl_->decoding, [&](Impl::Decoding& d) {
        if (!ready(d.result)) return false;
        Impl::Decoded decoded = d.result.get();
        WebResponse& out = d.transfer->response;
        if (decoded.ok) {
            out.picture = std::move(decoded.picture);
            out.error = WebErrorKind::None;
        } else {
            out.reason = std::move(decoded.why);
            out.error = WebErrorKind::BadPicture;
            Log::Debug("web: ", out.finalUrl, " failed: ", WebErrorName(out.error), " ",
                       out.reason);
        }
        d.transfer->client = nullptr;
        finished.push_back(std::move(d.transfer));
        return true;
    });

    int still = 0;
    curl_multi_perform(impl_->multi, &still);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Impl::Running* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
        if (!r) continue;
        WebResponse& out = r->transfer->response;
        long status = 0;
        curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
        char* effective = nullptr;
        curl_easy_getinfo(r->easy, CURLINFO_EFFECTIVE_URL, &effective);
        curl_off_t connectedAt = 0;
        curl_easy_getinfo(r->easy, CURLINFO_CONNECT_TIME_T, &connectedAt);
        out.status = static_cast<int>(status);
        out.redirects = r->redirects;
        if (effective) out.finalUrl = effective;

        // Read now because msg is no longer valid once the handle leaves the multi handle, which
        // happens in the redirect branch.
        const CURLcode code = msg->data.result;
        WebErrorKind kind = FromCurl(code);
        std::string redirectReason;
        char* location = nullptr;
        // Only a 3xx answer that names a target is a redirect. One without, such as 304, falls
        // through and ends without an error.
        if (code == CURLE_OK && status >= 300 && status < 400 &&
            curl_easy_getinfo(r->easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
            const std::string next(location);
            // finalUrl was just set to the address of this hop, so each step is compared with the
            // one before it and not with the first address.
            kind = CheckRedirect(out.finalUrl, next, config_.redirectHosts, redirectReason);
            // redirects counts the steps already followed. With maxRedirects 3 the steps at 0, 1
            // and 2 go ahead and the fourth is refused; a negative setting counts as 0.
            if (kind == WebErrorKind::None &&
                r->redirects >= static_cast<std::size_t>(std::max(config_.maxRedirects, 0))) {
                kind = WebErrorKind::TooManyRedirects;
                redirectReason = "more than " + std::to_string(config_.maxRedirects) + " redirects";
            }
            if (kind == WebErrorKind::None) {
                // The same easy handle is used again with its options kept: it is taken out, given
                // the new address and put back, which starts it afresh. Body and flags are cleared
                // so that nothing of the redirect's own page counts towards the cap.
                curl_multi_remove_handle(impl_->multi, r->easy);
                curl_easy_setopt(r->easy, CURLOPT_URL, next.c_str());
                out.body.clear();
                r->overCap = false;
                r->httpError = false;
                ++r->redirects;
                if (curl_multi_add_handle(impl_->multi, r->easy) == CURLM_OK) continue;
                kind = WebErrorKind::Transport;
                redirectReason = "could not follow the redirect";
            }
        }
        // The flags override curl's code, which says only that writing failed. The status is
        // tested too because an error answer with an empty body never reaches OnBody.
        if (r->overCap) kind = WebErrorKind::TooLarge;
        if (r->httpError || (kind == WebErrorKind::None && status >= 400))
            kind = WebErrorKind::HttpStatus;
        // A connect time of 0 means that no connection was made before the time ran out.
        if (kind == WebErrorKind::Timeout && connectedAt == 0) kind = WebErrorKind::ConnectTimeout;
        std::string reason;
        if (!redirectReason.empty())
            reason = std::move(redirectReason);
        else if (kind == WebErrorKind::TooLarge)
            reason = "body over " + std::to_string(r->cap) + " bytes";
        else if (kind != WebErrorKind::None && kind != WebErrorKind::HttpStatus)
            reason = r->errorText[0] ? r->errorText : curl_easy_strerror(code);
        if (kind == WebErrorKind::None && r->kind == Kind::Picture) {
            // The request stays running (and cancellable) until its picture is decoded.
            impl_->Remove(*r);
            // Remove has just cleared client; it is set again because the request is still under
            // way. Remove had to come before the move below, as it uses r->transfer.
            r->transfer->client = this;
            // The thread gets the bytes and settings by value and touches neither the client nor
            // the transfer, so a cancelled request can be let go while it works. out stays usable
            // after r->transfer is moved, because the response belongs to the WebTransfer and not
            // to r.
            impl_->decoding.push_back(
                {std::move(r->transfer),
                 std::async(std::launch::async, [bytes = std::exchange(out.body, {}),
                                                 maxPixels = config_.maxPicturePixels,
                                                 decode = config_.decodePicture] {
                     Impl::Decoded d;
                     try {
                         d.ok = decode ? decode(bytes, maxPixels, d.picture, d.why)
                                       : DecodePicture(bytes, maxPixels, d.picture, d.why);
                     } catch (const std::exception& e) {  // out of memory: a failure, no throw
                         d = {};
                         d.why = std::string("cannot decode the picture: ") + e.what();
                     }
                     EndDecodingOnThisThread();
                     return d;
                 })});
            continue;
        }
        if (kind != WebErrorKind::None) {
            out.body.clear();
            out.picture = {};
            Log::Debug("web: ", out.finalUrl, " failed: ", WebErrorName(kind), " ", reason);
        }
        out.reason = std::move(reason);
        out.error = kind;
        impl_->Remove(*r);
        finished.push_back(r->transfer);
        r->transfer.reset();
    }
    std::erase_if(impl_->running, [](const auto& r) { return r->easy == nullptr; });

    // Actions run last: they may start or cancel requests, or drop other handles.
    for (auto& t : finished) {
        // Moved out before the call, so it runs at most once and stays intact while it runs, even
        // if it changes the request's onDone. A request it starts waits for the next Poll.
        auto action = std::move(t->onDone);
        t->onDone = nullptr;
        if (action) action(t->response);
    }
}

void WebClient::Wait(std::chrono::milliseconds timeout) {
    // Waits for network activity or the timeout and finishes nothing itself; Poll has to follow.
    // The end of a decoding does not wake it.
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

std::size_t WebClient::ActiveCount() const {
    return impl_->running.size() + impl_->refused.size() + impl_->decoding.size();
}

// Ends a request at once and without running its action, in whichever list it is. The lists give
// up their share of the transfer, which is still written to afterwards, so the caller must hold
// one itself.
void WebClient::Cancel(detail::WebTransfer& transfer) {
    auto it = std::find_if(impl_->running.begin(), impl_->running.end(),
                           [&](const auto& r) { return r->transfer.get() == &transfer; });
    if (it != impl_->running.end()) {
        impl_->Remove(**it);
        impl_->running.erase(it);
    }
    std::erase_if(impl_->refused, [&](const auto& f) { return f.transfer.get() == &transfer; });
    for (auto d = impl_->decoding.begin(); d != impl_->decoding.end(); ++d) {
        if (d->transfer.get() != &transfer) continue;
        // A future from std::async waits for its thread when destroyed, so it is kept in abandoned
        // until Poll finds it ready.
        impl_->abandoned.push_back(std::move(d->result));
        impl_->decoding.erase(d);
        break;
    }
    transfer.client = nullptr;
    transfer.onDone = nullptr;
    transfer.response.error = WebErrorKind::Cancelled;
    transfer.response.reason = "cancelled by its owner";
    transfer.response.body.clear();
}

void WebClient::AttachTo(Engine& engine) {
    // The hook may outlive the client, so it holds only a weak pointer to the cell in alive_. That
    // cell is gone or holds null once the client is destroyed, and the hook then does nothing.
    std::weak_ptr<WebClient*> weak = alive_;
    engine.AddFrameEndHook([weak] {
        if (auto alive = weak.lock(); alive && *alive && (*alive)->polledAtFrameEnd_)
            (*alive)->Poll();
    });
}

}  // namespace sluice
