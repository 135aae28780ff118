#pragma once
// Measures and levels sound: sample peak and loudness in LUFS (K-weighted, gated, 400 ms
// blocks with 75 % overlap), the way the mix and the sound check judge every clip.
//
// Mono clips are measured as heard, on both loudspeakers, so a mono effect and a stereo tune
// with the same figure sound equally loud. A clip shorter than one block is one block.
#include <cstddef>
#include <span>
#include <vector>

namespace sluice {

struct AudioMeasure {
    double seconds = 0;
    double peakDb = -200;    // dBFS of the largest sample
    double loudness = -200;  // LUFS; -200 for silence
};

class Loudness {
  public:
    // Interleaved samples in -1..1.
    static AudioMeasure Measure(std::span<const float> samples, int channels, int sampleRate);
    // Scales the samples to targetLufs; where that would put a peak above ceilingDb, a
    // look-ahead limiter holds those moments down instead of the whole clip.
    static void Normalize(std::vector<float>& samples, int channels, int sampleRate,
                          double targetLufs, double ceilingDb);
    static double ToDb(double amplitude);
    static double FromDb(double db);
};

}  // namespace sluice
