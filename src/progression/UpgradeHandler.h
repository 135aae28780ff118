#pragma once
// The fish page: the level scene's fish selection and the menu's upgrade page. Ten fish in a
// grid of cells; fish 0 is owned from the start, the others become available through level
// progress ("_fishesAvail") and are then bought with coins, or unlocked by a rewarded video
// when their cell carries a "VideoBtn". The selected fish is the one the cannon wears. A
// video-for-coins button pays 1000, 2000 and 3000 coins on one page instance, then locks.
//
// Cells: a cell's position among its siblings is its fish number; each has a child "FishPrice"
// (a text), a child "Fish" (an image) and may have a child "VideoBtn". Times are game time.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"

namespace game {

class UpgradeHandler : public sluice::ComponentOf<UpgradeHandler> {
  public:
    static constexpr int kFishCount = 10;
    static constexpr std::array<int, kFishCount> prices = {0,    2000, 2500,  4000,  5000,
                                                           6000, 8000, 10000, 12000, 13000};
    static constexpr int kFirstVideoReward = 1000;
    static constexpr int kLastVideoReward = 3000;

    // Number of fish: 10 once a fish page has been created (9 before).
    static inline int totalUpgrades = 9;
    // The last loaded copy of the stored unlocks.
    static inline std::vector<bool> unlocked;
    // The fish selected on the page; a page opens on the worn fish.
    static inline int selectUpgrade = 0;
    static constexpr int kFishBetweenBars = 4;  // completions per fish bar after the first
    static void ResetStatics();

    // --- Scene settings ---
    std::vector<sluice::Ref<sluice::SceneObject>> upgrades;  // the cells
    sluice::Sprite lockFish;
    sluice::Ref<sluice::Image> cannonPreview;
    std::vector<sluice::Sprite> cannonImages;
    sluice::Ref<sluice::SceneObject> selectBtn;
    sluice::Ref<sluice::SceneObject> buyBtn;  // optional: hidden while SELECT shows
    sluice::Ref<sluice::Text> fishBuyPriceTxt;
    sluice::Ref<sluice::ParticleEffect> unlockEffect;
    sluice::Ref<sluice::Text> videoRewardCoinsTxt;
    sluice::Ref<sluice::SceneObject> coinRef, destinationPoint;
    sluice::Ref<sluice::Image> blackScreen;
    sluice::Ref<sluice::SceneObject> upgradeCamera;
    sluice::Ref<sluice::Button> prevBtn, nxtBtn;

    // --- Page state ---
    std::vector<sluice::Sprite> fishImages;  // each cell's own picture
    int reward = kFirstVideoReward;          // what the next video-for-coins pays

    void OnCreated() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;
    void EveryFrame() override;

    // Button handlers.
    void SelectFish(sluice::SceneObject* cell);
    void BuyChar();
    void WatchToUnlock(int fish);
    void WatchToAddCoins(sluice::Button* button);
    void AddCoinsFromVideo();
    void Next();
    void Prev();
    void CloseMe();
    void BackFromUpgrade();
    void SetupCannonPreview(int index);
    // Hands the page back to the UI controller (the delayed close after a purchase).
    void CloseFishSelection();

    // The stored unlocks, at least kFishCount long (a shorter or damaged array is extended
    // with locked entries), entry 0 forced on and written back.
    static std::vector<bool> LoadUnlocks();
    static bool IsUnlocked(int fish);
    static int FishesAvailable();
    // The fish the cannon wears (stored), 0 unless it is owned.
    static int WornFish();
    // Wears an owned fish: stored, and the running level's cannon is dressed in it.
    static void Wear(int fish);
    // "Finish N more levels": why a fish that is not yet available cannot be bought.
    static std::string NotYetAvailable(int fish);

  private:
    // Stores the fish as owned (in the frame of the purchase or the video's reward).
    static void SaveUnlock(int fish);
    sluice::Routine UnlockSequence(int fish, float delay);
    void CollectCoinAnimation();
    sluice::SceneObject* Cell(int fish) const;
    void ShowSelectButton();
    void ShowPrice(int fish);
    // The worn fish's cell reads "WORN" and is lit.
    void MarkWornCell();
    std::vector<sluice::Color> cellColors_;  // each cell's own colour
    static int CellIndex(const sluice::SceneObject& cell);
};

}  // namespace game
