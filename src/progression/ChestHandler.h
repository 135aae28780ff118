#pragma once
// The chest page, opened from the level-complete page with three keys: a grid of closed
// gifts of which three may be opened, each using up a key icon and paying a random prize of
// 100 to 490 coins (credited 2 s after the tap, as the coins land). After the third opening the
// page offers the way back and, at most three times a visit, a video for three more openings.
// The stored keys are cleared by the first opening, not by opening the page.
//
// Each chest: a button; children "coin icon" (image), "Coin Box", "Chest selection" (image,
// the highlight), "prizeTxt" (text) and, as its fourth child, the gift, with an
// AnimationController, whose first child carries the opening AnimationController (bool "open").
// Times are game time.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"

namespace game {

class ChestHandler : public sluice::ComponentOf<ChestHandler> {
  public:
    static constexpr int kOpeningsPerSet = 3;
    static constexpr int kMaxRefills = 3;

    // --- Scene settings ---
    sluice::Ref<sluice::SceneObject> chestGrid;
    std::vector<sluice::Ref<sluice::SceneObject>> keys;  // at least three icons
    sluice::Ref<sluice::SceneObject> toHide;
    sluice::Ref<sluice::SceneObject> backBtn;
    sluice::Ref<sluice::SceneObject> watchVideoForKeys;
    sluice::Ref<sluice::Text> rewardTxt;
    sluice::Ref<sluice::ParticleEffect> effect;
    sluice::Ref<sluice::SceneObject> coinRef, destinationPoint;

    // --- Page state ---
    std::vector<sluice::Ref<sluice::SceneObject>> chests;
    int chestsOpen = 0;
    int randChest = 0;
    std::vector<sluice::Ref<sluice::SceneObject>> chestsToHide;
    int totalVideoViews = 0;
    std::optional<float> collectX_;  // COLLECT's place beside the refill button
    float _delay = 0;
    int lastPrize = 0;  // the prize of the last opening

    void OnBecameActive() override;

    // Button handlers.
    void OpenChest(sluice::SceneObject* chest);
    void WatchVideoToGetKeys();
    void ShowLC();
    void OpenRandomChest();

    void InitChests();
    void EnableButtons();

  private:
    int CreditOpening();
    sluice::Routine OpeningSequence(sluice::Ref<sluice::SceneObject> chest, int prize);
    void CollectCoinAnimation(sluice::SceneObject* chest);
    void SetChestButtons(bool on);
    static void ResetChest(sluice::SceneObject& chest);
};

}  // namespace game
