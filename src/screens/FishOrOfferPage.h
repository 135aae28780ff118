#pragma once
// Page 3 of the level scene is both the fish selection and the continue offer. Put on that
// page, it shows the offer's card while the offer's countdown runs and the fish card
// otherwise, so the fish button never opens a stale offer and the offer never shows fish.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace game {

class FishOrOfferPage : public sluice::ComponentOf<FishOrOfferPage> {
  public:
    sluice::Ref<sluice::SceneObject> fishCard;
    sluice::Ref<sluice::SceneObject> offerCard;

    void OnBecameActive() override;
};

}  // namespace game
