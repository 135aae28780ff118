#pragma once
// A text that counts up from 0 to a value.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

class ValueScrollAnim : public sluice::ComponentOf<ValueScrollAnim> {
  public:
    float duation = 2;  // seconds of counting
    float delay = 1;    // seconds before counting starts
    sluice::Ref<sluice::Text> txt;

    void ShowValue(int scoreGot);
    void OnUpdateVal(int val);
};

}  // namespace game
