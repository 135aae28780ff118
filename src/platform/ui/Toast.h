#pragma once
// A short message at the bottom of the screen, the desktop's stand-in for a system toast.
// It shows for a given time of the unscaled clock (so a paused game still clears it), on a
// canvas above every other one, and takes no clicks. A newer message replaces the one showing
// and restarts the time. The overlay object is made on first use and kept across scene loads.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {

class SceneObject;
class Text;
class UiRect;

class Toast : public ComponentOf<Toast> {
  public:
    static constexpr float kDefaultSeconds = 2.0f;
    static constexpr int kSortingOrder = 32000;  // above every canvas of the game

    // Shows message through the running engine's overlay, creating it when missing.
    static Toast* Show(const std::string& message, float seconds = kDefaultSeconds);

    // Shows message on this overlay for seconds of unscaled time.
    void Present(const std::string& message, float seconds = kDefaultSeconds);
    void Hide();
    bool showing() const;
    const std::string& message() const { return message_; }

    void OnCreated() override;
    void EveryFrame() override;

  private:
    void Build();
    Ref<SceneObject> panel_;
    Ref<UiRect> panelRect_;
    Ref<Text> text_;
    std::string message_;
    double hideAt_ = 0;
};

}  // namespace sluice
