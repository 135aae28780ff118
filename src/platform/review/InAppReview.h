#pragma once
// The store's in-app review, as this machine can have it: a review card drawn by the game
// over every canvas, where the player picks a star rating or dismisses it. The flow is the
// store's: request a review flow, which answers later with review information (or an error);
// then launch the flow with that information, which answers once the card has been closed.
// The game never learns the rating (the card keeps it in lastRating() for tests only).
//
// Answers arrive on the main thread from Poll() (once a frame: AttachTo registers it as a
// frame-end hook), never from inside the call that caused them. Review information can be
// launched once. Errors can be forced for tests.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sluice {

class Engine;

enum class ReviewError {
    kNone = 0,
    kStoreMissing,   // no store application on the device
    kRequestFailed,  // the review flow could not be requested
    kLaunchFailed,   // the flow could not be launched (used or unknown information)
};
// "none", "store missing", "request failed", "launch failed".
const char* ReviewErrorName(ReviewError error);

// What a granted request hands back; launched once.
struct ReviewInfo {
    int token = 0;
};

class InAppReview {
  public:
    using RequestDone = std::function<void(ReviewError, std::optional<ReviewInfo>)>;
    using LaunchDone = std::function<void(ReviewError)>;

    InAppReview() = default;
    ~InAppReview();
    InAppReview(const InAppReview&) = delete;
    InAppReview& operator=(const InAppReview&) = delete;

    // The service game code uses; null when the run has none. Not owned.
    static InAppReview* Current();
    static InAppReview* SetCurrent(InAppReview* review);

    // Delivers the answers from the engine's frame end.
    void AttachTo(Engine& engine);
    // Delivers the answers that are due; called once a frame.
    void Poll();

    void RequestReviewFlow(RequestDone done);
    // Shows the card for info; done is told once the card has been closed.
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);

    // The next request or launch answers with this error (kNone: no longer forced).
    void ForceRequestError(ReviewError error) { requestError_ = error; }
    void ForceLaunchError(ReviewError error) { launchError_ = error; }

    // The card: open while a launched flow waits for the player.
    bool cardOpen() const { return launched_.has_value(); }
    // The player's answer on the card: a rating of 1 to 5 stars, or dismissed.
    void Rate(int stars);
    void Dismiss();
    std::optional<int> lastRating() const { return lastRating_; }
    int requests() const { return requests_; }
    int launches() const { return launches_; }

  private:
    void CloseCard();
    std::vector<std::function<void()>> due_;  // answers for the next Poll
    std::shared_ptr<InAppReview*> alive_ = std::make_shared<InAppReview*>(this);
    std::optional<LaunchDone> launched_;
    ReviewError requestError_ = ReviewError::kNone;
    ReviewError launchError_ = ReviewError::kNone;
    int nextToken_ = 1;
    std::vector<int> granted_;  // tokens not launched yet
    std::optional<int> lastRating_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace sluice
