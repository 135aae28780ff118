#pragma once
// Removes anything that hits it, with an optional effect where it happened.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

namespace game {

class ParticleDestroyer : public sluice::ComponentOf<ParticleDestroyer> {
  public:
    sluice::Ref<sluice::ParticleEffect> particleDestroyer;

    void OnCollisionBegan(const sluice::Contact& collision) override;
};

}  // namespace game
