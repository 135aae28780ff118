#pragma once
// The full-screen test ad the sandbox networks show: it names the network, the format and
// the ad unit, and has a close control ("TestAd Close") and a visit control ("TestAd Visit"),
// ordinary buttons that scripted sessions can press by name. An interstitial's close control
// works from AdSandbox::kInterstitialCloseSeconds on; a rewarded video shows its progress bar
// and can be closed at any time, earning nothing before its end. The page sits on a canvas
// above the game's (below the toast), takes every click while open, and is kept across scene
// loads. It reads what to show from AdSandbox::Current() every frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {

class Button;
class Image;
class SceneObject;
class Text;

class TestAdPage : public ComponentOf<TestAdPage> {
  public:
    static constexpr int kSortingOrder = 31000;  // above the game's canvases, below the toast

    // Shows the page for the ad on screen, making it on first use; nothing without an engine.
    static void Open();
    static void CloseIfOpen();
    // The page of the running engine, or null.
    static TestAdPage* Find();

    bool open() const;
    // The back key while the page is open: it presses close when close works. True while the
    // page is open, so the press goes to nothing below the ad.
    bool Back();

    void OnCreated() override;
    void EveryFrame() override;

  private:
    void Build();
    void Refresh();
    Ref<SceneObject> panel_;
    Ref<Text> network_, format_, unit_, progressText_, closeLabel_;
    Ref<SceneObject> progress_;
    Ref<Image> progressFill_;
    Ref<Button> close_;
};

}  // namespace sluice
