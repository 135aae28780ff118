#include "level_play/session/GameManager.h"

#include <string>

#include "ads/manager/AdManager.h"
#include "level_play/cannon/WaterCreator.h"
#include "level_play/target/WaterTrigger.h"
#include "level_play/timer/Timer.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/Vibration.h"

namespace BaseGame {

namespace {

int StoredKeys() {
    return sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name,
                                          SaveKeys::keysCollected.def);
}

void Show(const sluice::Ref<sluice::SceneObject>& o, bool on) {
    if (o) o->Activate(on);
}

}  // namespace

void GameManager::ResetStatics() {
    Instance = nullptr;
    isPause = false;
    gameActive = false;
    Score = 0;
    coinsCollected = 0;
    totalCompletes = 0;
    completesCount = 0;
    completesForChest = 0;
    completesForChest2 = 0;
    completesForUpgrade = 0;
    chestToOpenLevels = 3;
    bossLevel = 5;
    isBossLevel = false;
    isBonusLevel = false;
    bonusLevelIndex = 0;
}

UIHandlerBase* GameManager::ui() const {
    if (UiHandler* u = _uiHandler.Get()) return u;
    return UIHandlerBase::Instance;
}

void GameManager::OnCreated() {
    Instance = this;
    sluice::Physics::IgnoreLayerCollision(9, 9, true);
    sluice::Physics::IgnoreLayerCollision(9, 11, true);
    InitLevel();
    UIHandlerBase::starsCollected = 0;
    if (AdManager::Instance)
        AdManager::Instance->RunActions(AdManager::InGame, LevelSelectionHandler::currentLevel, 0);
    if (_waterType == WaterType::type1) sluice::Physics::IgnoreLayerCollision(9, 10, true);
}

void GameManager::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::InitLevel() {
    int level = sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name,
                                               LevelSelectionHandler::currentLevel);
    if (testingLevel > 0) level = testingLevel;
    const int count = static_cast<int>(levelsList.size());
    // A damaged store must not pick a level that does not exist.
    if (count > 0 && (level < 1 || level > count)) {
        const int clamped = sluice::Clamp(level, 1, count);
        sluice::Log::Warning("level ", level, " is outside 1..", count, "; playing level ",
                             clamped);
        level = clamped;
    }
    LevelSelectionHandler::currentLevel = level;
    isPause = false;
    Timer::timeSpend = 0;

    for (auto& root : levelsList) Show(root, false);
    for (auto& root : bLevelsList) Show(root, false);
    sluice::SceneObject* root = nullptr;
    if (level >= 1 && level <= count) root = levelsList[static_cast<std::size_t>(level - 1)].Get();
    activeRoot_ = root;
    if (root)
        root->Activate(true);
    else
        sluice::Log::Error("no level root for level ", level);

    UIHandlerBase* u = ui();
    const std::string label = "LEVEL " + std::to_string(level);
    if (u && u->levelTxt) u->levelTxt->text = label;
    if (u && u->lcLevelNumTxt) u->lcLevelNumTxt->text = label;

    StartRoutine(BeginGame(), "BeginGame");

    if (u) u->ShowStoredKeys();
    currentFHandler = sluice::FindFirst<FishesHandler>();
    if (u) {
        u->FadeInGame();
        u->ShowFishBtn(true);
    }

    currentLvlInfo = root ? root->Get<LevelInfo>() : nullptr;
    LevelInfo* info = currentLvlInfo.Get();
    if (info && bgCam) bgCam->backgroundColor = info->levelBgColor;
    if (u && u->levelTimerTxt) u->levelTimerTxt->sceneObject()->Activate(info && info->timerLevel);

    for (auto& fx : EnviEffects) Show(fx, false);
    if (info) {
        const int env = static_cast<int>(info->_environmentType);
        if (env >= 0 && env < static_cast<int>(EnviEffects.size()))
            Show(EnviEffects[static_cast<std::size_t>(env)], true);
    }

    WaterTrigger* target = sluice::FindFirst<WaterTrigger>();
    destinationPoint = target ? target->sceneObject() : nullptr;
}

sluice::Routine GameManager::BeginGame() {
    co_await sluice::WaitSeconds(1);
    if (sluice::SceneObject* root = ActiveRoot())
        if (auto* target = root->GetInChildren<WaterTrigger>()) target->InitLevelWaterLevels();
    gameActive = true;
    if (_helpHandler) _helpHandler->ShowHelps();
}

void GameManager::EveryFrame() {
    if (sluice::Input::GetPointerDown() && gameActive &&
        sluice::Input::pointerPosition().y >
            0.2f * static_cast<float>(sluice::Engine::Current().screenHeight())) {
        if (UIHandlerBase* u = ui()) u->ShowFishBtn(false);
    }
    if (sluice::Input::GetKeyDown(sluice::Key::L) && Instance)
        Instance->StartRoutine(Instance->LevelComplete(), "LevelComplete");
}

void GameManager::EveryPhysicsStep() {
    // A timed level's own timer counts its time; every other level would show the time of
    // the last timed level (or 1 s) on its result page.
    const Timer* timer = Timer::Instance;
    const bool timerCounts = timer && timer->timerActive && timer->IsActiveAndEnabled();
    if (gameActive && !isPause && !timerCounts) Timer::timeSpend += sluice::Time::deltaTime();
}

sluice::Routine GameManager::LevelComplete() {
    isPause = true;
    ++totalCompletes;
    ++completesCount;
    ++completesForChest;
    ++completesForChest2;
    ++completesForUpgrade;

    if (chestToOpenLevels > 0 && totalCompletes % chestToOpenLevels == 0) {
        totalCompletes = 0;
        sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name,
                                       sluice::Clamp(StoredKeys() + 1, 0, 3));
        const int k = StoredKeys();
        if (UIHandlerBase* u = ui()) u->CollectAKey(k - 1);
        co_await sluice::WaitSeconds(2);
    }

    if (AdManager::Instance) {
        sluice::Ref<GameManager> self(this);
        AdManager::Instance->ShowRatePopWithCallback(
            LevelSelectionHandler::currentLevel + 1, [self] {
                if (GameManager* s = self.Get()) s->StartRoutine(s->ShowLCUI(), "ShowLCUI");
            });
    } else {
        StartRoutine(ShowLCUI(), "ShowLCUI");
    }
}

void GameManager::ShowResultButtons(bool bossBtn, bool bonusBtn) {
    UIHandlerBase* u = ui();
    if (!u) return;
    Show(u->bossLvlBtn, bossBtn);
    Show(u->bonusBtn, bonusBtn);
    Show(u->chestBtn, StoredKeys() > 2);
}

sluice::Routine GameManager::ShowLCUI() {
    if (UIHandlerBase* u = ui()) u->FadeOutGame();
    co_await sluice::WaitSeconds(1.2f);
    DisableLevels();
    co_await sluice::WaitSeconds(0.3f);
    if (UIHandlerBase* u = ui()) {
        u->ShowPageFun(2, 0);
        u->ShowScores();
    }
    const int next = LevelSelectionHandler::currentLevel + 1;
    ShowResultButtons(bossLevel > 0 && next % bossLevel == 0,
                      bossLevel > 0 && next % (2 * bossLevel) == 0);
}

sluice::Routine GameManager::ShowLCUIFromChest() {
    if (UIHandlerBase* u = ui()) u->FadeOutGame();
    co_await sluice::WaitSeconds(0.1f);
    DisableLevels();
    co_await sluice::WaitSeconds(0.1f);
    if (UIHandlerBase* u = ui()) {
        u->ShowPageFun(2, 0);
        u->ShowScores();
    }
    ShowResultButtons(bossLevel > 0 && completesForChest % bossLevel == 0,
                      completesForChest2 % 8 == 0);
}

void GameManager::LevelFail() {
    isPause = true;
    gameActive = false;
    if (UIHandlerBase* u = ui()) u->ShowPage(1, 0.3f);
    if (PrefsCodec::GetBool(SaveKeys::vibration.name, SaveKeys::vibration.def))
        Vibration::Vibrate(200);
}

void GameManager::ResetPlayerToSavePoint() {
    GameManager* session = Instance;
    sluice::SceneObject* root = session ? session->ActiveRoot() : nullptr;
    if (!root) return;
    std::vector<WaterCreator*> cannons;
    root->GetAllInChildren(cannons);
    for (WaterCreator* cannon : cannons) cannon->Refill();
    std::vector<WaterTrigger*> targets;
    root->GetAllInChildren(targets);
    for (WaterTrigger* target : targets) target->isFailed = false;
    isPause = false;
    gameActive = true;
}

void GameManager::SetupCanon() {
    if (auto* cannon = sluice::FindFirst<WaterCreator>()) cannon->SetupCanonSkins();
}

void GameManager::DisableLevels() {
    for (auto& root : levelsList) Show(root, false);
}

void GameManager::RemoveKeys() {
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, 0);
}

void GameManager::BonusLevelComplete() {
    if (sluice::SceneObject* canvasObject = sluice::Engine::Current().Find("RCCCanvas"))
        if (auto* canvas = canvasObject->Get<sluice::Canvas>()) canvas->SetEnabled(false);
    isPause = true;
    if (UIHandlerBase* u = ui()) u->ShowPage(5, 1);
}

std::optional<sluice::Routine> GameManager::MakeRoutine(std::string_view name) {
    if (name == "BeginGame") return BeginGame();
    if (name == "LevelComplete") return LevelComplete();
    if (name == "ShowLCUI") return ShowLCUI();
    if (name == "ShowLCUIFromChest") return ShowLCUIFromChest();
    return std::nullopt;
}

bool GameManager::CallAction(std::string_view name) {
    if (name == "InitLevel")
        InitLevel();
    else if (name == "LevelFail")
        LevelFail();
    else if (name == "SetupCanon")
        SetupCanon();
    else if (name == "DisableLevels")
        DisableLevels();
    else if (name == "RemoveKeys")
        RemoveKeys();
    else if (name == "BonusLevelComplete")
        BonusLevelComplete();
    else if (name == "DeactivateGame")
        DeactivateGame();
    else if (name == "ActivateGame")
        ActivateGame();
    else
        return false;
    return true;
}

}  // namespace BaseGame
