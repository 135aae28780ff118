#pragma once
// The plug-in's web pages (its more-games page and its exit page) and the messages they send
// back, as this machine can have them. The plug-in's static calls for the pages come here
// from WebViewPlugin; the game installs a drawer that draws the pages itself, and a page's
// choice comes back as the plug-in's message to the receiver object, by name, as on a phone:
// the receiver's named operation of the message's name runs with the one text argument.
//   "SetToastObj" ()                             prepares the toast (nothing to do here)
//   "LoadDummyExitView" (address)                preloads the exit page
//   "LoadDummyMoreGamesView" (address)           preloads the more-games page
//   "showMoreGamesView" (address, application)   opens the more-games page
//   "showExitView" (address, application)        opens the exit page
//   "hideWebView" ()                             closes the open page
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace sluice {

class WebViewPages {
  public:
    // The object the plug-in's messages go to.
    static constexpr const char* kReceiverObject = "WebViewController";

    enum class Page { None, MoreGames, Exit };

    class Drawer {
      public:
        virtual ~Drawer() = default;
        virtual void ShowPage(Page page, const std::string& address) = 0;
        virtual void HidePages() = 0;
    };

    // True for the calls above.
    static bool Handles(std::string_view method);
    // Runs one of them; false when the arguments do not fit.
    static bool Call(std::string_view method, const std::vector<std::string>& args);

    // Not owned; null: pages are only remembered (and logged).
    static void SetDrawer(Drawer* drawer);
    static Drawer* drawer();

    // Sends a message to the receiver object; false when no object or operation takes it.
    static bool SendMessage(std::string_view message, std::string_view arg);

    static Page openPage();
    static const std::string& preloadedExit();
    static const std::string& preloadedMoreGames();
    // Every call made, "method(arg, ...)", in order (tests, the session log).
    static const std::vector<std::string>& journal();

    static void ResetStatics();
};

}  // namespace sluice
