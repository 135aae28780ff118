/*
 * Rebuilds the gain table on each update: it gathers the playing effects and looks for a ducking
 * clip, hands out the effect voices, then moves the duck and levels the music. Of the results,
 * only duck_ feeds the next update, so elapsed must cover the time since the last one. The table's
 * keys are compared, never dereferenced.
 */
#include "platform/audio/AudioMix.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"

namespace sluice {

void AudioMix::Update(const std::vector<SoundPlayer*>& sources, double elapsed) {
    gains_.clear();
    bool bigMoment = false;
    std::vector<SoundPlayer*> effects;
    for (SoundPlayer* s : sources) {
        if (!s->isPlaying()) continue;
        const ClipTarget target = SoundClips::Target(s->clip.name);
        if (target.ducksMusic && !s->mute) bigMoment = true;
        if (!SoundClips::IsMusic(s->clip.name)) effects.push_back(s);
    }
    // Looping effects first, then the newest one-off effects.
    std::stable_sort(effects.begin(), effects.end(),
                     [](const SoundPlayer* a, const SoundPlayer* b) {
                         if (a->loop != b->loop) return a->loop;
                         return a->startsAt() > b->startsAt();
                     });
    effectVoices_ = 0;
    for (SoundPlayer* s : effects) {
        // Muted and zero-volume effects get no entry, which GainOf reads as 0, and they use up
        // none of the voices.
        if (s->mute || s->volume <= 0) continue;
        if (effectVoices_ >= kMaxEffectVoices) {
            gains_[s] = 0;
            continue;
        }
        ++effectVoices_;
        gains_[s] = Clamp01(s->volume);
    }
    // The duck moves in decibels, so going down and coming back both sound even.
    const double low = Loudness::FromDb(kDuckDb);
    const double now = Loudness::ToDb(duck_);
    const double goal = bigMoment ? kDuckDb : 0;
    // In dB per second: 9 / 0.08 = 112.5 going down and 9 / 0.6 = 15 coming back. An elapsed of
    // 0.016 s therefore lowers the music by 1.8 dB.
    const double rate = -kDuckDb / (bigMoment ? kDuckSeconds : kRecoverSeconds);
    const double step = rate * std::max(0.0, elapsed);
    const double moved = now < goal ? std::min(goal, now + step) : std::max(goal, now - step);
    duck_ = std::clamp(Loudness::FromDb(moved), low, 1.0);
    for (SoundPlayer* s : sources)
        if (s->isPlaying() && SoundClips::IsMusic(s->clip.name))
            gains_[s] = s->mute ? 0 : Clamp01(s->volume) * static_cast<float>(duck_);
}

float AudioMix::GainOf(const SoundPlayer* source) const {
    const auto it = gains_.find(source);
    return it == gains_.end() ? 0.0f : it->second;
}

}  // namespace sluice
