#pragma once
// The outcome of one web request: the body (or decoded picture) on success, otherwise an
// error kind with a readable reason. Never thrown; game code tests ok().
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/render/ProceduralArt.h"

namespace sluice {

enum class WebErrorKind {
    None,
    Pending,         // not finished yet
    BadAddress,      // not a well-formed address
    BadScheme,       // not http or https (also on a redirect)
    Offline,         // the process is forced offline
    NotLoopback,     // a host outside loopback while the process allows loopback only
    ConnectFailed,   // name lookup or connection refused
    ConnectTimeout,  // no connection within the connect timeout
    Timeout,         // the whole request took longer than the overall timeout
    HttpStatus,      // an answer with status 400 or more; status holds it
    TooLarge,        // the body (announced or received) is over the cap
    Truncated,       // the connection closed before the announced length arrived
    TooManyRedirects,
    RedirectRefused,  // a redirect to another host (not a configured one); refused before any
                      // connection to it
    Tls,              // certificate or handshake failure
    BadPicture,       // the body is not a picture the decoder knows, or too many pixels
    Cancelled,        // the owner let go of the request, or the client went away
    Transport,        // any other transfer failure
};

// Short stable name of a kind ("timeout", "too large", ...), for logs and test names.
std::string_view WebErrorName(WebErrorKind kind);

struct WebResponse {
    WebErrorKind error = WebErrorKind::Pending;
    std::string reason;    // human-readable detail, empty on success
    int status = 0;        // HTTP status of the last answer, 0 when none came
    std::string body;      // the bytes received (text and byte requests; empty for pictures)
    Picture picture;       // picture requests: the decoded RGBA picture
    std::string finalUrl;  // address after redirects
    std::size_t redirects = 0;

    bool ok() const { return error == WebErrorKind::None; }
    // No connection to the host was made: its name did not resolve, it refused or did not
    // answer in time, or the process is offline or kept to loopback.
    bool unreachable() const;
    bool done() const { return error != WebErrorKind::Pending; }
    // "status 404", "timeout: ...": the kind and the reason in one line.
    std::string Describe() const;
};

}  // namespace sluice
