#pragma once
// A loading text and bar that follow a registered asynchronous scene load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Widgets.h"

namespace game {

class LoadingAnim : public sluice::ComponentOf<LoadingAnim> {
  public:
    std::vector<char> _crs;
    std::string str = "Loading...";
    sluice::Ref<sluice::Image> _progressBar;
    sluice::Ref<sluice::Text> _LoadingText;

    // The load to follow; none unless someone registers one.
    static inline std::shared_ptr<sluice::BackgroundLoad> _AsyncProcess;
    // Without a registered load: the progress (0..1) of the wait the overlay stands for, so
    // the bar moves while the player waits; none: the bar stays as it is.
    std::function<float()> waitProgress;

    void OnBecameActive() override;
    void OnBecameInactive() override;
    void EveryFrame() override;

  private:
    int listener_ = 0;
};

}  // namespace game
