#pragma once
// A page: animates its element groups in each time it is switched on, locks its buttons
// until the page has settled, and animates them out before switching itself off.
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"
#include "screens/CommonUIActions.h"
#include "screens/UiElementSet.h"

namespace game {

class UIBase : public sluice::ComponentOf<UIBase, CommonUIActions> {
  public:
    UiElementSet topElements;
    UiElementSet bottomElements;
    UiElementSet leftElements;
    UiElementSet rightElements;
    UiElementSet onlyFadeElements;  // its easings also serve every fade of the page
    UiElementSet AnimElements;      // pulse while IsScaleAnim
    UiElementSet scaleElements;     // grow from zero
    bool needBtnOpenSound = true;   // off: top elements show at rest at once
    float totalDelay = 0;  // seconds until the buttons take presses; grows once at creation
    std::vector<sluice::Ref<sluice::Button>> buttons;
    bool needTweenOut = true;
    bool needFade = true;  // fading in only
    bool IsScaleAnim = false;
    // Animate on the unscaled clock, for a page shown while the game is paused.
    bool ignoreTimeScale = false;

    void OnCreated() override;
    void OnBecameActive() override;

    void TweenInAllElements();
    void TweenOutAllElements();
    void ScaleAllElements();
    virtual void OnCompleteTween();
    void FadeIn(sluice::UiRect* gob, float delay, float _time);
    void FadeOut(sluice::UiRect* gob, float _time);
    void ScaleLoopObjects();
    void StopScaleLoopObjects();
    void ActiveButtons();
    void DeActiveButtons();
    void CalcTotalPageDelayToSettle();

  private:
    // Runs the named operation after the delay, on the clock the page animates by.
    void CallAfter(std::string_view operation, float seconds);
    void SlideIn(const UiElementSet& set, sluice::Vec2 offset);
    void SlideOut(const UiElementSet& set, sluice::Vec2 offset);
};

}  // namespace game
