/*
 * Keeps a table of recipes that draw each effect into a float buffer, and answers questions about
 * effects and tunes by name. The catalogue is built on first use and kept, with the effects ahead
 * of the tunes, an order the effect lookup depends on. Rendering runs a recipe over a silent
 * buffer, cuts it to the clip's length, fades the ends of one-off clips and then levels the
 * loudness; the 16-bit form is converted from that result.
 */
#include "platform/audio/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/Loudness.h"
#include "platform/audio/MusicTracks.h"

namespace sluice {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(SoundClips::kSampleRate);

// Deterministic noise and scatter, so every build makes the same samples.
struct Random {
    std::uint32_t state;
    explicit Random(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    float Next() {  // 0..1
        // Relies on unsigned wraparound. Each draw moves the state on, so an added or removed draw
        // changes all the later ones from the same generator.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays
        // below 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// The voices add into the buffer rather than overwrite it, so overlapping sounds mix, and whatever
// would run past the buffer's end is dropped.
struct Synth {
    std::vector<float> s;
    std::size_t length;  // the clip's own length; a looping clip's ringing past it wraps
    explicit Synth(float seconds, float ring = 0)
        : s(static_cast<std::size_t>((seconds + ring) * kRate), 0.0f),
          length(static_cast<std::size_t>(seconds * kRate)) {}
    std::size_t At(float t) const { return static_cast<std::size_t>(t * kRate); }

    // A plucked, bell-like note: a few partials under a fast attack and exponential decay.
    void Note(float at, float freq, float dur, float amp, float bright = 0.3f) {
        const std::size_t a = At(at), n = At(dur);
        for (std::size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The attack reaches full level after 1/300 s. The decay is scaled to the duration, so
            // a note of any length has fallen to exp(-5), about 0.7%, where it is cut.
            const float env = std::min(1.0f, t * 300) * std::exp(-t * 5.0f / dur);
            const float w = std::sin(kTau * freq * t) + bright * std::sin(kTau * 2 * freq * t) +
                            bright * 0.4f * std::sin(kTau * 3.01f * freq * t);
            s[a + i] += amp * env * w;
        }
    }
    // A pitch glide (clicks, pops).
    void Glide(float at, float f0, float f1, float dur, float amp) {
        const std::size_t a = At(at), n = At(dur);
        float phase = 0;
        for (std::size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            // The phase is summed sample by sample because the frequency keeps changing. The glide
            // is even in pitch, not in hertz: from 1800 to 900 it passes about 1273 halfway. Both
            // ends must be above zero.
            phase += kTau * f0 * std::pow(f1 / f0, t) / kRate;
            // Here t is the fraction of the span, not seconds, so the attack takes the first 1/40
            // of the glide and the level reaches zero at its end.
            const float env = std::min(1.0f, t * 40) * (1 - t) * (1 - t);
            s[a + i] += amp * env * std::sin(phase);
        }
    }
    // One air bubble ringing in water: a sine whose pitch rises as it decays.
    void Bubble(float at, float freq, float amp, float rise = 1.0f) {
        // Higher bubbles die faster: 1000 Hz gives a decay of about 358 per second and a length
        // near 0.02 s, 280 Hz about 70 and 0.1 s. The length stops at seven decay times, when
        // under 0.1% is left, or at 0.25 s.
        const float decay = 0.13f * freq + 0.0072f * std::pow(freq, 1.5f);
        const float dur = std::min(0.25f, 7.0f / decay);
        const std::size_t a = At(at), n = At(dur);
        float phase = 0;
        for (std::size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // With a rise of 1, the pitch reaches 1.7 times its start after seven decay times.
            phase += kTau * freq * (1 + rise * decay * 0.1f * t) / kRate;
            const float env = std::min(1.0f, t * 2000) * std::exp(-decay * t);
            s[a + i] += amp * env * std::sin(phase);
        }
    }
    // Noise through a one-pole low-pass (smooth: 0..1, higher is brighter) and an optional
    // high-pass, shaped by an envelope over 0..1 of its span.
    void Noise(float at, float dur, float amp, float smooth, std::uint32_t seed,
               const std::function<float(float)>& envelope, float highPass = 0) {
        Random r(seed);
        const std::size_t a = At(at), n = At(dur);
        float low = 0, slow = 0;
        for (std::size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float x = r.Next() * 2 - 1;
            low += (x - low) * smooth;
            // Follows the slow part of the filtered noise, which is subtracted below. With
            // highPass at 0 it stays zero and removes nothing.
            slow += (low - slow) * highPass;
            const float t = static_cast<float>(i) / static_cast<float>(n);
            s[a + i] += amp * (low - slow) * envelope(t);
        }
    }
    // Folds the ringing past the clip's end onto its start, so the loop has no seam.
    void Wrap() {
        // A 2 s clip with 0.3 s of ringing gets that tail added to its first 0.3 s. The ringing
        // must not be longer than the clip, or its excess would land on samples already folded and
        // be cut off.
        for (std::size_t i = length; i < s.size(); ++i) s[i - length] += s[i];
        s.resize(length);
    }
};

float Midi(int note) {
    // Note 69 is 440 Hz and 12 notes make an octave, so 84 gives about 1046.5 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

float Hump(float t) {
    return std::sin(3.14159265f * t);
}

// A stream of water: noise for the rush of the jet and a crowd of small bubbles.
void Stream(Synth& s, bool bright) {
    const float len = static_cast<float>(s.length) / kRate;
    auto steady = [](float) { return 1.0f; };
    s.Noise(0, len + 0.2f, bright ? 0.22f : 0.5f, bright ? 0.6f : 0.07f, bright ? 21 : 22, steady,
            bright ? 0.25f : 0.004f);
    Random r(bright ? 31 : 32);
    // A 2 s clip gets 340 bright or 140 soft bubbles. They start anywhere in the clip and last at
    // most 0.25 s, so the 0.3 s ring holds their tails until Wrap folds them back.
    const int bubbles = static_cast<int>(len * (bright ? 170 : 70));
    for (int i = 0; i < bubbles; ++i)
        s.Bubble(r.Between(0, len), bright ? r.Between(900, 3200) : r.Between(280, 1000),
                 r.Between(0.03f, bright ? 0.12f : 0.18f), r.Between(0.5f, 2.0f));
    s.Wrap();
}

void Splash(Synth& s, float pitch, std::uint32_t seed) {
    // The noise gets duller for pitches under 1 but no brighter above it, while the bubbles follow
    // the pitch all the way.
    s.Noise(
        0, 0.3f, 0.9f, 0.45f * std::min(1.0f, pitch), seed,
        [](float t) { return std::min(1.0f, t * 60) * std::exp(-t * 9); }, 0.02f);
    Random r(seed);
    for (int i = 0; i < 6; ++i)
        s.Bubble(r.Between(0.005f, 0.12f), pitch * r.Between(600, 1800), r.Between(0.15f, 0.35f),
                 r.Between(1, 3));
}

// A filling glass: low gulping bubbles; the smaller the air above the water, the higher.
void Glug(Synth& s, int level) {
    // The levels span 1.4 octaves: level 0 gives 170 Hz and level 7 about 449 Hz.
    const float base =
        170.0f * std::pow(2.0f, 1.4f * static_cast<float>(level) / (SoundClips::kGlugVariants - 1));
    Random r(40 + static_cast<std::uint32_t>(level));
    const float len = static_cast<float>(s.length) / kRate;
    // Uneven gaps keep the gulps from sounding mechanical. Each is a pair, the second fainter,
    // about an octave higher and 10 ms later.
    for (float t = 0.02f; t < len; t += r.Between(0.11f, 0.19f)) {
        s.Bubble(t, base * r.Between(0.92f, 1.08f), 0.5f, 1.6f);
        s.Bubble(t + 0.01f, base * 2.1f * r.Between(0.95f, 1.05f), 0.12f, 1.2f);
    }
    s.Noise(
        0, len + 0.2f, 0.08f, 0.05f, 50, [](float) { return 1.0f; }, 0.005f);
    s.Wrap();
}

struct Entry {
    // Null for the splashes and glugs, which get numbered names when the catalogue is built.
    const char* name;
    float length;
    ClipTarget target;
    std::function<void(Synth&)> make;
    float ring = 0;  // looping clips: seconds rendered past the end and folded back
};

std::vector<Entry> MakeEntries() {
    // The flags after the loudness are loops, then ducksMusic, so of these only the big reward
    // makes the music step back.
    const ClipTarget reward{SoundRole::Reward, -18}, big{SoundRole::Reward, -16, false, true},
        action{SoundRole::Action, -20}, button{SoundRole::Interface, -24},
        water{SoundRole::Water, -22}, waterLoop{SoundRole::Water, -22, true},
        glugLoop{SoundRole::Water, -24, true};
    std::vector<Entry> e = {
        {"click", 0.08f, button, [](Synth& s) { s.Glide(0, 1800, 900, 0.08f, 0.5f); }},
        {"pin", 0.25f, action,
         [](Synth& s) {
             s.Glide(0, 300, 1100, 0.12f, 0.55f);
             s.Noise(0, 0.06f, 0.3f, 0.7f, 3, Hump);
         }},
        {"star", 0.6f, reward, [](Synth& s) { s.Note(0, Midi(84), 0.6f, 0.5f, 0.45f); }},
        {"stars", 1.1f, big,
         [](Synth& s) {
             s.Note(0, Midi(76), 0.6f, 0.4f, 0.4f);
             s.Note(0.18f, Midi(79), 0.6f, 0.4f, 0.4f);
             // Ends at 0.36 + 0.74 = 1.1 s, exactly the clip's length; a longer note would be cut.
             s.Note(0.36f, Midi(84), 0.74f, 0.45f, 0.4f);
         }},
        {"key", 0.7f, reward,
         [](Synth& s) {
             for (int i = 0; i < 4; ++i)
                 s.Note(0.09f * static_cast<float>(i), Midi(88 + (i % 2) * 3), 0.4f, 0.3f, 0.6f);
         }},
        {"chest", 0.9f, big,
         [](Synth& s) {
             s.Noise(0, 0.2f, 0.3f, 0.08f, 5, Hump);
             s.Note(0.15f, Midi(72), 0.7f, 0.35f);
             s.Note(0.25f, Midi(76), 0.65f, 0.35f);
             s.Note(0.35f, Midi(79), 0.55f, 0.35f);
         }},
        {"coin",
         0.3f,
         {SoundRole::Reward, -20},
         [](Synth& s) {
             s.Note(0, Midi(83), 0.1f, 0.4f, 0.5f);
             s.Note(0.07f, Midi(88), 0.23f, 0.4f, 0.5f);
         }},
        {"stream_soft", 2.0f, waterLoop, [](Synth& s) { Stream(s, false); }, 0.3f},
        {"stream_bright", 2.0f, waterLoop, [](Synth& s) { Stream(s, true); }, 0.3f},
        {"rush",
         1.8f,
         {SoundRole::Water, -18},
         [](Synth& s) {
             s.Noise(
                 0, 1.8f, 0.7f, 0.12f, 60,
                 [](float t) { return std::min(1.0f, t * 8) * std::exp(-t * 2.2f); }, 0.003f);
             s.Noise(
                 0, 1.4f, 0.25f, 0.55f, 61,
                 [](float t) { return std::min(1.0f, t * 12) * std::exp(-t * 3.5f); }, 0.1f);
             Random r(62);
             for (int i = 0; i < 90; ++i) {
                 // The product of two draws crowds the bubbles towards the start: they begin 0.35
                 // s in on average, though some come as late as 1.4 s.
                 const float t = 1.4f * r.Next() * r.Next();
                 s.Bubble(t, r.Between(250, 1400), r.Between(0.05f, 0.2f), r.Between(0.5f, 2));
             }
         }},
    };
    // Water on lava: a bright hiss of steam that dies away, with a sizzle of small cracks.
    e.push_back({"hiss", 0.9f, {SoundRole::Water, -21}, [](Synth& s) {
                     s.Noise(
                         0, 0.9f, 0.55f, 0.85f, 90,
                         [](float t) { return std::min(1.0f, t * 40) * std::exp(-t * 3.5f); },
                         0.3f);
                     Random r(91);
                     for (int i = 0; i < 14; ++i)
                         s.Noise(
                             r.Between(0, 0.5f), 0.012f, 0.35f, 0.9f, 92 + i,
                             [](float t) { return 1 - t; }, 0.5f);
                 }});
    const float pitches[SoundClips::kSplashVariants] = {0.8f, 0.9f, 1.0f, 1.12f, 1.25f};
    // Position decides the number in the name, so the first pitch becomes "splash_1". The recipe
    // captures its values by copy because it runs long after this loop has ended.
    for (int i = 0; i < SoundClips::kSplashVariants; ++i) {
        const float pitch = pitches[i];
        const auto seed = static_cast<std::uint32_t>(70 + i);
        e.push_back({nullptr, 0.35f, water, [pitch, seed](Synth& s) { Splash(s, pitch, seed); }});
    }
    for (int i = 0; i < SoundClips::kGlugVariants; ++i)
        e.push_back({nullptr, 1.2f, glugLoop, [i](Synth& s) { Glug(s, i); }, 0.3f});
    return e;
}

// The three lists run in parallel: index i means the same effect in each, and the tunes follow in
// names and clips only.
struct Catalogue {
    std::vector<std::string> names;  // every clip, the effects first
    std::vector<Entry> effects;
    std::vector<SoundClip> clips;
};

const Catalogue& Clips() {
    // Built once, on the first call, and never changed afterwards, so references and pointers into
    // it stay valid.
    static const Catalogue c = [] {
        Catalogue k;
        k.effects = MakeEntries();
        int splash = 0, glug = 0;
        for (Entry& e : k.effects) {
            // A nameless entry is told apart by its loop flag alone, so a further nameless family
            // would be numbered among the glugs or splashes.
            std::string name = e.name           ? e.name
                               : e.target.loops ? "glug_" + std::to_string(++glug)
                                                : "splash_" + std::to_string(++splash);
            k.clips.push_back({name, e.length});
            k.names.push_back(std::move(name));
        }
        // Tune lengths come from the score: "music_complete" has 2 bars at 120 beats per minute, 4
        // s, plus a 1.5 s tail, 5.5 s in all.
        for (const MusicTrack& t : kMusicTracks) {
            k.clips.push_back({std::string(t.name), static_cast<float>(t.seconds())});
            k.names.emplace_back(t.name);
        }
        return k;
    }();
    return c;
}

// Searches only as far as the effects go, so a tune's name gives null just like an unknown one.
const Entry* FindEffect(std::string_view name) {
    const Catalogue& c = Clips();
    for (std::size_t i = 0; i < c.effects.size(); ++i)
        if (c.names[i] == name) return &c.effects[i];
    return nullptr;
}

}  // namespace

SoundClip SoundClips::Get(std::string_view name) {
    for (const SoundClip& c : Clips().clips)
        if (c.name == name) return c;
    return {};
}

const std::vector<SoundClip>& SoundClips::All() {
    return Clips().clips;
}

bool SoundClips::IsMusic(std::string_view name) {
    for (const MusicTrack& t : kMusicTracks)
        if (t.name == name) return true;
    return false;
}

ClipTarget SoundClips::Target(std::string_view name) {
    for (const MusicTrack& t : kMusicTracks)
        if (t.name == name) return {t.loops ? SoundRole::Music : SoundRole::Jingle, -16, t.loops};
    if (const Entry* e = FindEffect(name)) return e->target;
    // An unknown name gets the default target: an action at -20 that neither loops nor ducks the
    // music.
    return {};
}

std::vector<float> SoundClips::Render(std::string_view name) {
    const Entry* e = FindEffect(name);
    if (!e) return {};
    Synth s(e->length, e->ring);
    e->make(s);
    s.s.resize(s.length);
    // Loops skip the fades, which would leave a dip at the seam on every pass.
    if (!e->target.loops) {
        // Short fades at both ends so no clip clicks.
        for (std::size_t i = 0; i < 64 && i < s.s.size(); ++i) {
            const float k = static_cast<float>(i) / 64;
            s.s[i] *= k;
            s.s[s.s.size() - 1 - i] *= k;
        }
    }
    // A little under the ceiling: encoders and resampling may add a fraction of a dB.
    Loudness::Normalize(s.s, 1, kSampleRate, e->target.loudness, kCeilingDb - 0.5);
    return s.s;
}

std::vector<std::int16_t> SoundClips::Synthesize(std::string_view name) {
    const std::vector<float> f = Render(name);
    // Both extremes map to a magnitude of 32767, so -32768 does not occur. An empty render gives
    // an empty result.
    std::vector<std::int16_t> out(f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(f[i], -1.0f, 1.0f) * 32767));
    return out;
}

std::string SoundClips::MusicAsset(std::string_view name) {
    return "music/" + std::string(name) + ".ogg";
}

}  // namespace sluice
