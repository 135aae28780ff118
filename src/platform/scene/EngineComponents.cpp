/*
 * Makes three engine components, and the enum one of them uses, known to the registry with the
 * fields a map may set. Each Range narrows the field added just before it; number fields without
 * one keep the registry's limits of -1e6 to 1e6.
 */
#include "platform/scene/EngineComponents.h"

#include "platform/render/Renderers.h"
#include "platform/scene/ComponentRegistry.h"

namespace sluice {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // The order must match that of style's enumeration, since the field is set from a value's
    // place in its list: Confetti is 2.
    registry.RegisterEnum("ParticleStyle", {"Spray", "Splash", "Confetti", "Puff", "Sparkle"});
    registry.Register<WorldText>("WorldText")
        .Field("text", &WorldText::text)
        .Field("color", &WorldText::color)
        .Field("letterSize", &WorldText::letterSize)
        .Range(0, 100)
        .Field("drawOrder", &WorldText::drawOrder);
    registry.Register<Polyline>("Polyline")
        .Field("width", &Polyline::width)
        .Range(0, 100)
        .Field("color", &Polyline::color)
        .Field("drawOrder", &Polyline::drawOrder);
    registry.Register<ParticleEffect>("ParticleEffect")
        .Enum("style", &ParticleEffect::style, "ParticleStyle")
        .Field("color", &ParticleEffect::color)
        .Field("duration", &ParticleEffect::duration)
        .Range(0, 3600)
        .Field("looping", &ParticleEffect::looping)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("rate", &ParticleEffect::rate)
        .Range(0, 1000)
        .Field("speed", &ParticleEffect::speed)
        .Range(-1000, 1000)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Range(0, 60)
        .Field("size", &ParticleEffect::size)
        .Range(0, 100);
}

}  // namespace sluice
