#pragma once
// The last stage of the mix, after every source is summed: sources go in 6 dB under full
// scale so the sum has room, the bus brings them back up to the master level and a limiter
// (instant attack, smooth release) keeps the result under -1 dBFS, so the mix never clips.
// The device output runs it on SDL_mixer's mixed stream, the recorder on its own.
#include <cstddef>

namespace sluice {

class MasterBus {
  public:
    static constexpr double kInputDb = -6;    // each source's gain into the sum
    static constexpr double kMasterDb = -2;   // the sum's level out, before the limiter
    static constexpr double kCeilingDb = -1;  // no sample of the mix above this

    explicit MasterBus(int sampleRate);
    // In place, interleaved stereo in -1..1 (as summed at kInputDb).
    void Process(float* samples, std::size_t frames);
    float inputGain() const { return static_cast<float>(input_); }

  private:
    double input_, makeup_, ceiling_, release_;
    double gain_ = 1;
};

}  // namespace sluice
