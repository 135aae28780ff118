#pragma once
// Guards a page button against a second press: the first click locks it; the button opens
// again each time its object is switched on, when ActiveOnEnable is set.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

class PageBackButton : public sluice::ComponentOf<PageBackButton> {
  public:
    sluice::Ref<sluice::Button> btn;
    bool ActiveOnEnable = false;

    void BeforeFirstFrame() override;
    void OnBecameActive() override;
    void DisableBtn();
};

}  // namespace game
