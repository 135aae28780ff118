/*
 * Runs a page of gift chests: InitChests closes and animates the whole grid, and a delayed call
 * then makes the buttons usable. A tap goes to OpenChest, which pays the prize at once through
 * CreditOpening and leaves the showing of it to the OpeningSequence routine. The count chestsOpen
 * ties them together: it picks the key icon to hide, ends the set, and tells the routine when to
 * offer the way out. A rewarded video leads back to InitChests for another set.
 */
#include "progression/ChestHandler.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/settings/StoredSettings.h"
#include "progression/CoinBurst.h"
#include "progression/ProgressionAds.h"
#include "progression/ProgressionScreens.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"

namespace game {

using sluice::Ref;
using sluice::SceneObject;

namespace {
// Zero-based; a chest with fewer than four children has no gift, and the steps that need one are
// skipped.
constexpr int kGiftChild = 3;

// Passes a null object through as null, so callers can use a chest that has since been destroyed
// without checking it first.
SceneObject* Child(SceneObject* o, const char* name) {
    if (!o) return nullptr;
    sluice::Transform* t = o->transform().Find(name);
    return t ? &t->sceneObject() : nullptr;
}

SceneObject* Gift(SceneObject* chest) {
    if (!chest || chest->transform().childCount() <= kGiftChild) return nullptr;
    return &chest->transform().GetChild(kGiftChild).sceneObject();
}

SceneObject* GiftOpening(SceneObject* chest) {
    SceneObject* gift = Gift(chest);
    if (!gift || gift->transform().childCount() == 0) return nullptr;
    return &gift->transform().GetChild(0).sceneObject();
}

void ShowImage(SceneObject* chest, const char* name, bool on) {
    if (SceneObject* o = Child(chest, name)) o->Activate(on);
}

void SetText(SceneObject* chest, const char* name, const std::string& text) {
    if (SceneObject* o = Child(chest, name))
        if (auto* t = o->Get<sluice::Text>()) t->text = text;
}

int SiblingIndex(const SceneObject& o) {
    if (!o.parent()) return 0;
    const auto& kids = o.parent()->children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == &o) return static_cast<int>(i);
    return 0;
}

void StopTweens(sluice::Transform& t) {
    sluice::Engine::Current().tweens().StopTweensOf(&t);
}
}  // namespace

void ChestHandler::OnBecameActive() {
    InitChests();
}

void ChestHandler::ResetChest(SceneObject& chest) {
    chest.transform().SetLocalScale(sluice::Vec3::One());
    // Stops an entrance tween still running on the chest, which would otherwise go on changing the
    // scale just set.
    StopTweens(chest.transform());
}

void ChestHandler::SetChestButtons(bool on) {
    for (const auto& c : chests)
        if (c)
            if (auto* b = c->Get<sluice::Button>()) b->interactable = on;
}

void ChestHandler::InitChests() {
    chestsToHide.clear();
    if (toHide) toHide->Activate(true);
    if (backBtn) backBtn->Activate(false);
    if (rewardTxt) rewardTxt->text.clear();
    // Filled in the grid's child order, so a chest's sibling index is also its index in this list.
    chests.clear();
    if (chestGrid)
        for (const auto& c : chestGrid->children()) chests.emplace_back(c.get());
    // Each chest starts 0.1 s after the one before it: the first at 0.15 s, the third at 0.35 s.
    _delay = 0.15f;
    chestsOpen = 0;
    for (const auto& ref : chests) {
        SceneObject* chest = ref.Get();
        if (!chest) continue;
        // Stays off during the entrance; EnableButtons turns the whole grid on together.
        if (auto* b = chest->Get<sluice::Button>()) b->interactable = false;
        ShowImage(chest, "coin icon", false);
        ShowImage(chest, "Chest selection", false);
        ShowImage(chest, "Coin Box", true);
        SetText(chest, "prizeTxt", "");
        ResetChest(*chest);
        if (SceneObject* gift = Gift(chest)) {
            // A turn about the vertical axis from 360 degrees, seen from the front.
            sluice::Transform* t = &gift->transform();
            sluice::ValueTo(*this, 360, 0, 0.4f,
                            [t](float deg) {
                                sluice::Vec3 s = t->localScale();
                                // The cosine narrows the gift to fake the turn: 1 at 360 degrees,
                                // 0 at 270 (edge on), -1 at 180 (mirrored). Only x is replaced, so
                                // y and z keep their scale.
                                s.x = std::cos(deg * 3.14159265f / 180);
                                t->SetLocalScale(s);
                            })
                .StartAfter(_delay)
                .EaseWith(sluice::Ease::Spring);
        }
        sluice::ScaleFrom(chest->transform(), sluice::Vec3{0, 0, 0}, 0.4f).StartAfter(_delay);
        _delay += 0.1f;
        if (SceneObject* gift = Gift(chest)) {
            // An earlier opening hid this gift and switched its own controller off, so both are
            // turned back on for the new set.
            gift->Activate(true);
            if (auto* own = gift->Get<sluice::AnimationController>()) own->SetEnabled(true);
        }
        if (SceneObject* opening = GiftOpening(chest))
            if (auto* anim = opening->Get<sluice::AnimationController>())
                anim->SetSwitch("open", false);
    }
    for (const auto& k : keys)
        if (k) k->transform().SetLocalScale(sluice::Vec3::One());
    // When the page is set up again within the second, the earlier pending call would enable the
    // buttons too soon.
    CancelCall("EnableButtons");
    CallLater("EnableButtons", 1);
    if (watchVideoForKeys) watchVideoForKeys->Activate(false);
}

void ChestHandler::EnableButtons() {
    SetChestButtons(true);
}

void ChestHandler::OpenChest(SceneObject* chest) {
    if (!chest) return;
    // An opened chest has its button off, so a second tap on it neither pays nor counts.
    if (auto* b = chest->Get<sluice::Button>(); b && !b->interactable) return;
    randChest = SiblingIndex(*chest);
    if (SceneObject* gift = Gift(chest))
        if (auto* own = gift->Get<sluice::AnimationController>()) own->SetEnabled(false);
    if (SceneObject* opening = GiftOpening(chest))
        if (auto* anim = opening->Get<sluice::AnimationController>()) {
            anim->SetEnabled(true);
            anim->SetSwitch("open", true);
        }
    // CreditOpening runs while the arguments are made, so the prize is saved before the routine
    // starts and doesn't depend on the routine finishing.
    StartRoutine(OpeningSequence(Ref<SceneObject>(chest), CreditOpening()));
    // Uses the count before it goes up: the first opening hides keys[0], the third keys[2]. The
    // size check covers a scene with fewer icons.
    if (chestsOpen < static_cast<int>(keys.size()))
        if (SceneObject* key = keys[static_cast<std::size_t>(chestsOpen)].Get())
            key->transform().SetLocalScale({0, 0, 0});
    ++chestsOpen;
    if (auto* b = chest->Get<sluice::Button>()) b->interactable = false;
    ResetChest(*chest);
    // The set is used up, so the remaining chests are locked and put back to full size.
    if (chestsOpen >= kOpeningsPerSet) {
        SetChestButtons(false);
        for (const auto& c : chests)
            if (c) ResetChest(*c);
    }
}

void ChestHandler::OpenRandomChest() {
    if (randChest >= 0 && randChest < static_cast<int>(chests.size()))
        StartRoutine(OpeningSequence(chests[static_cast<std::size_t>(randChest)], CreditOpening()));
}

// The keys are spent and the prize is credited in the frame of the tap, so one commit holds
// both: a kill can neither keep the keys with the prize paid nor lose the prize.
int ChestHandler::CreditOpening() {
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, 0);
    // The draw is multiplied by ten, so prizes are round: 37 pays 370 coins.
    const int prize = sluice::Random::Between(10, 50) * 10;
    lastPrize = prize;
    StoreManager::AddCoins(prize);
    return prize;
}

// Shows an opening whose prize is already saved.
sluice::Routine ChestHandler::OpeningSequence(Ref<SceneObject> chestRef, int prize) {
    if (toHide) toHide->Activate(false);
    chestsToHide.push_back(chestRef);
    co_await sluice::NextFrame();
    // The list holds each chest opened in this set, so gifts hidden earlier are simply hidden
    // again.
    for (const auto& c : chestsToHide)
        if (SceneObject* gift = Gift(c.Get())) gift->Activate(false);
    // Looked up only after the wait, since the chest may have gone in the meantime; the helpers
    // below accept null.
    SceneObject* chest = chestRef.Get();
    ShowImage(chest, "coin icon", true);
    ShowImage(chest, "Chest selection", true);
    SetText(chest, "prizeTxt", std::to_string(prize));
    if (rewardTxt) rewardTxt->text = std::to_string(prize);
    if (effect && chest) {
        SceneObject* fx = sluice::Clone(*effect->sceneObject(), chest);
        fx->transform().SetLocalPosition({1, 1, 1});
        fx->Activate(true);
        if (auto* e = fx->Get<sluice::ParticleEffect>()) e->Play();
        sluice::Destroy(fx, 3);
    }
    CollectCoinAnimation(chest);
    co_await sluice::WaitSeconds(2);
    // Read two seconds after the tap, so openings made in the meantime count too. If a video has
    // already started a new set, the count is back below three and nothing is offered.
    if (chestsOpen >= kOpeningsPerSet) {
        // InitChests doesn't reset the views, so they add up over refills: after 0, 1 or 2
        // rewarded views another is offered, after 3 only the way back.
        const bool refill = watchVideoForKeys && totalVideoViews < kMaxRefills;
        if (refill) watchVideoForKeys->Activate(true);
        if (backBtn) {
            backBtn->Activate(true);
            // Beside the refill COLLECT keeps its place; alone it sits in the middle.
            if (auto* rt = backBtn->Get<sluice::UiRect>()) {
                // Remembered once, before the first overwrite; otherwise a later pass could take
                // the centred 0 for the original place.
                if (!collectX_) collectX_ = rt->anchorOffset.x;
                rt->anchorOffset.x = refill ? *collectX_ : 0;
            }
        }
    }
    co_await sluice::WaitSeconds(1);
}

void ChestHandler::CollectCoinAnimation(SceneObject* chest) {
    progression::CoinBurst burst;
    burst.moveExtraDelay = 0.1f;
    burst.lifetime = 2.5f;
    burst.soundDelay = 1.2f;
    // Coin k sounds at 1.2 + 0.12 * k seconds, so the last of the default ten (k = 9) sounds at
    // 2.28 s, before the copies are destroyed at 2.5 s.
    burst.soundStep = 0.12f;
    ProgressionScreens* s = ProgressionScreens::Current();
    burst.Play(coinRef.Get(), chest, destinationPoint.Get(), s && s->EffectsAudible());
}

void ChestHandler::WatchVideoToGetKeys() {
    ProgressionAds* ads = ProgressionAds::IfPresent();
    if (!ads) return;
    // The callback may come after the page is gone, so it holds a Ref and looks the page up again.
    Ref<ChestHandler> self(this);
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        ChestHandler* page = self.Get();
        if (!page || !rewarded) return;
        if (page->watchVideoForKeys) page->watchVideoForKeys->Activate(false);
        // Sets chestsOpen back to 0, which is what grants three more openings; an unrewarded video
        // returns above and leaves the offer standing.
        page->InitChests();
        ++page->totalVideoViews;
    });
}

void ChestHandler::ShowLC() {
    if (ProgressionScreens* s = ProgressionScreens::Current()) s->ShowLCUIFromChest();
}

}  // namespace game
