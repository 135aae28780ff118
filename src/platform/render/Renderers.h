#pragma once
// What the world shows: sprites, world texts, lines, particle effects, and the small
// animation controllers that drive named animations. These hold the state the game sets;
// the backend's renderer draws them.
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/core/Component.h"

namespace sluice {

class SpriteView : public ComponentOf<SpriteView> {
  public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  // world units at scale 1
    int drawOrder = 0;
    bool mirrored = false;
    // Texture offset for scrolling materials (0..1 per axis, wraps).
    Vec2 textureOffset{};
};

// Text placed in the world (a counter on the cannon, the percentage on the glass).
class WorldText : public ComponentOf<WorldText> {
  public:
    std::string text;
    Color color{1, 1, 1, 1};
    float letterSize = 0.5f;  // world units per line
    int drawOrder = 10;
};

class Polyline : public ComponentOf<Polyline> {
  public:
    std::vector<Vec3> points;  // world space
    float width = 0.1f;
    Color color{1, 1, 1, 1};
    int drawOrder = 0;
    void SetPositions(std::vector<Vec3> p) { points = std::move(p); }
    int pointCount() const { return static_cast<int>(points.size()); }
};

// A small particle effect (muzzle spray, splash, confetti, contact puffs). Play and Stop
// affect its children's effects too when asked.
class ParticleEffect : public ComponentOf<ParticleEffect> {
  public:
    enum class Style { Spray, Splash, Confetti, Puff, Sparkle };
    Style style = Style::Splash;
    Color color{0.6f, 0.85f, 1, 1};
    float duration = 1;  // seconds of emission per play (loops while looping)
    bool looping = false;
    bool playOnAwake = false;
    float rate = 40;  // particles per second
    float speed = 2;  // world units per second
    float lifetime = 0.6f;
    float size = 0.12f;
    int drawOrder = 20;  // drawn with the sprites, in front of most of them

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    double startedAt() const { return startedAt_; }
    // Game time of the last Stop since the last Play; negative while none.
    double stoppedAt() const { return stoppedAt_; }
    bool everPlayed() const { return everPlayed_; }

    void OnCreated() override;
    void EveryFrame() override;

  private:
    bool playing_ = false;
    bool everPlayed_ = false;
    double startedAt_ = 0;
    double stoppedAt_ = -1;
};

// Parameters of a small state machine. The renderer plays the named animations the
// parameters select (listed in render/DrawList.h); game code only sets parameters.
class AnimationController : public ComponentOf<AnimationController> {
  public:
    void SetSwitch(const std::string& name, bool value) { bools_[name] = value; }
    bool SwitchOn(const std::string& name) const;
    bool HasSwitch(const std::string& name) const { return bools_.count(name) > 0; }  // ever set
    void FireTrigger(const std::string& name);
    void ClearTrigger(const std::string& name) { triggers_.erase(name); }
    // Consumes a fired trigger; the renderer calls this when it starts the animation.
    bool ConsumeTrigger(const std::string& name);
    int TriggerCount(const std::string& name) const;  // fired and not yet consumed
    double lastTriggerTime = -1;
    std::string lastTrigger;

  private:
    std::map<std::string, bool> bools_;
    std::map<std::string, int> triggers_;
};

}  // namespace sluice
