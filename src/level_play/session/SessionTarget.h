#pragma once
// What the level session and the cannon ask of a water target.
namespace game {

class SessionTarget {
  public:
    virtual ~SessionTarget() = default;

    // Water units that fill a target.
    static inline int totalWaterDrops = 20;

    static void ResetStatics() { totalWaterDrops = 20; }

    // Stars and counters of a fresh level.
    virtual void InitLevelWaterLevels() = 0;
    // Whether the level already failed on this target (the cannon ran dry).
    virtual bool Failed() const = 0;
    virtual void SetFailed(bool failed) = 0;
};

}  // namespace game
