#pragma once
// The level session: picks and shows the level, arms play, and runs the complete and fail
// hand-overs to the result pages. Its statics carry the counters from level to level.
#include <optional>
#include <string_view>
#include <vector>

#include "level_play/hints/HelpHandler.h"
#include "level_play/session/LevelInfo.h"
#include "level_play/session/LevelPlayEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "progression/FishesHandler.h"
#include "screens/UiHandler.h"

namespace BaseGame {

class GameManager : public sluice::Behaviour<GameManager> {
  public:
    // --- Scene settings ---
    sluice::Ref<sluice::Camera> bgCam;
    std::vector<sluice::Sprite> canonBodieSkins;               // cannon base per fish
    std::vector<sluice::Sprite> cononSkins;                    // cannon barrel per fish
    std::vector<sluice::Ref<sluice::SceneObject>> levelsList;  // entry n-1 is level n
    std::vector<sluice::Ref<sluice::SceneObject>> bLevelsList;
    sluice::Ref<UiHandler> _uiHandler;
    sluice::Ref<HelpHandler> _helpHandler;
    sluice::Ref<sluice::SceneObject> dotRef, dotsParent;
    sluice::Ref<sluice::ParticleEffect> lavaWaterContactEffect, waterContactEffect;
    std::vector<sluice::Ref<sluice::SceneObject>> EnviEffects;  // indexed by EnvironmentType
    int testingLevel = 22;  // > 0 replaces the stored level (the shipped scene holds 0)
    WaterType _waterType = WaterType::type1;

    // --- Session state ---
    sluice::Ref<FishesHandler> currentFHandler;
    sluice::Ref<LevelInfo> currentLvlInfo;
    sluice::Ref<sluice::SceneObject> destinationPoint;
    LevelInfo* getCLevel() const { return currentLvlInfo.Get(); }

    // --- Process-wide play state ---
    static inline GameManager* Instance = nullptr;
    static inline bool isPause = false;
    static inline bool gameActive = false;
    static inline int Score = 0;
    static inline int coinsCollected = 0;
    static inline int totalCompletes = 0;
    static inline int completesCount = 0;
    static inline int completesForChest = 0;
    static inline int completesForChest2 = 0;
    static inline int completesForUpgrade = 0;
    static inline int chestToOpenLevels = 3;
    static inline int bossLevel = 5;
    static inline bool isBossLevel = false;
    static inline bool isBonusLevel = false;
    static inline int bonusLevelIndex = 0;
    // Back to the values of a fresh start (tests).
    static void ResetStatics();

    void OnCreated() override;
    void OnDestroyed() override;
    void EveryFrame() override;
    // Counts the level's play time for the result pages where no level timer counts it.
    void EveryPhysicsStep() override;
    std::optional<sluice::Routine> MakeRoutine(std::string_view name) override;
    bool CallAction(std::string_view name) override;

    void InitLevel();
    sluice::Routine BeginGame();
    sluice::Routine LevelComplete();
    sluice::Routine ShowLCUI();
    sluice::Routine ShowLCUIFromChest();
    void LevelFail();
    void SetupCanon();
    void DisableLevels();
    void RemoveKeys();
    void BonusLevelComplete();
    void DeactivateGame() { gameActive = false; }
    void ActivateGame() { gameActive = true; }
    // Play goes on after a fail (a continue): the active level's cannons get their full
    // budget back, its targets may fill again, and input is accepted at once. The water
    // already in a target stays.
    static void ResetPlayerToSavePoint();

  private:
    UIHandlerBase* ui() const;
    sluice::SceneObject* ActiveRoot() const { return activeRoot_.Get(); }
    void ShowResultButtons(bool boss, bool bonus);

    sluice::Ref<sluice::SceneObject> activeRoot_;
};

}  // namespace BaseGame
