#pragma once
// The bridge to the maker's plug-in: its more-games and exit pages, preloaded with the games
// list's addresses, and its toast. The plug-in's messages come back to this object by name
// (its object must be named WebViewPages::kReceiverObject): OpenLink opens a game's store
// page, ExitApp leaves the game, HideWebView tells that its page has closed. While one of
// the plug-in's pages is open, the back key is that page's (as the plug-in's view takes it on
// a phone): it goes to BackPressedAction, and the rest of the frame does not see the press.
// The bridge sits on the first scene's kept object, so it looks at the key before the later
// scenes' objects do.
#include <string>

#include "platform/core/Component.h"

namespace game {

class WebViewController : public sluice::ComponentOf<WebViewController> {
  public:
    static constexpr const char* kStorePrefix = "market://details?id=";

    static inline WebViewController* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    // Scene data.
    std::string applicationId;

    bool showWebView = false;   // the more-games page is open
    bool showExitView = false;  // the exit page is open

    void OnCreated() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void OnDestroyed() override;

    void SetToastObj();
    void LoadDummyUrls();
    void ShowToastMsg(const std::string& msg);
    void ShowMoreGames();
    // Closes the open page, or else opens the exit page.
    void BackPressedAction();

    // Messages from the plug-in.
    void OpenLink(const std::string& str);
    void ExitApp(const std::string& str);
    void HideWebView(const std::string& str);

  private:
    static bool Call(const char* method, std::vector<std::string> args);
};

}  // namespace game
