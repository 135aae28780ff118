#pragma once
// The rate popup: the player taps a star; four or five stars offer the store page, fewer a
// thank-you. Either marks the game rated ("IsRated" "true", written before anything opens) and
// raises RateSuccessCallBack. With the configuration's IsAppReviewOn at 1 opening it starts the
// store's in-app review instead. Closing tells the ad manager the prompt is done, which
// releases a level waiting for it. Created shown; hides itself.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class SceneObject;
class Text;
}  // namespace sluice

namespace game {

class RatePopHandler : public sluice::ComponentOf<RatePopHandler> {
  public:
    static constexpr float kGrantDelay = 2;  // seconds of game time before the rating coins
    static constexpr int kStoreStars = 4;    // from this many stars the store page is offered

    using RateSuccessCheck = std::function<void()>;

    static inline RatePopHandler* Instance = nullptr;
    static void ResetStatics();

    sluice::Ref<sluice::SceneObject> PopUp;
    std::vector<sluice::Ref<sluice::SceneObject>> FillStars;  // left to right
    sluice::Ref<sluice::SceneObject> RateBtn;
    sluice::Ref<sluice::SceneObject> ThankYouBtn;
    sluice::Ref<sluice::Text> Desc;
    std::string packageId;  // scene data: the app's identifier, for its store page

    // RateSuccessCallBack: listeners stay until removed; the id removes one.
    static int AddRateSuccessCallBack(RateSuccessCheck listener);
    static void RemoveRateSuccessCallBack(int id);

    void OnCreated() override;
    void OnDestroyed() override;

    bool showing() const;
    void Open();
    void Close();
    void StarClick(int StarCount);
    void ThankYouClick();
    void RateClick();

  private:
    static void RaiseRateSuccess();
    void MarkRated();
};

}  // namespace game
