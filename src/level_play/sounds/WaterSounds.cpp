/*
 * Turns what the water did in one physics step into looping and one-shot sounds. Each step Gather
 * compares the level with what was remembered from the step before and fills a WaterActivity, and
 * Hear turns that into volumes, clips, starts and stops. The loops follow smoothed levels that
 * carry over between steps, while splashes and hisses are held apart by timers that Hear advances.
 * EveryFrame runs beside this to keep the mute setting current and to silence the loops while game
 * time stands still.
 */
#include "level_play/sounds/WaterSounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level_play/cannon/WaterCreator.h"
#include "level_play/pins/PinPuller.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/target/WaterTrigger.h"
#include "platform/Math.h"
#include "platform/audio/SoundClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/LiveInstances.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace game {

using sluice::SoundClips;
using sluice::SoundPlayer;

namespace {

// Moves `value` towards `goal` with the time constant of the direction it moves in.
float Follow(float value, float goal, float seconds, float rise, float fall) {
    // An exponential approach never overshoots and does not depend on how time is cut into steps.
    // With a time constant of 0.06, a step of 0.02 s covers 1 - exp(-1/3), about 28% of the gap.
    const float tau = goal > value ? rise : fall;
    return value + (goal - value) * (1 - std::exp(-seconds / tau));
}

}  // namespace

SoundPlayer* WaterSounds::MakePlayer(const char* name, bool loop) {
    sluice::SceneObject* o = sluice::Engine::Current().CreateObject(name, sceneObject());
    auto* p = o->Add<SoundPlayer>();
    p->loop = loop;
    // Silent until Hear sets a volume, so a loop cannot start at full loudness.
    p->volume = 0;
    return p;
}

void WaterSounds::OnCreated() {
    if (!streamSoft) {
        streamSoft = MakePlayer("Pour", true);
        streamSoft->clip = SoundClips::Get("stream_soft");
    }
    if (!streamBright) {
        streamBright = MakePlayer("Pour Bright", true);
        streamBright->clip = SoundClips::Get("stream_bright");
    }
    // No clip yet: Hear picks one by the level of the glass before it first plays this.
    if (!glug) glug = MakePlayer("Glug", true);
    if (!rush) {
        rush = MakePlayer("Rush", false);
        rush->clip = SoundClips::Get("rush");
    }
    if (!hiss) {
        hiss = MakePlayer("Hiss", false);
        hiss->clip = SoundClips::Get("hiss");
    }
    while (static_cast<int>(splashes.size()) < kSplashVoices)
        splashes.emplace_back(MakePlayer("Splash", false));
}

WaterActivity WaterSounds::Gather() {
    WaterActivity a;
    if (auto* cannon = sluice::LiveInstances<WaterCreator>::First()) {
        // The first look at a cannon (-1) only sets the baseline, so drops poured earlier are not
        // heard as one burst. A counter that has gone down also yields zero and becomes the new
        // baseline.
        if (lastPoured_ >= 0 && cannon->particlesPoured >= lastPoured_)
            a.dropsPoured = cannon->particlesPoured - lastPoured_;
        lastPoured_ = cannon->particlesPoured;
    }
    if (auto* target = sluice::LiveInstances<WaterTrigger>::First())
        a.glassLevel = sluice::Clamp01(static_cast<float>(target->waterPercent) / 100);
    sluice::PhysicsSystem* physics = sluice::PhysicsSystem::Current();
    if (!physics) return a;
    a.reactions = physics->LastStepReactions();
    for (const sluice::ParticleEvent& e : physics->world().ParticleEvents()) {
        if (e.type != sluice::ContactEventType::CollisionBegan) continue;
        // Only the speed along the contact normal counts, so a drop sliding along a wall stays
        // quiet: a velocity of (3, 4) against the normal (0, 1) gives 4.
        const float speed = std::abs(e.relativeVelocity.Dot(e.normal));
        if (speed >= kQuietImpact) a.impacts.push_back(speed);
    }
    for (PinPuller* pin : sluice::LiveInstances<PinPuller>::Active()) {
        const bool known =
            std::find(pulledPins_.begin(), pulledPins_.end(), pin) != pulledPins_.end();
        // A pin stays triggered after its pull, so the list is what limits the count to the first
        // step that sees it.
        if (!pin->pinTriggered || known) continue;
        pulledPins_.push_back(pin);
        const sluice::Vec3 p = pin->sceneObject()->transform().position();
        const sluice::Vec2 reach{kPinReach, kPinReach};
        const auto held = physics->world().Fluid().QueryAABB(sluice::Vec2{p.x, p.y} - reach,
                                                             sluice::Vec2{p.x, p.y} + reach);
        a.tankDrops += static_cast<int>(held.size());
    }
    return a;
}

void WaterSounds::EveryPhysicsStep() {
    if (listenToLevel) Hear(Gather(), sluice::GameClock::physicsStep());
}

void WaterSounds::ApplyMute() {
    const LevelScreens* screens = LevelScreens::Current();
    const bool muted = screens && screens->SoundsMuted();
    // Muting leaves volumes and smoothed levels alone, so unmuting picks up the pour at its
    // present strength.
    for (auto* p : {&streamSoft, &streamBright, &glug, &rush, &hiss})
        if (*p) (*p)->mute = muted;
    for (auto& s : splashes)
        if (s) s->mute = muted;
}

void WaterSounds::EveryFrame() {
    ApplyMute();
    // Paused, game time stands still and a looping pour would ring on: the water falls
    // silent, and swells in again when play goes on.
    if (sluice::GameClock::timeScale() > 0) return;
    for (auto* p : {&streamSoft, &streamBright, &glug})
        if (*p && (*p)->isPlaying()) (*p)->Stop();
    // Hear would otherwise resume from the old strength, and the loops would come back at once
    // instead of swelling in.
    stream_ = 0;
    inflow_ = 0;
}

void WaterSounds::Splash(float speed) {
    // The voice that started longest ago gives way.
    SoundPlayer* voice = nullptr;
    for (auto& s : splashes) {
        SoundPlayer* p = s.Get();
        if (!p) continue;
        // An idle voice wins at once; only when all of them play does the comparison of start
        // times decide which is cut off.
        if (!p->isPlaying()) {
            voice = p;
            break;
        }
        if (!voice || p->startsAt() < voice->startsAt()) voice = p;
    }
    if (!voice) return;
    // Pitch variety without a random draw: the count walks the five pitches out of order.
    ++splashCount_;
    // With five variants the counts 1 to 5 give 4, 2, 5, 3, 1, so neighbours differ and each comes
    // up once per round.
    const int variant = static_cast<int>((splashCount_ * 3u) % SoundClips::kSplashVariants) + 1;
    voice->clip = SoundClips::Get("splash_" + std::to_string(variant));
    // A landing at 1.5 units/s gives volume 0.2 and one at 9 or more gives 1. Halfway, at 5.25,
    // hard is 0.5 and the volume about 0.66.
    const float hard = sluice::Clamp01((speed - kQuietImpact) / (kHardImpact - kQuietImpact));
    voice->volume = 0.2f + 0.8f * std::pow(hard, 0.8f);
    voice->Play();
    sinceSplash_ = 0;
}

void WaterSounds::Hear(const WaterActivity& activity, float seconds) {
    ApplyMute();

    // The pour: one drop a step is the full stream; it swells in and tails off.
    const float rate = sluice::Clamp01(static_cast<float>(activity.dropsPoured));
    stream_ = Follow(stream_, rate, seconds, 0.06f, 0.25f);
    // The decay only creeps towards zero, so the tail is cut here to let the players stop: from
    // full strength that takes about 1.15 s. While drops still come, a small value is kept, or a
    // slow swell could never begin.
    if (stream_ < 0.01f) stream_ = rate > 0 ? stream_ : 0;
    for (auto* p : {&streamSoft, &streamBright}) {
        SoundPlayer* player = p->Get();
        if (!player) continue;
        if (stream_ > 0 && !player->isPlaying()) player->Play();
        if (stream_ <= 0 && player->isPlaying()) player->Stop();
    }
    // Brightness: the thin trickle is soft, the full jet adds the bright layer.
    if (streamSoft) streamSoft->volume = std::sqrt(stream_);
    // At a quarter of the stream the soft layer plays at 0.5 and this one at about 0.06; both
    // reach 1 together.
    if (streamBright) streamBright->volume = stream_ * stream_;

    // Splashes: the hardest landing of the step, a few voices at most.
    sinceSplash_ += seconds;
    // Landings inside the gap are dropped, not queued, so a splash is never heard late.
    if (!activity.impacts.empty() && sinceSplash_ >= kSplashGap)
        Splash(*std::max_element(activity.impacts.begin(), activity.impacts.end()));

    // The glug: while the glass rises, at the pitch of its level.
    const bool rising =
        activity.glassLevel >= 0 && lastLevel_ >= 0 && activity.glassLevel > lastLevel_;
    // Stored after the comparison. The -1 of a missing target makes the next reading a new
    // baseline, so a glass that appears partly full does not glug.
    lastLevel_ = activity.glassLevel;
    // The level rises in jumps with steps of no change between them; the slow fall bridges these,
    // so the glug does not stutter.
    inflow_ = Follow(inflow_, rising ? 1.0f : 0.0f, seconds, 0.05f, 0.35f);
    if (SoundPlayer* g = glug.Get()) {
        if (inflow_ > 0.02f && activity.glassLevel >= 0) {
            // An empty glass gives variant 1 and a full one the last variant.
            const int variant = 1 + static_cast<int>(std::lround(activity.glassLevel *
                                                                 (SoundClips::kGlugVariants - 1)));
            const std::string name = "glug_" + std::to_string(variant);
            // Started again only for a new pitch or after it stopped; doing so every step would
            // keep the loop at its first instant.
            if (g->clip.name != name || !g->isPlaying()) {
                g->clip = SoundClips::Get(name);
                g->Play();
            }
            g->volume = inflow_;
        } else if (g->isPlaying()) {
            g->Stop();
        }
    }

    // Steam off water on lava.
    sinceHiss_ += seconds;
    if (activity.reactions > 0 && hiss && sinceHiss_ >= kHissGap) {
        // Up to 7 reactions stay at the floor of 0.35, and 20 or more play at full volume.
        hiss->volume = std::clamp(static_cast<float>(activity.reactions) / 20, 0.35f, 1.0f);
        hiss->Play();
        sinceHiss_ = 0;
    }

    // A tank let go.
    if (activity.tankDrops >= kTankDrops && rush) {
        // The floor holds up to 54 drops, and 120 reach full volume.
        rush->volume = std::clamp(static_cast<float>(activity.tankDrops) / 120, 0.45f, 1.0f);
        rush->Play();
    }
}

}  // namespace game
