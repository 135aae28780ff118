/*
 * Builds the game's sounds by arithmetic from one static table, whose entries pair a name and a
 * length with a function that draws the sound. Synthesize finds the entry, hands its function a
 * silent Synth buffer of that length and turns the result into 16-bit samples with Pcm. Note,
 * Glide and Noise add into the buffer, so overlapping layers mix. Lookups of a clip or of the
 * whole list read the same table and render nothing.
 */
#include "platform/audio/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sluice {
namespace {

constexpr float kTau = 6.2831853f;

struct Synth {
    std::vector<float> s;
    explicit Synth(float seconds)
        : s(static_cast<std::size_t>(seconds * SoundClips::kSampleRate), 0.0f) {}
    float Rate() const { return static_cast<float>(SoundClips::kSampleRate); }
    // A plucked, bell-like note: a few partials under a fast attack and exponential decay.
    void Note(float at, float freq, float dur, float amp, float bright = 0.3f) {
        const auto a = static_cast<std::size_t>(at * Rate());
        const auto n = static_cast<std::size_t>(dur * Rate());
        // The second test cuts a note at the clip's end instead of growing the buffer, so a layer
        // may be asked to ring past it.
        for (std::size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / Rate();
            // Full level comes after 1/300 s, about 74 samples, which softens the start. The decay
            // stretches with dur: exp(-5) leaves about 0.7 percent at the end, so stopping there
            // is barely heard.
            const float env = std::min(1.0f, t * 300) * std::exp(-t * 5.0f / dur);
            const float w = std::sin(kTau * freq * t) + bright * std::sin(kTau * 2 * freq * t) +
                            bright * 0.4f * std::sin(kTau * 3.01f * freq * t);
            s[a + i] += amp * env * w;
        }
    }
    // A pitch glide (drops, pops).
    void Glide(float at, float f0, float f1, float dur, float amp) {
        const auto a = static_cast<std::size_t>(at * Rate());
        const auto n = static_cast<std::size_t>(dur * Rate());
        float phase = 0;
        for (std::size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            // Moves by equal ratios, not equal steps in hertz: from 1800 to 900 the halfway point
            // is about 1273. Both pitches must be above zero.
            const float f = f0 * std::pow(f1 / f0, t);
            // Phase is summed per sample because the pitch changes; multiplying a moving f by the
            // elapsed time would bend the pitch wrongly.
            phase += kTau * f / Rate();
            const float env = std::min(1.0f, t * 40) * (1 - t) * (1 - t);
            s[a + i] += amp * env * std::sin(phase);
        }
    }
    // Filtered noise bursts, deterministic.
    void Noise(float at, float dur, float amp, float smooth, std::uint32_t seed) {
        const auto a = static_cast<std::size_t>(at * Rate());
        const auto n = static_cast<std::size_t>(dur * Rate());
        float y = 0;
        for (std::size_t i = 0; i < n && a + i < s.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits, 0 to 16777215, map to -1 up to just below 1. Unsigned wraparound
            // and fixed seeds give the same noise on each run.
            const float x = static_cast<float>(seed >> 8) / 8388608.0f - 1;
            // A one-pole low-pass: y moves by the fraction smooth towards each new value, so 0.08
            // sounds dull and 0.7 bright.
            y += (x - y) * smooth;
            const float t = static_cast<float>(i) / static_cast<float>(n);
            s[a + i] += amp * y * std::sin(3.14159265f * t);
        }
    }
    std::vector<std::int16_t> Pcm() const {
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        // Scales down only: a peak of 1.8 gives k = 0.5, while a peak of 0.9 or less keeps its
        // level. Unscaled sums above 1 would not fit in 16 bits.
        const float k = peak > 0.9f ? 0.9f / peak : 1.0f;
        std::vector<std::int16_t> out(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Short fades at both ends so no clip clicks.
            const float edge =
                std::min({1.0f, static_cast<float>(i) / 64, static_cast<float>(s.size() - i) / 64});
            out[i] = static_cast<std::int16_t>(std::lround(s[i] * k * edge * 32767));
        }
        return out;
    }
};

// Equal temperament from note 69 at 440 Hz; 12 more doubles the pitch, so 81 gives 880 Hz.
float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

struct Entry {
    const char* name;
    float length;
    std::function<void(Synth&)> make;
};

// Built on the first call and unchanged afterwards. Lookups stop at the first match, so a second
// entry with the same name would never be found.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"pour", 0.35f,
         [](Synth& s) {
             s.Noise(0, 0.35f, 0.35f, 0.25f, 7);
             // Five droplets start 0.06 s apart at 900, 1020, 1140, 900 and 1020 Hz; the last ends
             // at 0.32 s, inside the clip.
             for (int i = 0; i < 5; ++i)
                 s.Glide(0.03f + 0.06f * static_cast<float>(i),
                         900.0f + 120.0f * static_cast<float>(i % 3), 1400, 0.05f, 0.18f);
         }},
        {"splash", 0.22f,
         [](Synth& s) {
             s.Glide(0, 1300, 500, 0.12f, 0.6f);
             s.Noise(0.02f, 0.18f, 0.25f, 0.4f, 11);
         }},
        {"star", 0.6f, [](Synth& s) { s.Note(0, Midi(84), 0.6f, 0.5f, 0.45f); }},
        {"stars", 1.1f,
         [](Synth& s) {
             s.Note(0, Midi(76), 0.6f, 0.4f, 0.4f);
             s.Note(0.18f, Midi(79), 0.6f, 0.4f, 0.4f);
             s.Note(0.36f, Midi(84), 0.74f, 0.45f, 0.4f);
         }},
        {"pin", 0.25f,
         [](Synth& s) {
             s.Glide(0, 300, 1100, 0.12f, 0.55f);
             s.Noise(0, 0.06f, 0.3f, 0.7f, 3);
         }},
        {"click", 0.08f, [](Synth& s) { s.Glide(0, 1800, 900, 0.08f, 0.5f); }},
        {"key", 0.7f,
         [](Synth& s) {
             for (int i = 0; i < 4; ++i)
                 s.Note(0.09f * static_cast<float>(i), Midi(88 + (i % 2) * 3), 0.4f, 0.3f, 0.6f);
         }},
        {"chest", 0.9f,
         [](Synth& s) {
             s.Noise(0, 0.2f, 0.3f, 0.08f, 5);
             s.Note(0.15f, Midi(72), 0.7f, 0.35f);
             s.Note(0.25f, Midi(76), 0.65f, 0.35f);
             s.Note(0.35f, Midi(79), 0.55f, 0.35f);
         }},
        {"coin", 0.3f,
         [](Synth& s) {
             s.Note(0, Midi(83), 0.1f, 0.4f, 0.5f);
             s.Note(0.07f, Midi(88), 0.23f, 0.4f, 0.5f);
         }},
        {"music_bg", 9.6f,
         [](Synth& s) {
             // Two bars of I-vi-IV-V at 100 bpm: bass on the beat, a gentle arpeggio above.
             const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
             const float beat = 0.6f;
             for (int bar = 0; bar < 4; ++bar)
                 for (int b = 0; b < 4; ++b) {
                     // Four chords of four 0.6 s beats fill exactly the entry's 9.6 s, so a repeat
                     // stays in time. Bar 2, beat 1 starts at (8 + 1) * 0.6 = 5.4 s.
                     const float t = (static_cast<float>(bar) * 4 + static_cast<float>(b)) * beat;
                     s.Note(t, Midi(chords[bar][0] - 12), beat * 1.1f, 0.22f, 0.1f);
                     // Two notes per beat, half a beat apart: the chord index runs 0, 1, then 1,
                     // 2, then 2, 0, then 0, 1.
                     for (int k = 0; k < 2; ++k)
                         s.Note(t + static_cast<float>(k) * beat / 2,
                                Midi(chords[bar][(b + k) % 3] + 12), beat * 0.9f, 0.1f, 0.35f);
                 }
         }},
        {"music_fail", 2.4f,
         [](Synth& s) {
             const int notes[] = {67, 66, 65, 62};
             for (int i = 0; i < 4; ++i)
                 s.Note(0.4f * static_cast<float>(i), Midi(notes[i]), i == 3 ? 1.2f : 0.45f, 0.35f,
                        0.2f);
             s.Note(1.2f, Midi(43), 1.2f, 0.25f, 0.1f);
         }},
        {"music_complete", 2.2f,
         [](Synth& s) {
             const int notes[] = {60, 64, 67, 72, 76, 79};
             for (int i = 0; i < 6; ++i)
                 s.Note(0.11f * static_cast<float>(i), Midi(notes[i]), 0.5f, 0.3f, 0.4f);
             for (int n : {72, 76, 79, 84}) s.Note(0.75f, Midi(n), 1.4f, 0.2f, 0.3f);
         }},
    };
    return entries;
}

}  // namespace

SoundClip SoundClips::Get(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return {e.name, e.length};
    return {};
}

const std::vector<SoundClip>& SoundClips::All() {
    static const std::vector<SoundClip> all = [] {
        std::vector<SoundClip> v;
        for (const Entry& e : Entries()) v.push_back({e.name, e.length});
        return v;
    }();
    return all;
}

// Renders afresh on each call and caches nothing, so a caller that replays a clip does well to
// keep the samples.
std::vector<std::int16_t> SoundClips::Synthesize(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) {
            Synth s(e.length);
            e.make(s);
            return s.Pcm();
        }
    return {};
}

}  // namespace sluice
