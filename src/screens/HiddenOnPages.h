#pragma once
// Hides parts of the level while chosen pages of the scene's UI controller are requested
// (the trajectory dots behind the result pages), and shows them again on the others.
// Checked after every frame, so objects made during the frame follow at once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace game {

class HiddenOnPages : public sluice::ComponentOf<HiddenOnPages> {
  public:
    std::vector<sluice::Ref<sluice::SceneObject>> targets;
    std::vector<int> pages;  // page indices of UIHandlerBase

    void AfterEveryFrame() override;
};

}  // namespace game
