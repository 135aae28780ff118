/*
 * Passes calls to a static plug-in class and keeps two flags for which of its pages is open. A
 * flag is set when its page is asked for, whatever the call returns, and both are cleared by
 * BackPressedAction or by the HideWebView message. EveryFrame takes the back key only while a flag
 * is set, so opening the exit page needs a direct call to BackPressedAction.
 */
#include "ads/house_ads/WebViewController.h"

#include <vector>

#include "ads/manager/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/device/AppActivity.h"
#include "platform/device/WebViewPlugin.h"
#include "platform/links/LinkOpener.h"

namespace game {

void WebViewController::OnCreated() {
    Instance = this;
}

void WebViewController::BeforeFirstFrame() {
    SetToastObj();
}

void WebViewController::EveryFrame() {
    if (!(showWebView || showExitView) || !sluice::Input::KeyPressed(sluice::Key::Back)) return;
    // Without this, one press would close the page and could also act on the scene beneath.
    sluice::Engine::Current().input().keyDown[static_cast<int>(sluice::Key::Back)] = false;
    BackPressedAction();
}

void WebViewController::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

bool WebViewController::Call(const char* method, std::vector<std::string> args) {
    return sluice::WebViewPlugin::CallStatic(sluice::WebViewPlugin::kClassName, method, args);
}

void WebViewController::SetToastObj() {
    Call("SetToastObj", {});
}

void WebViewController::LoadDummyUrls() {
    const AdManager* ads = AdManager::Instance;
    // The links belong to the manager, so nothing is preloaded without one.
    if (!ads) return;
    Call("LoadDummyExitView", {ads->ExitLink});
    Call("LoadDummyMoreGamesView", {ads->MgLink});
}

void WebViewController::ShowToastMsg(const std::string& msg) {
    Call("ShowToastMessage", {msg});
}

void WebViewController::ShowMoreGames() {
    const AdManager* ads = AdManager::Instance;
    Call("showMoreGamesView", {ads ? ads->MgLink : std::string(), applicationId});
    showWebView = true;
}

void WebViewController::BackPressedAction() {
    if (showWebView || showExitView) {
        Call("hideWebView", {});
        showWebView = false;
        showExitView = false;
        return;
    }
    const AdManager* ads = AdManager::Instance;
    Call("showExitView", {ads ? ads->ExitLink : std::string(), applicationId});
    showExitView = true;
}

void WebViewController::OpenLink(const std::string& str) {
    sluice::LinkOpener::Open(kStorePrefix + str);
}

void WebViewController::ExitApp(const std::string&) {
    sluice::AppActivity::Leave();
}

void WebViewController::HideWebView(const std::string&) {
    // If a flag stayed set after the page closed, the next back press would be taken here instead
    // of reaching the scene.
    showWebView = false;
    showExitView = false;
}

}  // namespace game
