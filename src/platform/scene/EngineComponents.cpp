#include "platform/scene/EngineComponents.h"

#include "platform/render/Renderers.h"
#include "platform/scene/ComponentRegistry.h"

namespace sluice {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.RegisterEnum("ParticleStyle", {"Spray", "Splash", "Confetti", "Puff", "Sparkle"});
    registry.Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("sortingOrder", &TextMesh::sortingOrder);
    registry.Register<LineRenderer>("LineRenderer")
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("sortingOrder", &LineRenderer::sortingOrder);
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
