/*
 * Keeps the play state of particle effects and the switches and triggers of animation controllers.
 * Effects are timed on the game clock, and triggers are counted until something consumes them.
 */
#include "platform/render/Renderers.h"

#include "platform/core/Engine.h"

namespace sluice {

void ParticleEffect::Play(bool withChildren) {
    playing_ = true;
    everPlayed_ = true;
    startedAt_ = GameClock::time();
    stoppedAt_ = -1;
    if (!withChildren) return;
    for (const auto& child : sceneObject()->children())
        if (auto* e = child->Get<ParticleEffect>()) e->Play(true);
}

// Only a playing effect gets a new stop time, so a repeated Stop keeps the first one.
void ParticleEffect::Stop(bool withChildren) {
    if (playing_) stoppedAt_ = GameClock::time();
    playing_ = false;
    if (!withChildren) return;
    for (const auto& child : sceneObject()->children())
        if (auto* e = child->Get<ParticleEffect>()) e->Stop(true);
}

void ParticleEffect::OnCreated() {
    if (playOnAwake) Play(false);
}

// Running out by itself leaves stoppedAt_ at -1; only Stop sets it.
void ParticleEffect::EveryFrame() {
    if (playing_ && !looping && GameClock::time() - startedAt_ >= duration) playing_ = false;
}

bool AnimationController::SwitchOn(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void AnimationController::FireTrigger(const std::string& name) {
    ++triggers_[name];
    lastTrigger = name;
    lastTriggerTime = GameClock::time();
}

// Takes one firing at a time: after two FireTrigger calls this returns true twice, then false. The
// entry is erased at zero.
bool AnimationController::ConsumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || it->second == 0) return false;
    if (--it->second == 0) triggers_.erase(it);
    return true;
}

int AnimationController::TriggerCount(const std::string& name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second;
}

}  // namespace sluice
