/*
 * Dispatches the plug-in's static calls by class and method name. Sharing and toasts are handled
 * here, and the page calls are passed on to WebViewPages. An unknown class or method is logged and
 * returns false.
 */
#include "platform/device/WebViewPlugin.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/device/Clipboard.h"
#include "platform/device/WebViewPages.h"
#include "platform/ui/Toast.h"

namespace sluice {

namespace {

// Without an engine the toast is skipped silently, and the calls that wanted it still succeed.
void ToastIfRunning(const std::string& text) {
    if (Engine::TryCurrent()) Toast::Show(text);
}

bool Share(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty()) {
        Log::Error("plug-in: FBShare needs one link");
        return false;
    }
    Clipboard* clipboard = Clipboard::Current();
    if (!clipboard) {
        Log::Error("plug-in: FBShare failed: no clipboard");
        return false;
    }
    // The toast claims the link was copied, so it comes only after the clipboard has accepted the
    // text.
    if (!clipboard->SetText(args[0])) return false;
    ToastIfRunning(WebViewPlugin::kCopiedToast);
    return true;
}

}  // namespace

bool WebViewPlugin::CallStatic(std::string_view className, std::string_view method,
                               const std::vector<std::string>& args) {
    if (className != kClassName) {
        Log::Error("plug-in: no class ", className);
        return false;
    }
    if (method == "FBShare") return Share(args);
    // With a wrong argument count this falls through to the error at the end, as WebViewPages does
    // not handle the name either.
    if (method == "ShowToastMessage" && args.size() == 1) {
        ToastIfRunning(args[0]);
        return true;
    }
    if (WebViewPages::Handles(method)) return WebViewPages::Call(method, args);
    Log::Error("plug-in: no static method ", method, " with ", args.size(), " arguments");
    return false;
}

}  // namespace sluice
