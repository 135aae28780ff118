#pragma once
// Marks its object, when created, to survive the loading of other scenes (it must be a root).
#include "platform/core/Component.h"

namespace game {

class KeepAcrossScenes : public sluice::ComponentOf<KeepAcrossScenes> {
  public:
    void OnCreated() override;
};

}  // namespace game
