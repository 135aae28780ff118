#pragma once
// The preview on the fish-unlock page: the next fish that level progress makes available.
#include <vector>

#include "platform/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

class FishesHandler : public sluice::ComponentOf<FishesHandler> {
  public:
    std::vector<sluice::Sprite> cannonSkins;  // by fish number
    sluice::Ref<sluice::Image> cannonPreview;
    bool fishUnlockPage = false;  // set on the fish-unlock page

    // Shows the fish numbered by "_fishesAvail" (clamped to the fish there are).
    void OnBecameActive() override;
};

}  // namespace game
