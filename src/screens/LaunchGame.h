#pragma once
// The loading screen on the way into the level scene: a bar that fills for a fixed time,
// then the level scene loads.
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

class LaunchGame : public sluice::ComponentOf<LaunchGame> {
  public:
    sluice::Ref<sluice::Text> loadingProgressTxt;
    sluice::Ref<sluice::Image> progressImg;
    float progress = 0;          // 0..1
    float fillPerSecond = 0.3f;  // how fast the bar fills (1 / seconds to full)

    void BeforeFirstFrame() override;
    sluice::Routine LoadGame();
};

}  // namespace game
