/*
 * Measures a clip by filtering each channel, averaging the energy over overlapping blocks and
 * gating out the quiet ones. Normalize uses that figure to choose a gain, lets LevelOnce apply it
 * under a peak ceiling, and measures again because limiting changes the result. Averages are taken
 * on energy and turned into decibels last. The value -200 stands for silence throughout, so no
 * logarithm of zero is taken.
 */
#include "platform/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace sluice {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Holds the last two inputs and outputs, so one instance serves one channel, fed in order; sharing
// it would mix the channels' histories.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting curve, designed for any sample rate.
Biquad HighShelf(int rate) {
    // The square root of the shelf's 4 dB amplitude gain, about 1.259. High frequencies end up
    // scaled by its square, about 1.585, while low ones keep a gain of 1.
    const double a = std::pow(10.0, 4.0 / 40.0);
    const double w0 = 2 * kPi * 1500.0 / rate;
    const double alpha = std::sin(w0) / (2 * (1 / std::sqrt(2.0)));
    const double c = std::cos(w0), s = 2 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * c + s;
    Biquad f;
    f.b0 = a * ((a + 1) + (a - 1) * c + s) / a0;
    f.b1 = -2 * a * ((a - 1) + (a + 1) * c) / a0;
    f.b2 = a * ((a + 1) + (a - 1) * c - s) / a0;
    f.a1 = 2 * ((a - 1) - (a + 1) * c) / a0;
    f.a2 = ((a + 1) - (a - 1) * c - s) / a0;
    return f;
}

Biquad HighPass(int rate) {
    const double w0 = 2 * kPi * 38.0 / rate;
    const double alpha = std::sin(w0) / (2 * 0.5);
    const double c = std::cos(w0), a0 = 1 + alpha;
    Biquad f;
    // The three b terms add up to zero, so a constant offset in the samples adds no lasting
    // energy.
    f.b0 = (1 + c) / 2 / a0;
    f.b1 = -(1 + c) / a0;
    f.b2 = (1 + c) / 2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

double BlockLoudness(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200;
}

}  // namespace

double Loudness::ToDb(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200;
}

double Loudness::FromDb(double db) {
    return std::pow(10.0, db / 20);
}

AudioMeasure Loudness::Measure(std::span<const float> samples, int channels, int sampleRate) {
    AudioMeasure m;
    if (channels <= 0 || sampleRate <= 0) return m;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    m.seconds = static_cast<double>(frames) / sampleRate;
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    m.peakDb = ToDb(peak);

    // Weighted energy per frame, summed over the loudspeakers.
    std::vector<double> energy(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        Biquad shelf = HighShelf(sampleRate), pass = HighPass(sampleRate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = pass.Run(shelf.Run(samples[i * channels + c]));
            energy[i] += y * y;
        }
    }
    // Two loudspeakers playing the same signal carry twice the energy, which adds about 3 dB.
    if (channels == 1)
        for (double& e : energy) e *= 2;

    // At 48000 Hz a block is 19200 frames and the hop 4800.
    const std::size_t block = static_cast<std::size_t>(sampleRate) * 4 / 10;
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    if (frames < block) {
        double sum = 0;
        for (double e : energy) sum += e;
        if (frames > 0) blocks.push_back(sum / static_cast<double>(frames));
    } else {
        // Running totals make each block's sum a single subtraction, however much the blocks
        // overlap.
        std::vector<double> prefix(frames + 1, 0.0);
        for (std::size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + energy[i];
        for (std::size_t at = 0; at + block <= frames; at += hop)
            blocks.push_back((prefix[at + block] - prefix[at]) / static_cast<double>(block));
    }
    // Absolute gate at -70 LUFS, then a relative gate 10 LU under what passed it.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (BlockLoudness(b) > gate) {
                sum += b;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double ungated = gatedMean(-70);
    // When no block passes the absolute gate, loudness stays at -200, though the peak and the
    // length are already filled in.
    if (ungated <= 0) return m;
    // An ungated mean of -20 puts the second gate at -30, so pauses do not pull the figure down.
    m.loudness = BlockLoudness(gatedMean(std::max(-70.0, BlockLoudness(ungated) - 10)));
    return m;
}

namespace {

void LevelOnce(std::vector<float>& samples, int channels, int sampleRate, double gain,
               double ceilingDb) {
    const double ceiling = Loudness::FromDb(ceilingDb);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // Per frame, the gain that keeps it under the ceiling; then the smallest one over a
    // 5 ms look-ahead window, and a 80 ms release so the limiter does not pump.
    std::vector<double> need(frames, gain);
    for (std::size_t i = 0; i < frames; ++i) {
        double peak = 0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, static_cast<double>(std::abs(samples[i * channels + c])));
        // With a gain of 2, a ceiling of 0.9 and a peak of 0.8, the result would be 1.6, so this
        // frame may have at most 0.9 / 0.8 = 1.125.
        if (peak * gain > ceiling) need[i] = ceiling / peak;
    }
    const std::size_t ahead = static_cast<std::size_t>(sampleRate) / 200 + 1;
    std::deque<std::size_t> window;  // indices of rising need, for a running minimum
    std::vector<double> held(frames, gain);
    // Runs past the end by the look-ahead, because the value for a frame is settled only when i is
    // that far beyond it.
    for (std::size_t i = 0; i < frames + ahead; ++i) {
        if (i < frames) {
            while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
            window.push_back(i);
        }
        if (i < ahead) continue;
        const std::size_t at = i - ahead;
        while (!window.empty() && window.front() + 2 * ahead < i) window.pop_front();
        // The front is the smallest need from ahead frames before this one to ahead frames after
        // it, so the gain is already down when a peak arrives and covers the peak itself.
        held[at] = window.empty() ? gain : need[window.front()];
    }
    const double release = 1 - std::exp(-1.0 / (0.08 * sampleRate));
    const double attack = 1 - std::exp(-1.0 / (0.001 * sampleRate));
    double g = held.empty() ? gain : held[0];
    for (std::size_t i = 0; i < frames; ++i) {
        g += (held[i] - g) * (held[i] < g ? attack : release);
        // The smoothed gain can lag above the held one, so the lower of the two is applied. That
        // keeps the peak under the ceiling, while g still sets the slow recovery afterwards.
        const double applied = std::min(g, held[i]);
        for (int c = 0; c < channels; ++c) {
            float& v = samples[i * channels + c];
            v = static_cast<float>(std::clamp(v * applied, -ceiling, ceiling));
        }
    }
}

}  // namespace

void Loudness::Normalize(std::vector<float>& samples, int channels, int sampleRate,
                         double targetLufs, double ceilingDb) {
    // The limiter takes a little loudness away, so a second and third pass make it up.
    for (int pass = 0; pass < 3; ++pass) {
        const AudioMeasure m = Measure(samples, channels, sampleRate);
        // Silence is left alone, as no gain would bring it to the target. The first pass runs even
        // when the loudness already fits, since peaks may still be above the ceiling.
        if (m.loudness <= -199 || (pass > 0 && std::abs(m.loudness - targetLufs) < 0.2)) return;
        // A clip at -22 with a target of -16 gets 6 dB, a factor of about 2.
        LevelOnce(samples, channels, sampleRate, FromDb(targetLufs - m.loudness), ceilingDb);
    }
}

}  // namespace sluice
