/*
 * Plays the store's part in a review: it grants tokens, opens the card for a launched one and
 * queues each answer in due_. Poll delivers the queue, so a caller never hears back from inside
 * its own call. A launched flow stays pending in launched_ until Rate or Dismiss closes it.
 */
#include "platform/review/InAppReview.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/review/ReviewCard.h"

namespace sluice {

namespace {
InAppReview* gCurrent = nullptr;
}

const char* ReviewErrorName(ReviewError error) {
    switch (error) {
        case ReviewError::kNone:
            return "none";
        case ReviewError::kStoreMissing:
            return "store missing";
        case ReviewError::kRequestFailed:
            return "request failed";
        case ReviewError::kLaunchFailed:
            return "launch failed";
    }
    return "unknown";
}

// The frame-end hook may outlive this object; clearing the shared pointer turns it into a no-op.
InAppReview::~InAppReview() {
    *alive_ = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
    ReviewCard::CloseIfOpen();
}

InAppReview* InAppReview::Current() {
    return gCurrent;
}

// Returns the previous service, so a caller can put it back later.
InAppReview* InAppReview::SetCurrent(InAppReview* review) {
    return std::exchange(gCurrent, review);
}

void InAppReview::AttachTo(Engine& engine) {
    std::weak_ptr<InAppReview*> weak = alive_;
    engine.AddFrameEndHook([weak] {
        if (auto alive = weak.lock(); alive && *alive) (*alive)->Poll();
    });
}

void InAppReview::Poll() {
    // An answer may ask for more; those wait for the next frame.
    std::vector<std::function<void()>> now = std::move(due_);
    // A moved-from vector has no guaranteed content, so it is emptied before answers can add to
    // it.
    due_.clear();
    for (auto& deliver : now) deliver();
}

void InAppReview::RequestReviewFlow(RequestDone done) {
    ++requests_;
    // The error is fixed now, not when Poll delivers the answer.
    const ReviewError error = requestError_;
    std::optional<ReviewInfo> info;
    if (error == ReviewError::kNone) {
        info = ReviewInfo{nextToken_++};
        granted_.push_back(info->token);
    }
    due_.push_back([done = std::move(done), error, info] {
        if (done) done(error, info);
    });
}

void InAppReview::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ++launches_;
    auto it = std::find(granted_.begin(), granted_.end(), info.token);
    ReviewError error = launchError_;
    // Fails for a token that is unknown or already used, and while another flow still has its card
    // open.
    if (error == ReviewError::kNone && (it == granted_.end() || launched_))
        error = ReviewError::kLaunchFailed;
    // The token is spent even when the launch fails, so a retry needs a new request.
    if (it != granted_.end()) granted_.erase(it);
    if (error != ReviewError::kNone) {
        due_.push_back([done = std::move(done), error] {
            if (done) done(error);
        });
        return;
    }
    launched_ = std::move(done);
    ReviewCard::Open();
}

void InAppReview::Rate(int stars) {
    if (!launched_) return;
    // Out-of-range values are pulled in: 0 becomes 1 and 9 becomes 5.
    lastRating_ = std::clamp(stars, 1, 5);
    Log::Info("in-app review: rated ", *lastRating_, " stars");
    CloseCard();
}

void InAppReview::Dismiss() {
    if (!launched_) return;
    Log::Info("in-app review: dismissed");
    CloseCard();
}

void InAppReview::CloseCard() {
    // Moved out before the reset, which would destroy the callback.
    LaunchDone done = std::move(*launched_);
    launched_.reset();
    ReviewCard::CloseIfOpen();
    due_.push_back([done = std::move(done)] {
        if (done) done(ReviewError::kNone);
    });
}

}  // namespace sluice
