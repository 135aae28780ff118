#pragma once
// The plug-in's more-games and exit pages as the game draws them on this machine: the
// more-games page shows the maker's games of the games list as icons, a tap sending the
// plug-in's OpenLink message with the game's identifier; the exit page asks yes or no,
// answered with ExitApp or gamehideWebView. Registers itself as the pages' drawer while it
// exists. Both pages start hidden.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/device/WebViewPages.h"

namespace sluice {
class SceneObject;
}  // namespace sluice

namespace game {

class PluginPages : public sluice::ComponentOf<PluginPages>, public sluice::WebViewPages::Drawer {
  public:
    // Scene data.
    sluice::Ref<sluice::SceneObject> moreGamesPage;
    std::vector<sluice::Ref<sluice::SceneObject>> icons;  // each with an Image; tapped by index
    sluice::Ref<sluice::SceneObject> exitPage;

    void OnCreated() override;
    void OnDestroyed() override;

    void ShowPage(sluice::WebViewPages::Page page, const std::string& address) override;
    void HidePages() override;

    // Buttons.
    void IconClicked(int index);
    void CloseMoreGames();
    void ExitYes();
    void ExitNo();

    // The store identifier a store link names ("...id=com.x"); empty when none.
    static std::string StoreId(const std::string& link);
};

}  // namespace game
