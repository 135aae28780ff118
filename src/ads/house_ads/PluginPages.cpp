/*
 * Draws two pages for the plug-in and answers it with messages. Requests come in through the
 * drawer methods ShowPage and HidePages, and button presses go back out through WebViewPages.
 * CloseMoreGames, ExitYes and ExitNo hide both pages before they send their message, while
 * IconClicked sends a store id and leaves the page open.
 */
#include "ads/house_ads/PluginPages.h"

#include "ads/manager/AdManager.h"
#include "platform/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

namespace game {

using sluice::WebViewPages;

void PluginPages::OnCreated() {
    WebViewPages::SetDrawer(this);
    if (moreGamesPage) moreGamesPage->Activate(false);
    if (exitPage) exitPage->Activate(false);
}

void PluginPages::OnDestroyed() {
    // Another object may have registered itself since, and its registration must survive the end
    // of this one.
    if (WebViewPages::drawer() == this) WebViewPages::SetDrawer(nullptr);
}

void PluginPages::ShowPage(WebViewPages::Page page, const std::string&) {
    // Starting with both hidden keeps the two pages from showing together.
    HidePages();
    if (page == WebViewPages::Page::Exit) {
        if (exitPage) exitPage->Activate(true);
        return;
    }
    const AdManager* ads = AdManager::Instance;
    bool any = false;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]) continue;
        // An icon needs an entry in both lists and an image with a name. The others are switched
        // off, so leftovers from an earlier showing disappear.
        const bool shown = ads && i < ads->MgImgList.size() && i < ads->MgLinkToList.size() &&
                           !ads->MgImgList[i].name.empty();
        icons[i]->Activate(shown);
        if (shown)
            if (auto* image = icons[i]->Get<sluice::Image>()) image->sprite = ads->MgImgList[i];
        any |= shown;
    }
    // No games to show: no empty card; the plug-in is told the page is closed again.
    if (!any) {
        sluice::Log::Warning("more-games page: no games to show");
        WebViewPages::SendMessage("gamehideWebView", "");
        return;
    }
    if (moreGamesPage) moreGamesPage->Activate(true);
}

void PluginPages::HidePages() {
    if (moreGamesPage) moreGamesPage->Activate(false);
    if (exitPage) exitPage->Activate(false);
}

std::string PluginPages::StoreId(const std::string& link) {
    const auto at = link.find("id=");
    if (at == std::string::npos) return {};
    const auto end = link.find('&', at);
    // In "?id=com.x&r=1" the mark is found at 1 and the & at 9, so 9 - 1 - 3 = 5 characters from
    // position 4 give com.x. Without an & the rest of the link is taken.
    return link.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
}

void PluginPages::IconClicked(int index) {
    const AdManager* ads = AdManager::Instance;
    if (!ads || index < 0 || index >= static_cast<int>(ads->MgLinkToList.size())) return;
    const std::string id = StoreId(ads->MgLinkToList[static_cast<std::size_t>(index)]);
    if (id.empty()) {
        sluice::Log::Warning("more-games page: no store id in ",
                             ads->MgLinkToList[static_cast<std::size_t>(index)]);
        return;
    }
    WebViewPages::SendMessage("OpenLink", id);
}

void PluginPages::CloseMoreGames() {
    HidePages();
    WebViewPages::SendMessage("gamehideWebView", "");
}

void PluginPages::ExitYes() {
    HidePages();
    WebViewPages::SendMessage("ExitApp", "");
}

void PluginPages::ExitNo() {
    HidePages();
    WebViewPages::SendMessage("gamehideWebView", "");
}

}  // namespace game
