/*
 * Turns a request's outcome into a yes/no answer about reachability and into text for people:
 * Describe builds its line on the fixed names from WebErrorName, and nothing here changes the
 * response.
 */
#include "platform/net/WebResponse.h"

namespace sluice {

bool WebResponse::unreachable() const {
    // An overall Timeout or a Tls failure doesn't count, and neither does Pending, so false
    // doesn't mean the host was reached.
    return error == WebErrorKind::ConnectFailed || error == WebErrorKind::ConnectTimeout ||
           error == WebErrorKind::Offline || error == WebErrorKind::NotLoopback;
}

std::string_view WebErrorName(WebErrorKind kind) {
    // There is no default case, so compilers that check enum switches can warn when a new kind
    // lacks a name.
    switch (kind) {
        case WebErrorKind::None:
            return "ok";
        case WebErrorKind::Pending:
            return "pending";
        case WebErrorKind::BadAddress:
            return "bad address";
        case WebErrorKind::BadScheme:
            return "bad scheme";
        case WebErrorKind::Offline:
            return "offline";
        case WebErrorKind::NotLoopback:
            return "not loopback";
        case WebErrorKind::ConnectFailed:
            return "connect failed";
        case WebErrorKind::ConnectTimeout:
            return "connect timeout";
        case WebErrorKind::Timeout:
            return "timeout";
        case WebErrorKind::HttpStatus:
            return "http status";
        case WebErrorKind::TooLarge:
            return "too large";
        case WebErrorKind::Truncated:
            return "truncated";
        case WebErrorKind::TooManyRedirects:
            return "too many redirects";
        case WebErrorKind::RedirectRefused:
            return "redirect refused";
        case WebErrorKind::Tls:
            return "tls";
        case WebErrorKind::BadPicture:
            return "bad picture";
        case WebErrorKind::Cancelled:
            return "cancelled";
        case WebErrorKind::Transport:
            return "transport";
    }
    // Reached only by a value outside the listed kinds.
    return "unknown";
}

std::string WebResponse::Describe() const {
    // The number replaces both name and reason: status 404 gives "status 404", and any reason text
    // is dropped.
    if (error == WebErrorKind::HttpStatus) return "status " + std::to_string(status);
    std::string out(WebErrorName(error));
    if (!reason.empty()) out += ": " + reason;
    return out;
}

}  // namespace sluice
