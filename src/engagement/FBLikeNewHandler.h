#pragma once
// The like button: marks its first press ("FBlikeEvent") and shares the game through the ad
// manager.
#include "platform/core/Component.h"

namespace game {

class FBLikeNewHandler : public sluice::ComponentOf<FBLikeNewHandler> {
  public:
    void LikeBtnClick();
};

}  // namespace game
