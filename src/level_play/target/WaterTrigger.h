#pragma once
// A level's target: counts the water entering its trigger, fills the three in-game stars
// and declares success when full. Boss targets show a health bar instead of a percentage;
// bonus targets count coins for everything that enters.
#include <array>
#include <optional>
#include <string_view>

#include "level_play/session/SessionTarget.h"
#include "platform/core/Component.h"
#include "platform/core/LiveInstances.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/LiquidFill.h"
#include "platform/render/Renderers.h"
#include "platform/tween/TweenManager.h"

namespace game {

class WaterCreator;

// Water units of a full target (totalWaterDrops, 400 counted drops) come from SessionTarget.
class WaterTrigger : public sluice::ComponentOf<WaterTrigger>, public game::SessionTarget {
  public:
    sluice::Ref<sluice::WorldText> _countTxt;
    sluice::Ref<sluice::ParticleEffect> splash;
    sluice::Ref<sluice::SceneObject> rays;
    bool isboss = false;
    bool isBonus = false;
    sluice::Ref<sluice::SceneObject> bossHBar;
    sluice::Ref<sluice::SceneObject> boss;
    sluice::Ref<sluice::SceneObject> bossDestroyEffect;
    bool isMultipleDestinations = false;
    sluice::Ref<WaterTrigger> _otherWaterTrigger;

    float waterDropsFilled = 0;
    int totalDrops = 0;  // runs 1..7 for the entry thinning
    int waterPercent = 0;
    std::array<float, 3> starsDivs{};
    int currentStar = 0;
    bool lastStarFilled = false;
    bool isSuccess = false;
    bool isFailed = false;
    bool bossDamaged = false;
    int bonusCoins = 0;
    float timePassed = 0;

    void OnCreated() override { sluice::LiveInstances<WaterTrigger>::Add(this); }
    void OnDestroyed() override { sluice::LiveInstances<WaterTrigger>::Remove(this); }
    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void OnTriggerEntered(sluice::Shape& other) override;
    sluice::Routine StarSequence();
    // Stars whose share of the glass is filled (0 to 3).
    int StarsEarned() const;

    void InitLevelWaterLevels() override;
    bool Failed() const override { return isFailed; }
    void SetFailed(bool failed) override { isFailed = failed; }

  private:
    // Poison reached the target: the level fails, with poison as its reason.
    void Spoil();
    void ShowBossDamage(int rounded);
    void ShowPercent(int rounded);
    sluice::Routine FillStar();
    // A bonus target of a timed level: filling it lights the stars, but play goes on until
    // the clock runs out, which pays its coins and completes the level.
    bool CollectsUntilTimeOut() const;

    // The glass's water drawn as full as it counts (it keeps only two of seven drops).
    void ShowFill();

    sluice::Ref<WaterCreator> _waterCretr;
    sluice::Ref<sluice::LiquidFill> fill_;
    sluice::Tween countTween_;
};

}  // namespace game
