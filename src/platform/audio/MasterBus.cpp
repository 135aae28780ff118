/*
 * Raises interleaved stereo samples to the master level and limits them in place, one frame at a
 * time. The limiter's gain carries over between calls, so the blocks of a stream must pass through
 * the same bus in order.
 */
#include "platform/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Loudness.h"

namespace sluice {

MasterBus::MasterBus(int sampleRate)
    : input_(Loudness::FromDb(kInputDb)),
      makeup_(Loudness::FromDb(kMasterDb - kInputDb)),
      ceiling_(Loudness::FromDb(kCeilingDb)),
      release_(1 - std::exp(-1.0 / (0.12 * sampleRate))) {}

void MasterBus::Process(float* samples, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        float& l = samples[2 * i];
        float& r = samples[2 * i + 1];
        const double peak = std::max(std::abs(l), std::abs(r)) * makeup_;
        const double needed = peak > ceiling_ ? ceiling_ / peak : 1.0;
        gain_ = needed < gain_ ? needed : gain_ + (1 - gain_) * release_;
        // The release step above can climb past what this frame allows, so the result is capped
        // again.
        gain_ = std::min(gain_, needed);
        const double g = makeup_ * gain_;
        l = static_cast<float>(std::clamp(l * g, -ceiling_, ceiling_));
        r = static_cast<float>(std::clamp(r * g, -ceiling_, ceiling_));
    }
}

}  // namespace sluice
