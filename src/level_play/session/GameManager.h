#pragma once
// The level session: picks and shows the level, arms play, and runs the complete and fail
// hand-overs to the result pages. Its statics carry the counters from level to level.
#include <optional>
#include <string_view>
#include <vector>

#include "level_play/session/LevelInfo.h"
#include "level_play/session/LevelPlayEnums.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/session/PlayState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "progression/FishesHandler.h"

namespace game {

class GameManager : public sluice::ComponentOf<GameManager> {
  public:
    // --- Scene settings ---
    sluice::Ref<sluice::Camera> bgCam;
    std::vector<sluice::Sprite> cannonBaseSkins;               // cannon base per fish
    std::vector<sluice::Sprite> cannonSkins;                   // cannon barrel per fish
    std::vector<sluice::Ref<sluice::SceneObject>> levelsList;  // entry n-1 is level n
    std::vector<sluice::Ref<sluice::SceneObject>> bLevelsList;
    // The level scene's UI controller (a UiHandler) and its tutorial hints (a HelpHandler);
    // level play reaches them through LevelScreens and SessionHints.
    sluice::Ref<sluice::Component> _uiHandler;
    sluice::Ref<sluice::Component> _helpHandler;
    sluice::Ref<sluice::SceneObject> dotRef, dotsParent;
    sluice::Ref<sluice::ParticleEffect> lavaWaterContactEffect, waterContactEffect;
    std::vector<sluice::Ref<sluice::SceneObject>> EnviEffects;  // indexed by EnvironmentType
    int testingLevel = 0;  // > 0 replaces the stored level (a developer's shortcut)
    game::WaterType _waterType = game::WaterType::type1;

    // --- Session state ---
    sluice::Ref<game::FishesHandler> currentFHandler;
    sluice::Ref<game::LevelInfo> currentLvlInfo;
    sluice::Ref<sluice::SceneObject> destinationPoint;
    game::LevelInfo* getCLevel() const { return currentLvlInfo.Get(); }
    // A timed level ends when its clock runs out (Timer), not when the cannon runs dry.
    bool IsTimedLevel() const { return currentLvlInfo && currentLvlInfo->timerLevel; }

    // --- Process-wide play state ---
    static inline GameManager* Instance = nullptr;
    static inline PlayState play;  // reset to its defaults by ResetStatics
    static void ResetStatics();

    void OnCreated() override;
    void OnDestroyed() override;
    void EveryFrame() override;
    // Counts the level's play time for the result pages where no level timer counts it.
    void EveryPhysicsStep() override;

    void InitLevel();
    sluice::Routine BeginGame();
    // One attempt completes at most once: the target, the pipe and the bonus timer may all
    // ask; only the first request of the attempt (until the next InitLevel) counts.
    sluice::Routine LevelComplete();
    bool LevelCompleted() const { return levelCompleted_; }
    // The attempt is won (the target is full, the pipe connected, the bonus clock ran out):
    // its result and the next level's unlock are settled now, before the stars, the fade
    // and the complete page, so leaving in between loses nothing. Once an attempt.
    void DeclareWon();
    sluice::Routine ShowLCUI();
    // The level is switched off this long after the complete page was asked for (it shows on
    // the next frame).
    static constexpr float kLevelOffAfterPage = 0.1f;
    sluice::Routine ShowLCUIFromChest();
    void LevelFail() { FailBecause(FailReason::OutOfWater); }
    void FailBecause(FailReason reason);
    // Why the last fail of this level happened (out of water until one happens).
    FailReason LastFailReason() const { return failReason_; }
    void SetupCannon();
    void DisableLevels();
    void RemoveKeys();
    void BonusLevelComplete();
    void DeactivateGame() { play.gameActive = false; }
    void ActivateGame() { play.gameActive = true; }
    // Play goes on after a fail (a continue): the active level's cannons get their full
    // budget back, its targets may fill again, and input is accepted at once. The water
    // already in a target stays.
    static void ResetPlayerToSavePoint();

  private:
    static game::LevelScreens* ui() { return game::LevelScreens::Current(); }
    sluice::SceneObject* ActiveRoot() const { return activeRoot_.Get(); }
    void ShowResultButtons(bool boss, bool bonus);

    sluice::Ref<sluice::SceneObject> activeRoot_;
    bool levelCompleted_ = false;  // this attempt has started its complete sequence
    bool won_ = false;             // this attempt is won and its result settled
    FailReason failReason_ = FailReason::OutOfWater;
};

}  // namespace game
