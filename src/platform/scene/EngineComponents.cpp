#include "platform/scene/EngineComponents.h"

#include "platform/render/Renderers.h"
#include "platform/scene/ComponentRegistry.h"

namespace sluice {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.RegisterEnum("ParticleStyle", {"Spray", "Splash", "Confetti", "Puff", "Sparkle"});
    registry.Register<WorldText>("WorldText")
        .Field("text", &WorldText::text)
        .Field("color", &WorldText::color)
        .Field("characterSize", &WorldText::characterSize)
        .Field("sortingOrder", &WorldText::sortingOrder);
    registry.Register<Polyline>("Polyline")
        .Field("width", &Polyline::width)
        .Field("color", &Polyline::color)
        .Field("sortingOrder", &Polyline::sortingOrder);
    registry.Register<ParticleEffect>("ParticleEffect")
        .Enum("style", &ParticleEffect::style, "ParticleStyle")
        .Field("color", &ParticleEffect::color)
        .Field("duration", &ParticleEffect::duration)
        .Field("looping", &ParticleEffect::looping)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("rate", &ParticleEffect::rate)
        .Field("speed", &ParticleEffect::speed)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("size", &ParticleEffect::size);
}

}  // namespace sluice
