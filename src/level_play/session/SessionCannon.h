#pragma once
// What the level session asks of a water cannon.
namespace game {

class SessionCannon {
  public:
    virtual ~SessionCannon() = default;
    // The full budget back (a continue after a fail).
    virtual void Refill() = 0;
    // Base and barrel of the equipped fish.
    virtual void SetupCannonSkins() = 0;
};

}  // namespace game
