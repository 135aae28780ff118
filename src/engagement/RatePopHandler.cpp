/*
 * Drives the rate prompt from opening through star choice to one of two endings, and keeps the
 * list of rate-success listeners. Both endings store the rating first, then notify listeners, then
 * go through Close, which also reports to the ad manager. The listener list is static, so
 * listeners can register without a popup instance.
 */
#include "engagement/RatePopHandler.h"

#include <utility>

#include "engagement/EngagementAds.h"
#include "engagement/PopupMotion.h"
#include "engagement/ReviewManagerHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"

namespace game {

namespace {
struct Listener {
    int id;
    RatePopHandler::RateSuccessCheck call;
};
std::vector<Listener>& Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}
// ResetStatics clears the list but not this counter, so an id from before a reset cannot match a
// later listener.
int gNextListener = 1;

void Show(sluice::SceneObject* o, bool on) {
    if (o) o->Activate(on);
}
}  // namespace

void RatePopHandler::ResetStatics() {
    Instance = nullptr;
    Listeners().clear();
}

int RatePopHandler::AddRateSuccessCallBack(RateSuccessCheck listener) {
    const int id = gNextListener++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void RatePopHandler::RemoveRateSuccessCallBack(int id) {
    auto& all = Listeners();
    std::erase_if(all, [id](const Listener& l) { return l.id == id; });
}

void RatePopHandler::RaiseRateSuccess() {
    // A listener may remove itself while it runs.
    const std::vector<Listener> now = Listeners();
    // Going through the copy means a listener removed by another one during this round is still
    // called.
    for (const auto& l : now)
        if (l.call) l.call();
}

void RatePopHandler::OnCreated() {
    Instance = this;
    sceneObject()->Activate(false);
}

void RatePopHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

bool RatePopHandler::showing() const {
    return sceneObject()->activeOwn();
}

void RatePopHandler::Open() {
    EngagementAds* ads = EngagementAds::IfPresent();
    if (ads && ads->IsAppReviewOn() == 1) {
        // The popup object stays inactive on this path; the review handler takes over.
        if (ReviewManagerHandler::Instance) ReviewManagerHandler::Instance->OpenReivew();
        return;
    }
    sceneObject()->Activate(true);
    // Stars and both buttons are hidden again, so a reopened popup shows nothing of the last
    // choice.
    for (auto& star : FillStars) Show(star.Get(), false);
    Show(RateBtn.Get(), false);
    Show(ThankYouBtn.Get(), false);
    // An empty configured text leaves the one already in Desc.
    if (ads && Desc && !ads->RateDesc().empty()) Desc->text = ads->RateDesc();
    PopupMotion::SlideIn(PopUp.Get());
}

void RatePopHandler::Close() {
    if (EngagementAds* ads = EngagementAds::IfPresent()) ads->RatePopupCheckDone();
    sceneObject()->Activate(false);
}

void RatePopHandler::StarClick(int StarCount) {
    // Both are hidden first because the player may change the choice: a tap on 5 shows RateBtn,
    // and a later tap on 3 swaps it for ThankYouBtn.
    Show(RateBtn.Get(), false);
    Show(ThankYouBtn.Get(), false);
    // Stars above the tapped one keep the state they had.
    for (int i = 0; i < StarCount && i < static_cast<int>(FillStars.size()); ++i)
        Show(FillStars[static_cast<std::size_t>(i)].Get(), true);
    Show(StarCount >= kStoreStars ? RateBtn.Get() : ThankYouBtn.Get(), true);
}

void RatePopHandler::MarkRated() {
    sluice::StoredSettings::SetString(SaveKeys::isRated.name, "true");
}

void RatePopHandler::ThankYouClick() {
    MarkRated();
    RaiseRateSuccess();
    Close();
}

void RatePopHandler::RateClick() {
    // Stored before the store link opens, since the app may go to the background then.
    MarkRated();
    sluice::LinkOpener::Open("market://details?id=" + packageId);
    EngagementAds* ads = EngagementAds::IfPresent();
    if (ads && ads->RateCoins() > 0)
        ads->AddCoinsWithDelay(kGrantDelay, ads->RateCoins(), RewardDescType::Rating);
    RaiseRateSuccess();
    Close();
}

}  // namespace game
