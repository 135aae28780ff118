#pragma once
// What the level session asks of the tutorial hints.
namespace game {

class SessionHints {
  public:
    virtual ~SessionHints() = default;
    // Shows at most one hint for the current level.
    virtual void ShowHelps() = 0;
    // A filled target on the first two levels finishes the hint on screen.
    virtual void TapToWaterHelpValidation() = 0;
};

}  // namespace game
