#pragma once
// Per-level settings on every level root: background colour, boss/timer flags, ambience and
// an optional chest that opens shortly after the level appears.
#include <optional>
#include <string>
#include <string_view>

#include "level_play/session/LevelPlayEnums.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace game {

class LevelInfo : public sluice::ComponentOf<LevelInfo> {
  public:
    sluice::Color levelBgColor{0, 0, 0, 1};
    bool isBossLevel = false;
    bool timerLevel = false;
    int timerSeconds = 30;  // a timed level's countdown
    sluice::Ref<sluice::SceneObject> treasureBox;
    EnvironmentType _environmentType = EnvironmentType::leafy;
    bool isBonusLevel = false;
    // One line that names the level: shown under the level number as play begins and on the
    // level's tile in the level selection.
    std::string title;
    // One line that shows how the level's new idea works, the first time the level is played
    // on this installation; empty: none.
    std::string hint;

    void OnBecameActive() override;

    void OpenTreasureBox();
};

}  // namespace game
