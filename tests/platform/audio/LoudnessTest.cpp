// The loudness meter against reference signals, and levelling to a target under a ceiling.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Loudness.h"

namespace sluice {
namespace {

constexpr int kRate = 48000;

std::vector<float> Sine(double frequency, double amplitude, double seconds, int channels,
                        int silentChannel = -1) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> s(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] =
                c == silentChannel
                    ? 0.0f
                    : static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * frequency *
                                                              static_cast<double>(i) / kRate));
    return s;
}

struct MeterCase {
    const char* name;
    double amplitude;
    int channels, silentChannel;
    double lufs, peakDb;
};

class Meter : public ::testing::TestWithParam<MeterCase> {};

TEST_P(Meter, ReadsTheReferenceSine) {
    const MeterCase& c = GetParam();
    const auto s = Sine(997, c.amplitude, 3, c.channels, c.silentChannel);
    const AudioMeasure m = Loudness::Measure(s, c.channels, kRate);
    EXPECT_NEAR(m.loudness, c.lufs, 0.1);
    EXPECT_NEAR(m.peakDb, c.peakDb, 0.05);
    EXPECT_NEAR(m.seconds, 3, 1e-9);
}

// A full-scale 1 kHz sine on one loudspeaker reads -3.01 LUFS; a mono clip is heard on both.
INSTANTIATE_TEST_SUITE_P(Loudness, Meter,
                         ::testing::Values(MeterCase{"one_channel_full_scale", 1, 2, 1, -3.01, 0},
                                           MeterCase{"both_channels_full_scale", 1, 2, -1, 0.0, 0},
                                           MeterCase{"mono_counts_on_both", 1, 1, -1, 0.0, 0},
                                           MeterCase{"twenty_db_down", 0.1, 2, -1, -20.0, -20}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(Loudness, SilenceAndGatedQuietHaveNoLoudness) {
    EXPECT_LT(Loudness::Measure(std::vector<float>(kRate, 0.0f), 1, kRate).loudness, -150);
    // A tone with a long silence: the gate keeps the silence from pulling the figure down.
    auto s = Sine(997, 0.1, 2, 1);
    s.resize(static_cast<std::size_t>(kRate) * 8, 0.0f);
    EXPECT_NEAR(Loudness::Measure(s, 1, kRate).loudness, -20.0, 0.5);
}

TEST(Loudness, NormalizeReachesTheTargetAndHoldsTheCeiling) {
    // A quiet tone with one loud click: the gain alone would push the click far over.
    auto s = Sine(440, 0.02, 4, 2);
    for (int i = 0; i < 40; ++i) s[static_cast<std::size_t>(kRate + i) * 2] = 0.9f;
    Loudness::Normalize(s, 2, kRate, -16, -1);
    const AudioMeasure m = Loudness::Measure(s, 2, kRate);
    EXPECT_NEAR(m.loudness, -16, 0.3);
    EXPECT_LE(m.peakDb, -1 + 1e-6);
    // And a loud one comes down.
    auto loud = Sine(440, 0.95, 2, 1);
    Loudness::Normalize(loud, 1, kRate, -24, -1);
    EXPECT_NEAR(Loudness::Measure(loud, 1, kRate).loudness, -24, 0.3);
}

}  // namespace
}  // namespace sluice
