#pragma once
// The ad framework's front as the game calls it; the orchestration is filled in later.
#include <functional>

#include "platform/core/Component.h"

class AdManager : public sluice::Behaviour<AdManager> {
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

    // Null unless an ad manager exists.
    static inline AdManager* Instance = nullptr;

    void OnCreated() override;
    void OnDestroyed() override;

    virtual void RunActions(PageType page, int level, int score);
    // Calls cb once: at once when no rate prompt is due, else when the prompt closes.
    virtual void ShowRatePopWithCallback(int level, std::function<void()> cb);
    // Calls cb once with whether a video earned its reward; no network here, so false.
    virtual void ShowRewardVideoWithCallback(std::function<void(bool)> cb);
    // Calls cb at once: there is no upgrade-unlock prompt in this game.
    virtual void CheckUpgradeUnlockPopup(int level, std::function<void()> cb);
    // Asks the more-games strip to open; nothing visible in this game.
    virtual void ShowLCMoreGames();
};
