// The plug-in's share call copies the link when there is a clipboard and fails without one;
// unknown methods fail.
#include <gtest/gtest.h>

#include "platform/device/MemoryClipboard.h"
#include "platform/device/WebViewPlugin.h"

namespace {

constexpr std::string_view kClass = sluice::WebViewPlugin::kClassName;

TEST(WebViewPluginTest, ShareCopiesTheLinkToTheClipboard) {
    sluice::MemoryClipboard clipboard;
    // SetCurrent returns the clipboard installed before, and the last line puts it back. Without
    // that, the static current pointer would still refer to this local object after the test
    // returns.
    sluice::Clipboard* previous = sluice::Clipboard::SetCurrent(&clipboard);
    EXPECT_TRUE(sluice::WebViewPlugin::CallStatic(kClass, "FBShare", {"https://x.example/a"}));
    EXPECT_EQ(clipboard.GetText(), "https://x.example/a");
    // A clipboard is installed here, so these failures come from the empty argument list, the
    // foreign class name and the unknown method.
    EXPECT_FALSE(sluice::WebViewPlugin::CallStatic(kClass, "FBShare", {}));
    EXPECT_FALSE(sluice::WebViewPlugin::CallStatic("com.other.Plugin", "FBShare", {"l"}));
    EXPECT_FALSE(sluice::WebViewPlugin::CallStatic(kClass, "NoSuchMethod", {"l"}));
    sluice::Clipboard::SetCurrent(previous);
}

TEST(WebViewPluginTest, ShareFailsWithoutAClipboard) {
    // A null pointer means no clipboard.
    sluice::Clipboard* previous = sluice::Clipboard::SetCurrent(nullptr);
    EXPECT_FALSE(sluice::WebViewPlugin::CallStatic(kClass, "FBShare", {"https://x.example/a"}));
    sluice::Clipboard::SetCurrent(previous);
}

}  // namespace
