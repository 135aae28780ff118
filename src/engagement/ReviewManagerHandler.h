#pragma once
// Starts the store's in-app review: requests a review flow and, once granted, launches it
// with the review information, which is dropped afterwards. Errors are only logged; the game
// never learns the rating. Without a review service the request is logged and skipped.
#include <optional>

#include "platform/core/Component.h"
#include "platform/review/InAppReview.h"

namespace game {

class ReviewManagerHandler : public sluice::ComponentOf<ReviewManagerHandler> {
  public:
    static inline ReviewManagerHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    void OnCreated() override { Instance = this; }
    void OnDestroyed() override;

    void OpenReivew();
    // A flow is between its request and the end of its launch.
    bool inFlow() const { return inFlow_; }

  private:
    void Launch(sluice::ReviewInfo info);
    std::optional<sluice::ReviewInfo> reviewInfo_;
    bool inFlow_ = false;
};

}  // namespace game
