// Level maps reach the level-play components through the registry: each field name a map
// uses must land in the right member, with enums by value name.
#include <typeindex>
#include <typeinfo>

#include "LevelPlayFixture.h"
#include "level_play/LevelPlayComponents.h"
#include "level_play/target/Obstacle.h"
#include "level_play/target/ParticleDestroyer.h"
#include "level_play/target/WaterDestroyer.h"
#include "level_play/target/WaterHitObstacle.h"
#include "platform/scene/ComponentRegistry.h"

using namespace game;

namespace level_play_test {
namespace {

using game::ContractType;
using game::Obstacle;
using game::ParticleDestroyer;
using game::WaterDestroyer;
using game::WaterHitObstacle;

using sluice::TiledPropertyKind;
using sluice::TiledValue;

// Enums and object references travel in intValue as well, so one helper serves all three: for an
// enum the number is the value's index, for an object it is the id that ctx.resolve looks up.
TiledValue Int(int v, TiledPropertyKind kind = TiledPropertyKind::Int) {
    TiledValue t;
    t.kind = kind;
    t.intValue = v;
    return t;
}
TiledValue Float(float v) {
    TiledValue t;
    t.kind = TiledPropertyKind::Float;
    t.floatValue = v;
    return t;
}
TiledValue Bool(bool v) {
    TiledValue t;
    t.kind = TiledPropertyKind::Bool;
    t.boolValue = v;
    return t;
}

// Sets up a registry with the level-play components, two objects that references can point to, and
// an empty subject that Write adds components to.
class Registry : public LevelPlayTest {
  protected:
    Registry() {
        RegisterLevelPlayComponents(registry);
        SceneObject* holder = engine.CreateObject("holder");
        // Switched off before anything is put under it, so the objects below are all created
        // beneath an inactive parent.
        holder->Activate(false);
        text = engine.CreateObject("text", holder);
        // Carries two components so that id 1 can serve references of different types: countText
        // takes its WorldText, _collider its BoxShape.
        text->Add<sluice::WorldText>();
        text->Add<sluice::BoxShape>();
        other = engine.CreateObject("other", holder);
        other->Add<WaterTrigger>();
        // Plays the part of a map's object ids: 1 is text, 2 is other, and any other id resolves
        // to null.
        ctx.resolve = [this](int id) -> SceneObject* {
            return id == 1 ? text : id == 2 ? other : nullptr;
        };
        object = engine.CreateObject("subject", holder);
    }
    // Adds the named component and writes one field; returns the component.
    sluice::Component* Write(const std::string& type, const std::string& field,
                             const TiledValue& v) {
        // Each call adds a further component to the same subject, so a value written by one call
        // doesn't show in the component the next one returns. Tests can therefore check that the
        // fields they didn't write still have their defaults.
        const sluice::ComponentType* t = registry.Find(type);
        EXPECT_NE(t, nullptr) << type;
        if (!t) return nullptr;
        sluice::Component* c = t->add(*object);
        for (const auto& f : t->fields)
            if (f.name == field) {
                // write answers with an empty string on success, so a failure prints the message
                // it gave instead.
                EXPECT_EQ(f.write(*c, v, ctx), "") << type << "." << field;
                return c;
            }
        // A misspelt key fails the test here, but the component is still returned so that the
        // caller's cast and member access have something to work on.
        ADD_FAILURE() << type << " has no field " << field;
        return c;
    }

    sluice::ComponentRegistry registry;
    sluice::FieldContext ctx;
    SceneObject* text = nullptr;
    SceneObject* other = nullptr;
    SceneObject* object = nullptr;
};

TEST_F(Registry, EveryMapComponentIsRegisteredAsItsOwnClass) {
    // type_index is used because a type_info can't be copied into a container.
    const std::vector<std::pair<const char*, std::type_index>> types = {
        {"LevelInfo", typeid(LevelInfo)},
        {"WaterCreator", typeid(WaterCreator)},
        {"WaterTrigger", typeid(WaterTrigger)},
        {"WaterDestroyer", typeid(WaterDestroyer)},
        {"Obstacle", typeid(Obstacle)},
        {"WaterHitObstacle", typeid(WaterHitObstacle)},
        {"ParticleDestroyer", typeid(ParticleDestroyer)}};
    for (const auto& [name, type] : types) {
        const sluice::ComponentType* t = registry.Find(name);
        ASSERT_NE(t, nullptr) << name;
        auto made = t->make();
        const sluice::Component& component = *made;
        // typeid on a reference to a polymorphic class gives the class of the object itself, so a
        // name registered with the wrong class is caught even though make hands out a base
        // component.
        EXPECT_EQ(std::type_index(typeid(component)), type) << name;
    }
    const auto* env = registry.FindEnum("EnvironmentType");
    ASSERT_NE(env, nullptr);
    // The order matters as much as the names: enum values arrive as indexes into this list, so
    // moving an entry would change what a stored number selects.
    EXPECT_EQ(env->values, (std::vector<std::string>{"leafy", "snow", "rainy", "none"}));
    const auto* contact = registry.FindEnum("ContractType");
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->values, (std::vector<std::string>{"water", "acid"}));
}

TEST_F(Registry, FieldsLandInTheirMembers) {
    // Index 3 is the fourth name in the registered list, "none". The static_cast relies on Write
    // returning the class registered under that name, which the test above checks.
    auto* info = static_cast<LevelInfo*>(
        Write("LevelInfo", "_environmentType", Int(3, TiledPropertyKind::Enum)));
    EXPECT_EQ(info->_environmentType, EnvironmentType::none);
    EXPECT_TRUE(static_cast<LevelInfo*>(Write("LevelInfo", "timerLevel", Bool(true)))->timerLevel);

    auto* wc = static_cast<WaterCreator*>(Write("WaterCreator", "velocityFactor", Float(25)));
    EXPECT_EQ(wc->pour.velocityFactor, 25);
    EXPECT_EQ(static_cast<WaterCreator*>(Write("WaterCreator", "type", Int(5)))->type, 5);
    EXPECT_EQ(static_cast<WaterCreator*>(Write("WaterCreator", "waterInterval", Float(0.5f)))
                  ->pour.waterInterval,
              0.5f);
    // The key has one n in "canon" while the member has two. The key is what maps are written
    // with, so renaming the member must leave it alone.
    EXPECT_TRUE(static_cast<WaterCreator*>(Write("WaterCreator", "canonInteractable", Bool(true)))
                    ->cannonInteractable);
    // The id leads to an object, but the field holds a component, so the reference has to end at
    // that object's WorldText. genPoint below holds the object itself.
    EXPECT_EQ(static_cast<WaterCreator*>(
                  Write("WaterCreator", "countText", Int(1, TiledPropertyKind::Object)))
                  ->countText.Get(),
              text->Get<sluice::WorldText>());
    EXPECT_EQ(static_cast<WaterCreator*>(
                  Write("WaterCreator", "genPoint", Int(2, TiledPropertyKind::Object)))
                  ->genPoint.Get(),
              other);

    auto* wt = static_cast<WaterTrigger*>(
        Write("WaterTrigger", "_otherWaterTrigger", Int(2, TiledPropertyKind::Object)));
    EXPECT_EQ(wt->_otherWaterTrigger.Get(), other->Get<WaterTrigger>());
    EXPECT_TRUE(static_cast<WaterTrigger*>(Write("WaterTrigger", "isboss", Bool(true)))->isboss);
    EXPECT_TRUE(
        static_cast<WaterTrigger*>(Write("WaterTrigger", "isMultipleDestinations", Bool(true)))
            ->isMultipleDestinations);

    auto* wd = static_cast<WaterDestroyer*>(
        Write("WaterDestroyer", "_contactType", Int(1, TiledPropertyKind::Enum)));
    EXPECT_EQ(wd->_contactType, ContractType::acid);
    EXPECT_EQ(static_cast<WaterDestroyer*>(Write("WaterDestroyer", "particlePriority", Int(3)))
                  ->particlePriority,
              3);

    auto* wh = static_cast<WaterHitObstacle*>(
        Write("WaterHitObstacle", "_collider", Int(1, TiledPropertyKind::Object)));
    // The same id 1 that gave countText a WorldText gives a BoxShape here: the member's type
    // decides which component is taken.
    EXPECT_EQ(wh->_collider.Get(), text->Get<sluice::BoxShape>());
    EXPECT_EQ(static_cast<WaterHitObstacle*>(Write("WaterHitObstacle", "bounceNess", Float(0.8f)))
                  ->bounceNess,
              0.8f);
}

// The cannon keeps its aim preview and its pour figures in structs of their own; the maps'
// keys still reach them, and a whole number still sets a float kept there.
TEST_F(Registry, GroupedCannonFieldsKeepTheirKeys) {
    // The key stays flat, "totalDots", though the member now sits inside aim.
    auto* wc = static_cast<WaterCreator*>(Write("WaterCreator", "totalDots", Int(12)));
    EXPECT_EQ(wc->aim.totalDots, 12);
    wc = static_cast<WaterCreator*>(
        Write("WaterCreator", "dotRef", Int(1, TiledPropertyKind::Object)));
    EXPECT_EQ(wc->aim.dotRef.Get(), text);
    // Together with the reverse check below, this catches two keys that are crossed or that both
    // write the same member.
    EXPECT_EQ(wc->aim.dotsParent.Get(), nullptr);
    wc = static_cast<WaterCreator*>(
        Write("WaterCreator", "dotsParent", Int(2, TiledPropertyKind::Object)));
    EXPECT_EQ(wc->aim.dotsParent.Get(), other);
    EXPECT_EQ(wc->aim.dotRef.Get(), nullptr);
    // An Int value sent to a float field: -5 must arrive as -5, neither refused nor clamped at
    // zero.
    wc = static_cast<WaterCreator*>(Write("WaterCreator", "velocityFactor", Int(-5)));
    EXPECT_EQ(wc->pour.velocityFactor, -5);
    EXPECT_EQ(wc->pour.waterInterval, 0.012f) << "only the named member changes";
}

// Pins the values a component has when a map leaves a field out. Nothing is written first: a newly
// made component is read back through the registry's own fields, which tests the read side that
// the other tests don't use.
TEST_F(Registry, DefaultsComeFromTheComponents) {
    const sluice::ComponentType* t = registry.Find("WaterCreator");
    ASSERT_NE(t, nullptr);
    auto made = t->make();
    // Returns the whole value, so it serves the float fields too; the caller picks intValue or
    // floatValue to suit the field.
    auto readInt = [&](const std::string& field) {
        for (const auto& f : t->fields)
            if (f.name == field) return f.read(*made);
        ADD_FAILURE() << field;
        // Reached only after the failure is recorded; the lambda still has to return something,
        // and the checks then go on with an empty value.
        return TiledValue{};
    };
    EXPECT_EQ(readInt("totalDots").intValue, 7);
    EXPECT_EQ(readInt("type").intValue, 3);
    EXPECT_FLOAT_EQ(readInt("velocityFactor").floatValue, 3);
    EXPECT_FLOAT_EQ(readInt("waterInterval").floatValue, 0.012f);
    const sluice::ComponentType* d = registry.Find("WaterDestroyer");
    auto drain = d->make();
    // Read from the member directly, so this one checks the class's own default without going
    // through a field.
    EXPECT_EQ(static_cast<WaterDestroyer&>(*drain).particlePriority, 8);
}

}  // namespace
}  // namespace level_play_test
