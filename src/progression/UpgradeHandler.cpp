/*
 * Runs the fish page, where fish are chosen, bought with coins or unlocked by a rewarded video,
 * and where videos also earn coins. The unlock list is a static cache of the stored array, and
 * selectUpgrade is the fish the buttons act on. Opening the page reloads the unlocks and repaints
 * the cells. A purchase or video saves the unlock and the worn fish first, and then UnlockSequence
 * only shows the result. Static saving lets a video pay out even after the page is gone.
 */
#include "progression/UpgradeHandler.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Toast.h"
#include "progression/CoinBurst.h"
#include "progression/MenuPages.h"
#include "progression/PrefsCodec.h"
#include "progression/ProgressionAds.h"
#include "progression/ProgressionScreens.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"

namespace game {

using sluice::Ref;
using sluice::SceneObject;

namespace {
constexpr const char* kSelect = "Select";
constexpr const char* kWorn = "WORN";
const sluice::Color kWornCell{1.0f, 0.78f, 0.25f, 1};

// Accepts a null cell and returns null for a missing child, so lookups can be chained without
// checks in between.
SceneObject* Child(SceneObject* cell, const char* name) {
    if (!cell) return nullptr;
    sluice::Transform* t = cell->transform().Find(name);
    return t ? &t->sceneObject() : nullptr;
}

sluice::Text* ChildText(SceneObject* cell, const char* name) {
    SceneObject* o = Child(cell, name);
    return o ? o->Get<sluice::Text>() : nullptr;
}

ProgressionScreens* Screens() {
    return ProgressionScreens::Current();
}
}  // namespace

void UpgradeHandler::ResetStatics() {
    totalUpgrades = 9;
    unlocked.clear();
    selectUpgrade = 0;
}

std::vector<bool> UpgradeHandler::LoadUnlocks() {
    const auto& key = SaveKeys::charactersBought;
    std::vector<bool> a = PrefsCodec::GetBoolArray(key.name, key.defValue, key.defSize);
    // A shorter stored array is padded with locked fish, so index 0 exists and each fish has an
    // entry; a longer one keeps its extra entries.
    if (static_cast<int>(a.size()) < kFishCount) a.resize(kFishCount, false);
    a[0] = true;
    // Written back at once, so the store also holds fish 0 as owned and the full length.
    PrefsCodec::SetBoolArray(key.name, a);
    unlocked = a;
    return a;
}

// Looks only at the cache: until LoadUnlocks has run it is empty and even fish 0 reads as locked.
bool UpgradeHandler::IsUnlocked(int fish) {
    return fish >= 0 && fish < static_cast<int>(unlocked.size()) &&
           unlocked[static_cast<std::size_t>(fish)];
}

int UpgradeHandler::FishesAvailable() {
    return sluice::StoredSettings::GetInt(SaveKeys::fishesAvailable.name,
                                          SaveKeys::fishesAvailable.def);
}

int UpgradeHandler::WornFish() {
    const int fish =
        sluice::StoredSettings::GetInt(SaveKeys::wornFish.name, SaveKeys::wornFish.def);
    if (fish <= 0 || fish >= kFishCount) return 0;
    // May be called before a page has filled the cache; without this load an owned fish would read
    // as fish 0.
    if (unlocked.empty()) LoadUnlocks();
    return IsUnlocked(fish) ? fish : 0;
}

// Checks the range but not ownership, so callers save the unlock first.
void UpgradeHandler::Wear(int fish) {
    if (fish < 0 || fish >= kFishCount) return;
    sluice::StoredSettings::SetInt(SaveKeys::wornFish.name, fish);
    if (ProgressionScreens* s = Screens()) s->SetupCannon();
}

std::string UpgradeHandler::NotYetAvailable(int fish) {
    const ProgressionScreens* s = Screens();
    // How many fish bars must still fill. SelectFish calls this only for a fish beyond the
    // available count, so it is at least 1.
    const int bars = fish - FishesAvailable();
    const int levels =
        (s ? s->LevelsToNextFish() : kFishBetweenBars) + (bars - 1) * kFishBetweenBars;
    return "Finish " + std::to_string(levels) + (levels == 1 ? " more level" : " more levels");
}

// A cell's place among its parent's children is its fish number, so reordering the cells in the
// scene changes which fish each one sells. A cell without a parent counts as fish 0.
int UpgradeHandler::CellIndex(const SceneObject& cell) {
    const SceneObject* parent = cell.parent();
    if (!parent) return 0;
    const auto& kids = parent->children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == &cell) return static_cast<int>(i);
    return 0;
}

// Searches by fish number because the order of upgrades need not match the order of the children.
SceneObject* UpgradeHandler::Cell(int fish) const {
    for (const auto& c : upgrades)
        if (c && CellIndex(*c) == fish) return c.Get();
    return nullptr;
}

void UpgradeHandler::OnCreated() {
    totalUpgrades = kFishCount;
    LoadUnlocks();
    selectUpgrade = WornFish();
    // Colours are recorded before MarkWornCell first tints a cell, or the worn tint would be kept
    // as a cell's own colour. Empty slots get white so that indexes stay in step with upgrades.
    cellColors_.clear();
    for (const auto& ref : upgrades) {
        const auto* face = ref ? ref->Get<sluice::Image>() : nullptr;
        cellColors_.push_back(face ? face->color : sluice::Color{1, 1, 1, 1});
    }
    for (const auto& ref : upgrades) {
        SceneObject* cell = ref.Get();
        if (!cell) continue;
        const int i = CellIndex(*cell);
        if (sluice::Text* price = ChildText(cell, "FishPrice")) {
            // The remainder keeps the index below kFishCount even when there are more cells than
            // fish.
            price->text = std::to_string(prices[static_cast<std::size_t>(i % kFishCount)]);
            if (IsUnlocked(i)) price->text = kSelect;
        }
        if (IsUnlocked(i))
            if (SceneObject* video = Child(cell, "VideoBtn")) video->Activate(false);
        if (i == 0)
            if (sluice::Text* price = ChildText(cell, "FishPrice")) price->text = kSelect;
    }
    // Taken while the cells still show their own fish; OnBecameActive may later put lockFish over
    // them and needs these to restore the picture.
    fishImages.clear();
    for (const auto& ref : upgrades) {
        SceneObject* fish = Child(ref.Get(), "Fish");
        auto* img = fish ? fish->Get<sluice::Image>() : nullptr;
        fishImages.push_back(img ? img->sprite : sluice::Sprite{});
    }
    SetupCannonPreview(selectUpgrade);
}

// Uses two indexes: n is the slot in upgrades, which finds the saved colour, and i is the fish
// number, which is compared with the worn fish. Cells of locked fish keep their price text.
void UpgradeHandler::MarkWornCell() {
    const int worn = WornFish();
    for (std::size_t n = 0; n < upgrades.size(); ++n) {
        SceneObject* cell = upgrades[n].Get();
        if (!cell) continue;
        const int i = CellIndex(*cell);
        if (auto* face = cell->Get<sluice::Image>(); face && n < cellColors_.size())
            face->color = i == worn ? kWornCell : cellColors_[n];
        if (sluice::Text* price = ChildText(cell, "FishPrice"); price && IsUnlocked(i))
            price->text = i == worn ? kWorn : kSelect;
    }
}

void UpgradeHandler::OnBecameActive() {
    if (ProgressionScreens* s = Screens()) s->SetPause(true);
    ShowSelectButton();
    ShowPrice(selectUpgrade);
    LoadUnlocks();
    // Also true for an empty list, so the pictures are captured here if there are none yet or none
    // of them has a name.
    const bool empty = std::all_of(fishImages.begin(), fishImages.end(),
                                   [](const sluice::Sprite& s) { return s.name.empty(); });
    if (empty) {
        fishImages.clear();
        for (const auto& ref : upgrades) {
            SceneObject* fish = Child(ref.Get(), "Fish");
            auto* img = fish ? fish->Get<sluice::Image>() : nullptr;
            fishImages.push_back(img ? img->sprite : sluice::Sprite{});
        }
    }
    const int available = FishesAvailable();
    for (std::size_t n = 0; n < upgrades.size(); ++n) {
        SceneObject* cell = upgrades[n].Get();
        SceneObject* fish = Child(cell, "Fish");
        auto* img = fish ? fish->Get<sluice::Image>() : nullptr;
        if (!img) continue;
        const int i = CellIndex(*cell);
        // A cell with a VideoBtn is never drawn as locked, since a video can unlock it at any
        // level. With 3 fish available, an unowned fish 5 without that button shows lockFish,
        // while fish 3 shows its own picture.
        const bool locked = i > available && !IsUnlocked(i) && !Child(cell, "VideoBtn");
        img->sprite = locked ? lockFish : fishImages[n];
    }
    // Comes after LoadUnlocks, so the labels follow the stored unlocks.
    MarkWornCell();
}

void UpgradeHandler::OnBecameInactive() {
    // Releases the pause set on opening, whichever way the page was closed.
    if (ProgressionScreens* s = Screens()) s->SetPause(false);
}

void UpgradeHandler::EveryFrame() {
    if (prevBtn) prevBtn->interactable = selectUpgrade > 0;
    if (nxtBtn) nxtBtn->interactable = selectUpgrade < totalUpgrades;
}

// Reads the cached unlocks for selectUpgrade, so both must be up to date before the call.
void UpgradeHandler::ShowSelectButton() {
    const bool owned = IsUnlocked(selectUpgrade);
    if (selectBtn) selectBtn->Activate(owned);
    // BUY and SELECT share their place: only one shows.
    if (buyBtn && selectBtn) buyBtn->Activate(!owned);
}

void UpgradeHandler::ShowPrice(int fish) {
    if (fishBuyPriceTxt && fish >= 0 && fish < kFishCount)
        fishBuyPriceTxt->text = std::to_string(prices[static_cast<std::size_t>(fish)]);
}

void UpgradeHandler::SelectFish(SceneObject* cell) {
    if (!cell) return;
    const int k = CellIndex(*cell);
    // Video cells skip the availability check below. While the button is active a tap also starts
    // the video; once the unlock has hidden it, a tap only selects the fish.
    if (SceneObject* video = Child(cell, "VideoBtn")) {
        selectUpgrade = k;
        ShowSelectButton();
        SetupCannonPreview(k);
        if (video->activeOwn()) {
            WatchToUnlock(k);
            SceneObject* fish = Child(cell, "Fish");
            auto* img = fish ? fish->Get<sluice::Image>() : nullptr;
            // Saved pictures are indexed by slot, so the cell's slot is searched for instead of
            // using k.
            for (std::size_t n = 0; img && n < upgrades.size(); ++n)
                if (upgrades[n].Get() == cell && n < fishImages.size()) img->sprite = fishImages[n];
        }
        return;
    }
    // Returns before anything changes, so the earlier selection, preview and price stay.
    if (FishesAvailable() < k) {
        sluice::Toast::Show(NotYetAvailable(k));  // say why the tap does nothing
        return;
    }
    SetupCannonPreview(k);
    selectUpgrade = k;
    ShowSelectButton();
    // Fish 0 is always owned, so it has no price to show.
    if (k != 0) ShowPrice(k);
}

// Acts on the selected fish: an owned one is worn and the selection closes, another is bought if
// the coins suffice. With too few coins nothing changes.
void UpgradeHandler::BuyChar() {
    const int k = selectUpgrade;
    ProgressionScreens* s = Screens();
    if (IsUnlocked(k)) {
        Wear(k);
        if (s) s->CloseFishSelection();
        return;
    }
    // The range test comes first because it guards the price lookup. Having exactly the price is
    // enough: 500 coins buy a 500-coin fish and leave 0.
    if (k < kFishCount && StoreManager::GetCoins() >= prices[static_cast<std::size_t>(k)]) {
        // The price, the fish and wearing it go in the same frame's commit: a kill can never
        // keep one without the other. The page stays open on the fish just bought.
        StoreManager::DeductCoins(prices[static_cast<std::size_t>(k)]);
        // Must come before Wear, which repaints the cannon: WornFish gives fish 0 for a fish not
        // yet owned.
        SaveUnlock(k);
        Wear(k);
        StartRoutine(UnlockSequence(k, 0), "UnlockSequence");
        return;
    }
    sluice::Log::Debug("Not enough coins ", StoreManager::GetCoins());
}

void UpgradeHandler::SaveUnlock(int fish) {
    // Starts from a fresh read of the store, so unlocks already saved are kept and only this
    // fish's entry is added.
    std::vector<bool> a = LoadUnlocks();
    if (fish >= 0 && fish < static_cast<int>(a.size())) a[static_cast<std::size_t>(fish)] = true;
    PrefsCodec::SetBoolArray(SaveKeys::charactersBought.name, a);
    unlocked = a;
}

// Shows an unlock that is already saved.
sluice::Routine UpgradeHandler::UnlockSequence(int fish, float delay) {
    co_await sluice::WaitSeconds(delay);
    if (unlockEffect) unlockEffect->Play();
    if (ProgressionScreens* s = Screens()) s->SetupCannon();
    ShowSelectButton();
    SceneObject* cell = Cell(fish);
    if (sluice::Text* price = ChildText(cell, "FishPrice")) price->text = kSelect;
    if (SceneObject* video = Child(cell, "VideoBtn")) video->Activate(false);
    // Last on purpose: it turns the Select text set above into WORN when this fish is the one
    // worn.
    MarkWornCell();
}

void UpgradeHandler::WatchToUnlock(int fish) {
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (!ads) return;
    // The page may close while the video plays. The fish number is captured by value and the
    // saving needs no page, so the Ref serves only the display.
    Ref<UpgradeHandler> self(this);
    ads->ShowRewardVideoWithCallback([self, fish](bool rewarded) {
        if (!rewarded) return;
        // Earned is paid, whether or not the page is still there to show it.
        SaveUnlock(fish);
        Wear(fish);
        if (UpgradeHandler* page = self.Get())
            page->StartRoutine(page->UnlockSequence(fish, 0), "UnlockSequence");
    });
}

void UpgradeHandler::WatchToAddCoins(sluice::Button* button) {
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (!ads) return;
    Ref<UpgradeHandler> self(this);
    Ref<sluice::Button> btn(button);
    // Copied before the video starts, because the callback cannot read reward once the page is
    // gone.
    const int offered = reward;
    ads->ShowRewardVideoWithCallback([self, btn, offered](bool rewarded) {
        if (!rewarded) return;
        UpgradeHandler* page = self.Get();
        // Earned is paid, whether or not the page is still there to show it.
        if (!page) {
            StoreManager::AddCoins(offered);
            return;
        }
        page->AddCoinsFromVideo();
        // Tests the amount offered, not reward, which AddCoinsFromVideo may just have raised. If
        // the last reward were 3000, a 2000 video would raise reward to 3000 and must leave the
        // button usable for that final one.
        if (offered >= kLastVideoReward)
            if (sluice::Button* b = btn.Get()) b->interactable = false;
    });
}

// The coins are credited at once; the flying coins show what is already saved, and the page
// may close at any moment without losing them.
void UpgradeHandler::AddCoinsFromVideo() {
    StoreManager::AddCoins(reward);
    // Raised only after paying, so the label shows what the next video gives; from
    // kLastVideoReward on it stays as it is.
    if (reward < kLastVideoReward) {
        reward += 1000;
        if (videoRewardCoinsTxt) videoRewardCoinsTxt->text = std::to_string(reward);
    }
    CollectCoinAnimation();
}

void UpgradeHandler::CollectCoinAnimation() {
    progression::CoinBurst burst;
    burst.moveExtraDelay = 0.1f;
    burst.lifetime = 2.5f;
    ProgressionScreens* s = Screens();
    burst.soundDelay = 1.2f;
    burst.soundStep = 0.12f;
    // Without an installed link the burst plays silently.
    burst.Play(coinRef.Get(), nullptr, destinationPoint.Get(), s && s->EffectsAudible());
}

void UpgradeHandler::Next() {
    // Clamped to the fish range, so stepping past the last fish stays on it.
    selectUpgrade = std::clamp(selectUpgrade + 1, 0, totalUpgrades - 1);
    if (upgradeCamera)
        sluice::MoveLocalTo(upgradeCamera->transform(),
                            {-700 * static_cast<float>(selectUpgrade), 0, 0}, 1);
}

void UpgradeHandler::Prev() {
    // Stops at fish 0, where x is back at 0.
    selectUpgrade = std::clamp(selectUpgrade - 1, 0, totalUpgrades - 1);
    if (upgradeCamera)
        sluice::MoveLocalTo(upgradeCamera->transform(),
                            {-700 * static_cast<float>(selectUpgrade), 0, 0}, 1);
}

void UpgradeHandler::CloseMe() {
    if (blackScreen) sluice::FadeTo(*blackScreen, 1, 0.1f);
}

void UpgradeHandler::BackFromUpgrade() {
    if (ProgressionScreens* s = Screens()) s->ShowPage(game::MenuPage::kLevelSelection);
}

void UpgradeHandler::SetupCannonPreview(int index) {
    // An index without an image leaves the preview as it was.
    if (cannonPreview && index >= 0 && index < static_cast<int>(cannonImages.size()))
        cannonPreview->sprite = cannonImages[static_cast<std::size_t>(index)];
}

void UpgradeHandler::CloseFishSelection() {
    if (ProgressionScreens* s = Screens()) s->CloseFishSelection();
}

}  // namespace game
