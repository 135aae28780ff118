/*
 * Ties a request's life to its handle: destroying or overwriting the handle goes through Cancel,
 * which drops the stored action before a transfer that is still running is handed to its client to
 * be stopped.
 */
#include "platform/net/WebRequest.h"

#include "platform/net/WebClient.h"

namespace sluice {

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    // Without this test a self-move would cancel the handle's own request.
    if (this != &o) {
        Cancel();
        t_ = std::move(o.t_);
    }
    return *this;
}

WebRequest::~WebRequest() {
    Cancel();
}

const WebResponse& WebRequest::response() const {
    static const WebResponse kEmpty{WebErrorKind::Cancelled, "no request", 0, {}, {}, {}, 0};
    return t_ ? t_->response : kEmpty;
}

void WebRequest::Cancel() {
    if (!t_) return;
    t_->onDone = nullptr;
    if (t_->client) t_->client->Cancel(*t_);
}

void WebRequest::OnDone(std::function<void(const WebResponse&)> f) {
    if (!t_) return;
    if (t_->response.done()) {
        if (t_->response.error != WebErrorKind::Cancelled && f) f(t_->response);
        return;
    }
    // One action is held at a time, so a later call before the finish replaces it.
    t_->onDone = std::move(f);
}

detail::WaitAwaiter UntilDone(const WebRequest& request) {
    // The wait may outlive the handle: it keeps the shared state alive.
    if (!request.t_) return NextFrame();
    std::shared_ptr<detail::WebTransfer> t = request.t_;
    return WaitUntil([t] { return t->response.done(); });
}

}  // namespace sluice
