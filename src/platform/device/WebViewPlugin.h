#pragma once
// The maker's Android plug-in class "com.varnel.webviewhandler.WebViewActivity", as this
// machine can have it: its static methods are called by name with text arguments. Here:
//   "FBShare" (link)            copies the link to the clipboard and shows a toast saying so;
//                               fails when the run has no clipboard or it refuses the text;
//   "ShowToastMessage" (text)   shows the text as a toast.
//   the web pages' calls (platform/device/WebViewPages.h) go to the pages.
// Any other class or method fails with a log line, as a missing Java method would.
#include <string>
#include <string_view>
#include <vector>

namespace sluice {

class WebViewPlugin {
  public:
    static constexpr std::string_view kClassName = "com.varnel.webviewhandler.WebViewActivity";
    static constexpr const char* kCopiedToast = "Link copied: share it with your friends!";

    // False when the call failed (the Java call would have thrown).
    static bool CallStatic(std::string_view className, std::string_view method,
                           const std::vector<std::string>& args);
};

}  // namespace sluice
