/*
 * Shows one follow button whose page is still unused and hands the reward to the ad manager's
 * prompts when it is clicked. GetBtnDisplay makes the choice from four stored flags and a stored
 * starting place, which it moves on as it looks. The click handlers end with the same call, so the
 * panel is refreshed after a press. The kUsed table, the buttons array and the BtnType values must
 * keep one order, since a single index serves all three.
 */
#include "ads/house_ads/SocialBtnsController.h"

#include <string>

#include "ads/manager/AdManager.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"

namespace game {

namespace {

constexpr int kButtons = 4;

// The used flags in the panel's cycle order.
constexpr const SaveKeys::FlagKey* kUsed[kButtons] = {
    &SaveKeys::facebookUsed, &SaveKeys::youtubeUsed, &SaveKeys::twitterUsed,
    &SaveKeys::instagramUsed};

bool Unused(int button) {
    // A missing flag reads as "false", so a page with nothing stored counts as unused.
    return sluice::StoredSettings::GetString(kUsed[button]->name, "false") == "false";
}

}  // namespace

void SocialBtnsController::OnCreated() {
    Instance = this;
}

void SocialBtnsController::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void SocialBtnsController::OnBecameActive() {
    Open();
}

void SocialBtnsController::Open() {
    if (!sceneObject()->activeOwn()) {
        // Becoming active opens it again, once.
        sceneObject()->Activate(true);
        // Without this return the part below would run twice, and GetBtnDisplay would move the
        // turn on an extra time.
        return;
    }
    auto show = [](const sluice::Ref<sluice::Text>& text, int coins) {
        if (text) text->text = std::to_string(coins);
    };
    show(FBCoinsTxt, FBRewardCoins);
    show(YoutubeCoinsTxt, YoutubeRewardCoins);
    show(TwitterCoinsTxt, TwitterRewardCoins);
    show(InstagramCoinsTxt, InstagramRewardCoins);
    BtnType =
        sluice::StoredSettings::GetInt(SaveKeys::scocialBtnType.name, SaveKeys::scocialBtnType.def);
    hideAllBtns();
    GetBtnDisplay();
}

void SocialBtnsController::Close() {
    sceneObject()->Activate(false);
}

void SocialBtnsController::hideAllBtns() {
    for (const auto* button : {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn})
        if (*button) (*button)->Activate(false);
}

void SocialBtnsController::GetBtnDisplay() {
    hideAllBtns();
    IsFoundPossibility = false;
    bool anyUnused = false;
    for (int b = 0; b < kButtons; ++b) anyUnused = anyUnused || Unused(b);
    // Leaving here keeps the buttons hidden, IsFoundPossibility false and the stored start
    // unchanged.
    if (!anyUnused) return;
    int stored =
        sluice::StoredSettings::GetInt(SaveKeys::scocialBtnType.name, SaveKeys::scocialBtnType.def);
    if (stored < 0 || stored >= kButtons) stored = 0;
    const sluice::Ref<sluice::SceneObject>* buttons[kButtons] = {&FacebookBtn, &YoutubeBtn,
                                                                 &TwitterBtn, &InstagramBtn};
    // Say the start is 1, YouTube is used and Twitter is not: 1 is skipped, 2 is shown and 3 is
    // stored, so the next call begins with Instagram. The check above means that one of the four
    // steps finds a button.
    for (int step = 0; step < kButtons; ++step) {
        const int b = stored;
        stored = (stored + 1) % kButtons;  // every button looked at moves the start on
        if (!Unused(b)) continue;
        BtnType = b;
        IsFoundPossibility = true;
        if (*buttons[b]) (*buttons[b])->Activate(true);
        break;
    }
    sluice::StoredSettings::SetInt(SaveKeys::scocialBtnType.name, stored);
}

void SocialBtnsController::FacebookBtnClick() {
    if (AdManager::Instance) AdManager::Instance->prompts.FBLike(FBRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
    if (AdManager::Instance) AdManager::Instance->prompts.YoutubeSubscribe(YoutubeRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
    if (AdManager::Instance) AdManager::Instance->prompts.TwitterFollow(TwitterRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
    if (AdManager::Instance) AdManager::Instance->prompts.InstagramFollow(InstagramRewardCoins);
    GetBtnDisplay();
}

}  // namespace game
