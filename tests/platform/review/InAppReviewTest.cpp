// The in-app review flow: answers come on a later frame, information launches once, forced
// errors end the flow, and the card closes on a rating or a dismissal.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/review/InAppReview.h"
#include "platform/review/ReviewCard.h"

namespace {

// Fixture with an empty scene loaded and one frame run before the test body starts. The attached
// review service is also made the current one, so it outlives no test but its own.
class InAppReviewTest : public ::testing::Test {
  protected:
    InAppReviewTest() {
        review.AttachTo(engine);
        sluice::InAppReview::SetCurrent(&review);
        engine.scenes().Register("Empty", 0, [](sluice::Scene&) {});
        engine.scenes().Load("Empty");
        Frame();
    }
    // Callbacks are expected only after a frame, so tests call this between starting a step and
    // checking its result.
    void Frame() { engine.Tick(1.0 / 60.0); }

    // Declared before review, so review is destroyed first, while the engine it was attached to
    // still exists.
    sluice::Engine engine;
    sluice::InAppReview review;
};

TEST_F(InAppReviewTest, RequestThenLaunchShowsTheCardUntilRated) {
    std::optional<sluice::ReviewInfo> info;
    review.RequestReviewFlow([&](sluice::ReviewError e, std::optional<sluice::ReviewInfo> i) {
        EXPECT_EQ(e, sluice::ReviewError::kNone);
        info = i;
    });
    EXPECT_FALSE(info);  // never answered from inside the call
    Frame();
    ASSERT_TRUE(info);
    std::optional<sluice::ReviewError> ended;
    review.LaunchReviewFlow(*info, [&](sluice::ReviewError e) { ended = e; });
    Frame();
    EXPECT_TRUE(review.cardOpen());
    ASSERT_NE(sluice::ReviewCard::Find(), nullptr);
    EXPECT_TRUE(sluice::ReviewCard::Find()->open());
    // Opening the card does not answer the launch; the callback waits for the rating.
    EXPECT_FALSE(ended);
    review.Rate(3);
    Frame();
    EXPECT_EQ(ended, sluice::ReviewError::kNone);
    EXPECT_FALSE(sluice::ReviewCard::Find()->open());
    EXPECT_EQ(review.lastRating(), 3);
    // The same information cannot launch twice.
    review.LaunchReviewFlow(*info, [&](sluice::ReviewError e) { ended = e; });
    Frame();
    // The variable still held kNone from the first launch, so this value proves that the second
    // callback ran too.
    EXPECT_EQ(ended, sluice::ReviewError::kLaunchFailed);
}

TEST_F(InAppReviewTest, ForcedErrorsEndTheFlow) {
    review.ForceRequestError(sluice::ReviewError::kStoreMissing);
    std::optional<sluice::ReviewError> requested;
    // Starts as true so that false afterwards shows the callback ran and brought no information.
    bool gotInfo = true;
    review.RequestReviewFlow([&](sluice::ReviewError e, std::optional<sluice::ReviewInfo> i) {
        requested = e;
        gotInfo = i.has_value();
    });
    Frame();
    EXPECT_EQ(requested, sluice::ReviewError::kStoreMissing);
    EXPECT_FALSE(gotInfo);

    // The request error must be cleared first; otherwise there would be no information to launch
    // with and the launch error would go untested.
    review.ForceRequestError(sluice::ReviewError::kNone);
    review.ForceLaunchError(sluice::ReviewError::kLaunchFailed);
    std::optional<sluice::ReviewInfo> info;
    review.RequestReviewFlow(
        [&](sluice::ReviewError, std::optional<sluice::ReviewInfo> i) { info = i; });
    Frame();
    std::optional<sluice::ReviewError> ended;
    review.LaunchReviewFlow(*info, [&](sluice::ReviewError e) { ended = e; });
    Frame();
    EXPECT_EQ(ended, sluice::ReviewError::kLaunchFailed);
    EXPECT_FALSE(review.cardOpen());
}

}  // namespace
