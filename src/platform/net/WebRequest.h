#pragma once
// A handle to one web request made through WebClient. Move-only; letting go of an unfinished
// request (destroying, overwriting or Cancel) stops its transfer at once and its OnDone action
// never runs, so an owner that goes away is never called back.
//
// A timed sequence awaits a request with
//   WebRequest r = client.GetText(url);
//   co_await UntilDone(r);
//   if (r.ok()) Use(r.response().body);
#include <functional>
#include <memory>

#include "platform/core/Routine.h"
#include "platform/net/WebResponse.h"

namespace sluice {

class WebClient;

namespace detail {

// Shared by the handle and the client while the transfer runs.
struct WebTransfer {
    WebResponse response;
    std::function<void(const WebResponse&)> onDone;
    WebClient* client = nullptr;  // set while the transfer runs
};

}  // namespace detail

class WebRequest {
  public:
    WebRequest() = default;
    WebRequest(WebRequest&& o) noexcept = default;
    WebRequest& operator=(WebRequest&& o) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    bool valid() const { return static_cast<bool>(t_); }
    // Finished, successfully or not. An empty handle counts as finished (cancelled).
    bool done() const { return !t_ || t_->response.done(); }
    bool ok() const { return t_ && t_->response.ok(); }
    // The outcome; error Pending while it runs, Cancelled for an empty handle.
    const WebResponse& response() const;

    // Stops the transfer (if still running); the response becomes Cancelled.
    void Cancel();
    // Runs f once, from the client's Poll, when the request finishes; at once if it has
    // already finished. Not run when the request is cancelled.
    void OnDone(std::function<void(const WebResponse&)> f);

  private:
    friend class WebClient;
    friend detail::WaitAwaiter UntilDone(const WebRequest& request);
    explicit WebRequest(std::shared_ptr<detail::WebTransfer> t) : t_(std::move(t)) {}
    std::shared_ptr<detail::WebTransfer> t_;
};

// A wait for timed sequences: resumes on the first frame after the request has finished.
detail::WaitAwaiter UntilDone(const WebRequest& request);

}  // namespace sluice
