/*
 * Turns page reports into ad work. RunActions is the entry: a report may open the menu ad, preload
 * an interstitial through RequestAd, or show one through ShowInterstitialAfter, which reaches
 * ShowAd at once or later by way of ShowAdOnPage. Requests and shows read the same
 * AdIndexAtRAdsList, so the network preloaded is the one the next show asks for, and a completed
 * ShowAd turn moves the index on. While that index is still -1, nothing is requested or shown.
 */
#include "ads/manager/AdRotation.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "ads/adapters/AllAdsHandler.h"
#include "ads/adapters/FacebookAdHandler.h"
#include "ads/manager/AdManager.h"
#include "platform/Log.h"
#include "platform/core/GameClock.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"

namespace game {

using sluice::StoredSettings;

namespace {

double GameTime() {
    return sluice::GameClock::time();
}

// The rotation list names the third ad network (code 3).
bool NamesThirdAds(const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), 3) != list.end();
}

// A missing count reads as 1, so a run with nothing stored yet follows the first-session rules.
int StoredSessionCount() {
    return StoredSettings::GetInt(SaveKeys::sessionCount.name, 1);
}

// "9_Start" for levels up to 9, the generic key above.
std::string LevelMarker(int level, const char* suffix, const char* generic) {
    return level <= 9 ? std::to_string(level) + suffix : std::string(generic);
}

// An existing key is left as it is, whatever its value, so repeated reports of a page cost no
// further write.
void Mark(const std::string& key) {
    if (!StoredSettings::HasKey(key)) StoredSettings::SetInt(key, 1);
}

}  // namespace

// From -1 the result is 0, which the resets rely on. With 3 entries, 0 goes to 1 and 2 goes back
// to 0. An empty list also gives 0, which is no valid entry, so readers must check the size before
// indexing.
int AdRotation::Next(int index, std::size_t size) {
    return (size == 0 || index + 1 >= static_cast<int>(size)) ? 0 : index + 1;
}

// Keeps each rotation at its place and returns an index to 0 only when it no longer fits its list:
// index 2 stays with 3 entries and becomes 0 with 2. The cast to int keeps the comparison signed.
void AdRotation::ContinueAdRotations() {
    const AdSettings& settings = AdManager::settings;
    auto within = [](int& index, std::size_t size) {
        if (index < 0 || index >= static_cast<int>(size)) index = 0;
    };
    within(AdIndexAtRAdsList, settings.RotationAdsList.size());
    within(owner_->videos.AdIndexAtVideoRAdsList, settings.RotationVideoAdsList.size());
    within(GameAdIndex, settings.GameAdsVidoLinkList.size());
    AllAdsHandler::IsEnableThirdAdsInterstitial = NamesThirdAds(settings.RotationAdsList);
    AllAdsHandler::IsEnableThirdAdsReward = NamesThirdAds(settings.RotationVideoAdsList);
    AllAdsHandler::InitAdTypes();
}

// Restarts the rotations instead of keeping their places: each index goes to -1 so that the step
// after it lands on entry 0. CurrentMenuAdIndex is not touched.
void AdRotation::SetInitialAdIndex(bool IsGotXmlData) {
    const AdSettings& settings = AdManager::settings;
    AdIndexAtRAdsList = -1;
    setNextInterstitialAdIndex();
    owner_->videos.AdIndexAtVideoRAdsList = -1;
    owner_->videos.setNextVideoAdIndex();
    GameAdIndex = -1;
    setNextGameAdIndex();
    AllAdsHandler::IsEnableThirdAdsInterstitial = NamesThirdAds(settings.RotationAdsList);
    AllAdsHandler::IsEnableThirdAdsReward = NamesThirdAds(settings.RotationVideoAdsList);
    if (IsGotXmlData) AllAdsHandler::InitAdTypes();
}

void AdRotation::setNextInterstitialAdIndex() {
    AdIndexAtRAdsList = Next(AdIndexAtRAdsList, AdManager::settings.RotationAdsList.size());
}

void AdRotation::setNextGameAdIndex() {
    GameAdIndex = Next(GameAdIndex, AdManager::settings.GameAdsVidoLinkList.size());
}

bool AdRotation::MenuAdImageReady() const {
    for (const auto& picture : owner_->MenuAdTextures)
        if (!picture.empty()) return true;
    return false;
}

// Steps to the next picture that is present, skipping empty slots: with slots 0 and 2 filled, 0
// goes to 2 and 2 wraps to 0. The check at the top is what lets the loop end, since with no
// picture at all it would run forever; the index then stays as it was.
void AdRotation::SetCurrentMenuAdIndex() {
    if (!MenuAdImageReady()) return;
    const auto& pictures = owner_->MenuAdTextures;
    const int size = static_cast<int>(pictures.size());
    do {
        CurrentMenuAdIndex = CurrentMenuAdIndex + 1 >= size ? 0 : CurrentMenuAdIndex + 1;
    } while (pictures[static_cast<std::size_t>(CurrentMenuAdIndex)].empty());
}

// Returns true when the ad was due, even if no page is hooked up and it was only logged, so the
// caller's opened flag is set either way. The position indexes MenuAdInPages unchecked; RunActions
// passes 0 to 4.
bool AdRotation::ShowMenuAdOn(int position, bool opened) {
    const auto& pictures = owner_->MenuAdTextures;
    const auto p = static_cast<std::size_t>(position);
    if (AdManager::settings.MenuAdInPages[p] != 1 || opened || CurrentMenuAdIndex < 0 ||
        CurrentMenuAdIndex >= static_cast<int>(pictures.size()) ||
        pictures[static_cast<std::size_t>(CurrentMenuAdIndex)].empty())
        return false;
    if (openMenuAdPage)
        openMenuAdPage(CurrentMenuAdIndex);
    else
        sluice::Log::Info("menu ad: image ", CurrentMenuAdIndex, " would open on page position ",
                          position);
    return true;
}

void AdRotation::ShowInterstitialAfter(float seconds) {
    // With no delay it shows before the page changes (a delayed call would come a frame late,
    // when the next page has been reported).
    if (seconds <= 0) {
        ShowAd();
        return;
    }
    const double due = GameTime() + seconds;
    // The named call carries no argument, so the queue must be in due order for each call to find
    // its own entry at the front. A report at 10 s with a 5 s delay is due at 15; one at 12 s with
    // a 1 s delay is due at 13 and goes before it. Equal times keep the order of their reports.
    auto at = std::upper_bound(interstitialsDue_.begin(), interstitialsDue_.end(), due,
                               [](double d, const auto& entry) { return d < entry.first; });
    interstitialsDue_.insert(at, {due, pageReports_});
    owner_->CallLater("ShowAdOnPage", seconds);
}

void AdRotation::ShowAdOnPage() {
    if (interstitialsDue_.empty()) return;
    const int report = interstitialsDue_.front().second;
    // The entry is removed before the page check, so a dropped interstitial also uses up its entry
    // and the next call does not read a stale one.
    interstitialsDue_.pop_front();
    if (report != pageReports_) {
        sluice::Log::Info("interstitial dropped: its page was left before it was due");
        return;
    }
    ShowAd();
}

void AdRotation::RunActions(PageType CurrentPage, int LvlNo) {
    const AdSettings& settings = AdManager::settings;
    RewardedVideos& videos = owner_->videos;
    // Counted before the switch, so an interstitial queued below carries this report's number and
    // those queued earlier no longer match. Pages that fall to the default case count as well.
    ++pageReports_;
    // A slot is on when it holds its own index plus one: slot 1 holds 2, slot 3 holds 4. Any other
    // value leaves that page without interstitials.
    const auto& pages = settings.AdInPages;
    const bool onlyOnce = settings.IsMenuAdOnlyOnce == 1;
    switch (CurrentPage) {
        case Menu:
            if (ShowMenuAdOn(0, IsMenuAdOpenedInMenu) && onlyOnce) IsMenuAdOpenedInMenu = true;
            // The menu itself shows no interstitial; it preloads for level selection and upgrade,
            // the pages likely to follow.
            if (pages[1] == 2 || pages[2] == 3) RequestAd();
            videos.RequestRewardVideo();
            Mark("MenuEvent");
            break;
        case LvlSelection:
            // Pages that do not set this name leave the last one standing, so MarkerPageName can
            // still answer "Complete" while the menu is up.
            CurrentPageName = "LevelSelection";
            videos.RequestRewardVideo();
            if (pages[1] == 2) ShowInterstitialAfter(settings.LsAdDelay);
            if (ShowMenuAdOn(1, IsMenuAdOpenedInLvlSelection) && onlyOnce)
                IsMenuAdOpenedInLvlSelection = true;
            Mark("LevelSelectionEvent");
            break;
        case Upgrade:
            videos.RequestRewardVideo();
            if (pages[2] == 3) ShowInterstitialAfter(settings.LsAdDelay);
            if (ShowMenuAdOn(2, IsMenuAdOpenedInUpgrade) && onlyOnce)
                IsMenuAdOpenedInUpgrade = true;
            Mark("UpgradeEvent");
            break;
        case InGame:
            videos.RequestRewardVideo();
            // One preload during play serves whichever comes first of level complete, pre-fail and
            // fail, so any of their switches is enough to ask for it.
            if (pages[3] == 4 || pages[4] == 5 || pages[5] == 6)
                owner_->CallLater("RequestAd", settings.AdCallDelay);
            Mark(LevelMarker(LvlNo, "_Start", "StartEvent"));
            break;
        case LC:
            CurrentPageName = "Complete";
            owner_->prompts.CheckAndDisplayPopUp(LvlNo);
            if (pages[3] == 4) ShowInterstitialAfter(settings.LcAdDelay);
            break;
        case LF:
            CurrentPageName = "Fail";
            if (pages[5] == 6) ShowInterstitialAfter(settings.LfAdDelay);
            break;
        case PreLF:
            if (pages[4] == 5) ShowInterstitialAfter(settings.PreLfAdDelay);
            break;
        case LCPage:
            CurrentPageName = "Complete";
            Mark(LevelMarker(LvlNo, "_Complete", "CompleteEvent"));
            // The flag is set here and on the fail page whatever IsMenuAdOnlyOnce says; that
            // setting governs the menu, level selection and upgrade pages alone.
            if (ShowMenuAdOn(3, IsMenuAdOpenedInLC)) IsMenuAdOpenedInLC = true;
            break;
        case LFPage:
            CurrentPageName = "Fail";
            Mark(LevelMarker(LvlNo, "_Fail", "FailEvent"));
            if (ShowMenuAdOn(4, IsMenuAdOpenedInLF)) IsMenuAdOpenedInLF = true;
            break;
        default:
            break;
    }
}

void AdRotation::RequestAd() {
    const AdSettings& settings = AdManager::settings;
    if (!owner_->IsNetworkAvailable()) return;
    // A later request replaces a waiting one, so the two do not both fire. Offline, the return
    // above leaves the waiting one in place.
    owner_->CancelCall("RequestAdWithDelay");
    const double due = settings.LastAdShownTime + settings.AdDelay;
    const double now = GameTime();
    // Inside the gap the request waits half of what is left, so the ad has the other half to load:
    // with the gap ending at 100 s and now at 60 s, it goes out at 80 s.
    if (now < due)
        owner_->CallLater("RequestAdWithDelay", static_cast<float>((due - now) * 0.5));
    else
        RequestAdWithDelay();
}

void AdRotation::RequestAdWithDelay() {
    const AdSettings& settings = AdManager::settings;
    // An adapter that throws a standard exception is logged here, so a failed preload does not
    // interrupt the page change that asked for it.
    try {
        owner_->SessionCount = StoredSessionCount();
        if (owner_->SessionCount < settings.AdsStartFromSession) return;
        AllAdsHandler* all = AllAdsHandler::Instance;
        if (all) all->RequestNextAdInFail = 0;
        const auto& list = settings.RotationAdsList;
        if (list.empty() || AdIndexAtRAdsList < 0 ||
            AdIndexAtRAdsList >= static_cast<int>(list.size()))
            return;
        switch (list[static_cast<std::size_t>(AdIndexAtRAdsList)]) {
            case 2:
                if (all) all->RequestAdmobInterstitial();
                break;
            case 4:
                if (FacebookAdHandler::Instance) FacebookAdHandler::Instance->LoadFBInterstitial();
                break;
            case 5:
                if (!settings.GameAdsVidoLinkList.empty() && loadGameAd) loadGameAd();
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        sluice::Log::Error("interstitial request failed: ", e.what());
    }
}

void AdRotation::ShowAd() {
    AdSettings& settings = AdManager::settings;
    owner_->SessionCount = StoredSessionCount();
    if (owner_->SessionCount < settings.AdsStartFromSession) return;
    const double now = GameTime();
    // This wait holds for the first session alone, and matters only if AdsStartFromSession is 1 or
    // less. With a delay of 60 s, a show at 45 s is refused in session 1 but not in session 2.
    if (owner_->SessionCount == 1 && now < settings.AdStartDelay) return;
    const auto& list = settings.RotationAdsList;
    // A show refused by these checks returns before the gap and the index are touched, so the same
    // entry is still next. With the last ad at 100 s and AdDelay 30, a call at 120 s is refused
    // and one at 130 s passes.
    if (AdIndexAtRAdsList < 0 || list.empty() ||
        AdIndexAtRAdsList >= static_cast<int>(list.size()) ||
        now < settings.LastAdShownTime + settings.AdDelay)
        return;
    AllAdsHandler* all = AllAdsHandler::Instance;
    switch (list[static_cast<std::size_t>(AdIndexAtRAdsList)]) {
        case 2:
            if (all) all->ShowAdmobInterstitial();
            break;
        case 3:
            if (all) all->ShowThirdAdsAd();
            break;
        case 4:
            if (FacebookAdHandler::Instance) FacebookAdHandler::Instance->ShowFBInterstitial();
            break;
        case 5:
            if (all) all->ShowGameAd();
            break;
        default:
            break;
    }
    // Every turn, one that showed nothing included, restarts the gap and moves the rotation.
    settings.LastAdShownTime = static_cast<float>(now);
    setNextInterstitialAdIndex();
}

}  // namespace game
