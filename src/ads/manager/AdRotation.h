#pragma once
// The ad manager's interstitials and menu ads. Every page change and level event comes to
// RunActions, which preloads and shows interstitials by rotation, gap and session rules, opens
// the menu ad on its pages, writes first-occurrence markers and asks for the engagement
// prompts and rewarded videos the page calls for. Delayed calls run as the owning manager's
// named operations, on game time.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace game {

class AdManager;

class AdRotation {
  public:
    enum PageType {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LC = 4,
        LF = 5,
        PreLF = 6,
        PLFToLF = 7,
        PLFToGame = 8,
        PauseReset = 9,
        LCPage = 10,
        LFPage = 11,
    };

    explicit AdRotation(AdManager& owner) : owner_(&owner) {}
    // A copied manager points its copy here at itself.
    void SetOwner(AdManager& owner) { owner_ = &owner; }

    // Fetches the current house game-ad video (rotation code 5); set by the house ads.
    static inline std::function<void()> loadGameAd;
    // The entry after index in a rotation of size entries, back to 0 past the end.
    static int Next(int index, std::size_t size);

    int AdIndexAtRAdsList = -1;
    int GameAdIndex = -1;
    int CurrentMenuAdIndex = -1;
    std::string CurrentPageName;  // "LevelSelection", "Complete" or "Fail": the last reported
    bool IsMenuAdOpenedInMenu = false;
    bool IsMenuAdOpenedInLvlSelection = false;
    bool IsMenuAdOpenedInUpgrade = false;
    bool IsMenuAdOpenedInLC = false;
    bool IsMenuAdOpenedInLF = false;
    // Opens the menu-ad page with the image at an index of MenuAdTextures; without one the
    // decision is only logged.
    std::function<void(int imageIndex)> openMenuAdPage;
    float menuAdDelay = 1.0f;  // seconds from opening the menu-ad page to showing it

    void RunActions(PageType page, int level);
    void SetInitialAdIndex(bool IsGotXmlData);
    void ContinueAdRotations();
    void setNextInterstitialAdIndex();
    void setNextGameAdIndex();
    void SetCurrentMenuAdIndex();
    bool MenuAdImageReady() const;

    void RequestAd();
    void RequestAdWithDelay();
    void ShowAd();
    // The delayed interstitial of a page report: shown (as ShowAd) only while no later page
    // has been reported, so one due after the player moved on never covers the next page.
    void ShowAdOnPage();

  private:
    // Opens the menu ad on a page position when its switch, the image and the flag allow it.
    bool ShowMenuAdOn(int position, bool opened);
    void ShowInterstitialAfter(float seconds);
    AdManager* owner_;
    // Counts the page reports; each delayed interstitial keeps the count of its own report,
    // in the order they fall due.
    int pageReports_ = 0;
    std::deque<std::pair<double, int>> interstitialsDue_;
};

}  // namespace game
