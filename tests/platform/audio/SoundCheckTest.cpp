// The sound check: every clip the game plays, measured as a player hears it (length, sample
// rate, peak, loudness) against its target. Fails on a clip that clips or sits far off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/audio/Loudness.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/SoundClips.h"
#include "platform/files/AssetReader.h"

namespace sluice {
namespace {

constexpr double kLoudnessTolerance = 1.5;  // LU either side of the target

struct Measured {
    int sampleRate = 0;
    AudioMeasure m;
    bool found = false;
};

Measured MeasureClip(const SoundClip& clip) {
    Measured r;
    if (SoundClips::IsMusic(clip.name)) {
        const auto decoded =
            OggDecoder::Decode(AssetReader::Current(), SoundClips::MusicAsset(clip.name));
        if (!decoded) return r;
        r.sampleRate = decoded->sampleRate;
        r.m = Loudness::Measure(decoded->samples, decoded->channels, decoded->sampleRate);
    } else {
        const std::vector<float> pcm = SoundClips::Render(clip.name);
        if (pcm.empty()) return r;
        r.sampleRate = SoundClips::kSampleRate;
        r.m = Loudness::Measure(pcm, 1, SoundClips::kSampleRate);
    }
    r.found = true;
    return r;
}

TEST(SoundCheck, EveryClipMeetsItsLengthPeakAndLoudness) {
    ASSERT_FALSE(SoundClips::All().empty());
    std::printf("%-15s %7s %6s %8s %8s %8s\n", "clip", "seconds", "rate", "peak", "LUFS", "target");
    for (const SoundClip& c : SoundClips::All()) {
        SCOPED_TRACE(c.name);
        const Measured r = MeasureClip(c);
        ASSERT_TRUE(r.found) << "no samples (the tunes are made by the sluice_music target into "
                             << AssetReader::Current().Describe("music") << ")";
        const ClipTarget target = SoundClips::Target(c.name);
        std::printf("%-15s %7.2f %6d %8.2f %8.2f %8.1f\n", c.name.c_str(), r.m.seconds,
                    r.sampleRate, r.m.peakDb, r.m.loudness, target.loudness);
        EXPECT_EQ(r.sampleRate, SoundClips::kSampleRate);
        // The registry's length is what play state runs on: the samples must agree with it.
        EXPECT_NEAR(r.m.seconds, c.length, 0.002);
        EXPECT_LE(r.m.peakDb, SoundClips::kCeilingDb) << "peaks above the ceiling";
        EXPECT_NEAR(r.m.loudness, target.loudness, kLoudnessTolerance);
    }
}

TEST(SoundCheck, PlayMusicRunsAMinuteBeforeItRepeats) {
    const SoundClip play = SoundClips::Get("music_play");
    ASSERT_TRUE(play.valid());
    EXPECT_GE(play.length, 60.0f);
    EXPECT_TRUE(SoundClips::Target("music_play").loops);
}

TEST(SoundCheck, TheTunesCarrySoundAboveFiveKilohertz) {
    // Tunes of plain tones have next to nothing up there (-41 dB of their energy); real
    // instruments do.
    for (const char* name : {"music_play", "music_menu", "music_boss", "music_bonus"}) {
        SCOPED_TRACE(name);
        auto decoded = OggDecoder::Decode(AssetReader::Current(), SoundClips::MusicAsset(name));
        ASSERT_TRUE(decoded);
        // A second-order high-pass at 5 kHz, then the share of the energy left.
        const double w = 2 * 3.14159265358979 * 5000 / decoded->sampleRate;
        const double k = std::tan(w / 2), q = 0.7071, n = 1 / (1 + k / q + k * k);
        const double b0 = n, b1 = -2 * n, b2 = n, a1 = 2 * (k * k - 1) * n,
                     a2 = (1 - k / q + k * k) * n;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, all = 0, high = 0;
        for (std::size_t i = 0; i < decoded->samples.size(); i += 2) {
            const double x = decoded->samples[i];
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            all += x * x;
            high += y * y;
        }
        EXPECT_GT(10 * std::log10(high / all), -35.0);
    }
}

}  // namespace
}  // namespace sluice
