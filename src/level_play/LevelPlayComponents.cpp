/*
 * Ties text names to the enums, fields, object references and operations of the level-play
 * components, so that scene and map data can refer to them without knowing the C++ types. Each
 * component is described by one chain of calls on the registry, and the enum fields point by name
 * to the enum lists registered at the start. The level session differs from the rest: it exposes
 * operations only.
 */
#include "level_play/LevelPlayComponents.h"

#include "level_play/cannon/WaterCreator.h"
#include "level_play/props/LiquidPool.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelInfo.h"
#include "level_play/target/Obstacle.h"
#include "level_play/target/ParticleDestroyer.h"
#include "level_play/target/WaterDestroyer.h"
#include "level_play/target/WaterHitObstacle.h"
#include "level_play/target/WaterTrigger.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

// The strings are the contract with the data, the member pointers are the code side. A member can
// be renamed freely as long as its string stays, but changing a string cuts off data that still
// uses the old one.
void RegisterLevelPlayComponents(sluice::ComponentRegistry& registry) {
    // Only names are passed, without values, so a name's place in the list is what links it to an
    // enumerator. Keep each list in the order of its C++ enum. The first argument must match the
    // last argument of the Enum calls below, as "ContractType" does for the _contactType field.
    registry.RegisterEnum("EnvironmentType", {"leafy", "snow", "rainy", "none"});
    registry.RegisterEnum("ContractType", {"water", "acid"});
    registry.RegisterEnum("LiquidKind", {"water", "lava", "poison", "coins"});

    // OpenTreasureBox is registered next to the fields, so it can be called by name like the
    // operations of the other components.
    registry.Register<LevelInfo>("LevelInfo")
        .Field("levelBgColor", &LevelInfo::levelBgColor)
        .Field("isBossLevel", &LevelInfo::isBossLevel)
        .Field("timerLevel", &LevelInfo::timerLevel)
        .Field("timerSeconds", &LevelInfo::timerSeconds)
        .Ref("treasureBox", &LevelInfo::treasureBox)
        .Enum("_environmentType", &LevelInfo::_environmentType, "EnvironmentType")
        .Field("isBonusLevel", &LevelInfo::isBonusLevel)
        .Field("title", &LevelInfo::title)
        .Field("hint", &LevelInfo::hint)
        .Action("OpenTreasureBox", &LevelInfo::OpenTreasureBox);

    // Several keys are spelled differently from their members, such as "canonBody" for cannonBody,
    // and the data depends on the key's spelling. Entries with two member pointers reach into a
    // nested struct: first aim or pour, then the field inside it, while the key itself stays flat.
    // Range belongs to the field just before it, so totalDots has 0 to 100, velocityFactor 0 to
    // 1000 and waterInterval 0 to 60. Moving a line between a field and its Range would attach the
    // limits to the wrong entry.
    registry.Register<WaterCreator>("WaterCreator")
        .Ref("waterParticle", &WaterCreator::waterParticle)
        .Ref("waterParticle2", &WaterCreator::waterParticle2)
        .Ref("waterParticle3", &WaterCreator::waterParticle3)
        .Ref("coinParticleRef", &WaterCreator::coinParticleRef)
        .Ref("waterContainer", &WaterCreator::waterContainer)
        .Ref("canonBody", &WaterCreator::cannonBody)
        .Field("canonInteractable", &WaterCreator::cannonInteractable)
        .Ref("canonRotObject", &WaterCreator::cannonRotationObject)
        .Ref("countText", &WaterCreator::countText)
        .Ref("dotRef", &WaterCreator::aim, &AimDots::dotRef)
        .Ref("dotsParent", &WaterCreator::aim, &AimDots::dotsParent)
        .Field("totalDots", &WaterCreator::aim, &AimDots::totalDots)
        .Range(0, 100)
        .Field("velocityFactor", &WaterCreator::pour, &PourTuning::velocityFactor)
        .Range(0, 1000)
        .Ref("genPoint", &WaterCreator::genPoint)
        .Ref("genEffect", &WaterCreator::genEffect)
        .Field("type", &WaterCreator::type)
        .Enum("liquid", &WaterCreator::liquid, "LiquidKind")
        .Field("waterInterval", &WaterCreator::pour, &PourTuning::waterInterval)
        .Range(0, 60)
        .Action("SetupCannonSkins", &WaterCreator::SetupCannonSkins)
        .Action("DrawDots", &WaterCreator::DrawDots)
        .Action("Refill", &WaterCreator::Refill)
        .Sequence("FailCheck", &WaterCreator::FailCheck);

    // Uses the same LiquidKind names as the cannon, so a liquid is spelled alike in both. The
    // range of dropScale starts at 0.01 and not at 0, which keeps a drop of no size outside it.
    registry.Register<LiquidPool>("LiquidPool")
        .Ref("drop", &LiquidPool::drop)
        .Enum("liquid", &LiquidPool::liquid, "LiquidKind")
        .Field("dropScale", &LiquidPool::dropScale)
        .Range(0.01f, 10);

    // The _otherWaterTrigger reference has the component's own type, so one trigger can point to
    // another. The key "bossDesroyEffect" maps to bossDestroyEffect and has to keep its spelling
    // for the data to match.
    registry.Register<WaterTrigger>("WaterTrigger")
        .Ref("_countTxt", &WaterTrigger::_countTxt)
        .Ref("splash", &WaterTrigger::splash)
        .Ref("rays", &WaterTrigger::rays)
        .Field("isboss", &WaterTrigger::isboss)
        .Field("isBonus", &WaterTrigger::isBonus)
        .Ref("bossHBar", &WaterTrigger::bossHBar)
        .Ref("boss", &WaterTrigger::boss)
        .Ref("bossDesroyEffect", &WaterTrigger::bossDestroyEffect)
        .Field("isMultipleDestinations", &WaterTrigger::isMultipleDestinations)
        .Ref("_otherWaterTrigger", &WaterTrigger::_otherWaterTrigger)
        .Action("InitLevelWaterLevels", &WaterTrigger::InitLevelWaterLevels)
        .Sequence("StarSequence", &WaterTrigger::StarSequence);

    registry.Register<WaterDestroyer>("WaterDestroyer")
        .Field("particlePriority", &WaterDestroyer::particlePriority)
        .Enum("_contactType", &WaterDestroyer::_contactType, "ContractType");

    // Registered by name alone: data can place the component, but there is nothing on it to set or
    // call.
    registry.Register<Obstacle>("Obstacle");

    registry.Register<WaterHitObstacle>("WaterHitObstacle")
        .Ref("_collider", &WaterHitObstacle::_collider)
        .Field("bounceNess", &WaterHitObstacle::bounceNess);

    registry.Register<ParticleDestroyer>("ParticleDestroyer")
        .Ref("particleDestroyer", &ParticleDestroyer::particleDestroyer);

    // The level session is part of the level scene's data, not of a map.
    registry.RegisterOperations<GameManager>("GameManager")
        .Action("InitLevel", &GameManager::InitLevel)
        .Action("LevelFail", &GameManager::LevelFail)
        .Action("SetupCannon", &GameManager::SetupCannon)
        .Action("DisableLevels", &GameManager::DisableLevels)
        .Action("RemoveKeys", &GameManager::RemoveKeys)
        .Action("BonusLevelComplete", &GameManager::BonusLevelComplete)
        .Action("DeactivateGame", &GameManager::DeactivateGame)
        .Action("ActivateGame", &GameManager::ActivateGame)
        .Sequence("BeginGame", &GameManager::BeginGame)
        .Sequence("LevelComplete", &GameManager::LevelComplete)
        .Sequence("ShowLCUI", &GameManager::ShowLCUI)
        .Sequence("ShowLCUIFromChest", &GameManager::ShowLCUIFromChest);
}

}  // namespace game
