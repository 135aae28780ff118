// The map-facing registration of the pins, pipe, props, hints and timer.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MechanicsTestSupport.h"
#include "level_play/MechanicsComponents.h"
#include "level_play/pins/PinPuller.h"
#include "platform/scene/ComponentRegistry.h"

using namespace game;

namespace mechanics_test {
namespace {

using game::PinPuller;
using game::pinType;

class MechRegistry : public MechanicsTest {
  protected:
    MechRegistry() { RegisterMechanicsComponents(registry); }

    // Null covers both an unknown type and an unknown field. Otherwise the pointer leads into the
    // registry's own field list and stays usable while the registry is unchanged.
    const sluice::FieldInfo* FieldOf(const char* type, const char* field) const {
        const sluice::ComponentType* t = registry.Find(type);
        if (!t) return nullptr;
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
        return nullptr;
    }
    // Hands the error text back instead of failing the test, so a test can also expect a value to
    // be refused. An empty text means success.
    std::string Write(sluice::Component& c, const char* type, const char* field,
                      const sluice::TiledValue& v) {
        const sluice::FieldInfo* f = FieldOf(type, field);
        if (!f) return "no such field";
        sluice::FieldContext ctx;
        // Ids are looked up in objects during the write, so a test must fill that map first. An id
        // that isn't in it resolves to null.
        ctx.resolve = [this](int id) -> SceneObject* {
            auto it = objects.find(id);
            return it == objects.end() ? nullptr : it->second;
        };
        return f->write(c, v, ctx);
    }

    sluice::ComponentRegistry registry;
    std::map<int, SceneObject*> objects;
};

TEST_F(MechRegistry, EveryMechanismCanBeNamedInAMap) {
    // EXPECT keeps the loop going, so one run names every component that is not registered.
    for (const char* name : {"PinPuller", "PinSlider", "PinPathMover", "PipeConnector", "DragBase",
                             "DragMover", "DragRotator", "Rotator", "PingPongMove",
                             "TriggerBaseObjectMove", "ButtonTrigger", "Teleport", "MovableObject",
                             "TileOffsetMove", "AutoDestroy", "ScaleTween", "HelpHandler", "Timer"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    ASSERT_NE(registry.FindEnum("pinType"), nullptr);
    EXPECT_EQ(registry.FindEnum("pinType")->values,
              (std::vector<std::string>{"puller", "dragger"}));
}

TEST_F(MechRegistry, MapValuesSetThePinsFields) {
    // The pin is added inside Make's construction bracket, so it is already on the object when
    // construction ends.
    SceneObject* other =
        Make("other pin", {0, 0}, nullptr, [](SceneObject& o) { o.Add<PinPuller>(); });
    SceneObject* plain = Point("plain", {1, 1});
    objects = {{7, other}, {8, plain}};
    // A free pin is enough here, because writing a field needs only the component and not an
    // object that holds it.
    PinPuller pin;

    sluice::TiledValue kind;
    kind.kind = sluice::TiledPropertyKind::Enum;
    // Enum values arrive as indices from zero, so 1 selects dragger, the second name checked in
    // the test above.
    kind.intValue = 1;
    EXPECT_EQ(Write(pin, "PinPuller", "_pinType", kind), "");
    EXPECT_EQ(pin._pinType, pinType::dragger);

    sluice::TiledValue ref;
    ref.kind = sluice::TiledPropertyKind::Object;
    ref.intValue = 7;
    EXPECT_EQ(Write(pin, "PinPuller", "linkPin", ref), "");
    EXPECT_EQ(pin.linkPin.Get(), other->Get<PinPuller>());
    // A pin link must name a pin.
    ref.intValue = 8;
    EXPECT_NE(Write(pin, "PinPuller", "pinToFreez", ref), "");
    // The same id 8 that the pin link refuses is accepted here, because targetPoint takes the
    // object itself and needs no PinPuller on it.
    EXPECT_EQ(Write(pin, "PinPuller", "targetPoint", ref), "");
    EXPECT_EQ(pin.targetPoint.Get(), plain);
}

}  // namespace
}  // namespace mechanics_test
