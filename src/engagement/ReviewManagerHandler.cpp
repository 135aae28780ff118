/*
 * Runs the in-app review as two asynchronous steps: request the review info, then launch the flow
 * with it. inFlow_ is held from the request until a failure or the end of the launch, and
 * OpenReivew ignores calls meanwhile.
 */
#include "engagement/ReviewManagerHandler.h"

#include "platform/Log.h"

namespace game {

void ReviewManagerHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void ReviewManagerHandler::OpenReivew() {
    sluice::InAppReview* review = sluice::InAppReview::Current();
    if (!review) {
        sluice::Log::Warning("in-app review: no review service");
        return;
    }
    if (inFlow_) return;  // one flow at a time
    // Set before the request, so a callback that ran at once could still clear it.
    inFlow_ = true;
    sluice::Ref<ReviewManagerHandler> self(this);
    review->RequestReviewFlow([self](sluice::ReviewError error,
                                     std::optional<sluice::ReviewInfo> info) {
        ReviewManagerHandler* s = self.Get();
        // The component may be gone by the time the answer arrives.
        if (!s) return;
        if (error != sluice::ReviewError::kNone || !info) {
            sluice::Log::Warning("in-app review: request failed: ", sluice::ReviewErrorName(error));
            s->inFlow_ = false;
            return;
        }
        s->reviewInfo_ = info;
        s->Launch(*info);
    });
}

void ReviewManagerHandler::Launch(sluice::ReviewInfo info) {
    // The service is fetched again, as time may have passed since the request.
    sluice::InAppReview* review = sluice::InAppReview::Current();
    if (!review) {
        reviewInfo_.reset();
        inFlow_ = false;
        return;
    }
    sluice::Ref<ReviewManagerHandler> self(this);
    review->LaunchReviewFlow(info, [self](sluice::ReviewError error) {
        ReviewManagerHandler* s = self.Get();
        if (!s) return;
        s->reviewInfo_.reset();
        // Cleared whatever the error, so a later OpenReivew can start a new flow.
        s->inFlow_ = false;
        sluice::Log::Info("in-app review: flow ended (", sluice::ReviewErrorName(error), ")");
    });
}

}  // namespace game
