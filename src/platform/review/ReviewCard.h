#pragma once
// The in-app review card: a store-like card over the game asking for a star rating, with the
// buttons "Review Star 1" to "Review Star 5" and "Review Not Now" (ordinary buttons, so
// scripted sessions can press them by name). It sits on a canvas above the game's and the
// test ads' (below the toast), takes every click while open, is kept across scene loads and
// follows InAppReview::Current() every frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {

class SceneObject;

class ReviewCard : public ComponentOf<ReviewCard> {
  public:
    static constexpr int kSortingOrder = 31500;
    static constexpr int kStars = 5;

    // Shows the card, making it on first use; nothing without an engine.
    static void Open();
    static void CloseIfOpen();
    static ReviewCard* Find();

    bool open() const;

    void OnCreated() override;
    void EveryFrame() override;

  private:
    void Build();
    Ref<SceneObject> panel_;
};

}  // namespace sluice
