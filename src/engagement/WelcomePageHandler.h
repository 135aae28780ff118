#pragma once
// The welcome page: shown at start-up until the player accepts the terms, which stores
// "IsGotWelcomeGift". Its object stays active and holds the page, which is shown and hidden;
// closing hands back to start-up, which opens the page again while the key is missing.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class Button;
class SceneObject;
class Text;
}  // namespace sluice

namespace game {

class WelcomePageHandler : public sluice::ComponentOf<WelcomePageHandler> {
  public:
    static constexpr float kSlideFrom = 1000;  // reference pixels above its place
    static constexpr float kSlideSeconds = 0.4f;

    static inline WelcomePageHandler* Instance = nullptr;

    sluice::Ref<sluice::SceneObject> page;   // what Open shows and Close hides
    sluice::Ref<sluice::SceneObject> PopUp;  // the panel that slides in
    sluice::Ref<sluice::Button> ClaimBtn;
    sluice::Ref<sluice::Text> Desc;
    // Scene data: start-up's next step after closing, and the two documents' pages.
    std::function<void()> onClosed;
    std::function<void()> openTerms;
    std::function<void()> openPrivacy;

    void OnCreated() override;
    void OnDestroyed() override;

    bool showing() const;
    void Open();
    void Close();
    void AcceptClicked();
    void CloseAppClicked();
    void TermsClicked();
    void PrivacyPolicyClicked();
    void claimBtnClick();
};

}  // namespace game
