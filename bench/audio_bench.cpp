// What sound costs: synthesizing and levelling every effect (done once when the output
// opens), decoding the tunes the recorder and the sound check read, and the mix's work per
// frame with a level's worth of sources.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioMix.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/files/AssetReader.h"

namespace sluice {
namespace {

void BM_SynthesizeEveryEffect(benchmark::State& state) {
    for (auto _ : state)
        for (const SoundClip& c : SoundClips::All())
            if (!SoundClips::IsMusic(c.name)) benchmark::DoNotOptimize(SoundClips::Render(c.name));
}
BENCHMARK(BM_SynthesizeEveryEffect)->Unit(benchmark::kMillisecond);

void BM_DecodeThePlayTune(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            OggDecoder::Decode(AssetReader::Current(), SoundClips::MusicAsset("music_play")));
}
BENCHMARK(BM_DecodeThePlayTune)->Unit(benchmark::kMillisecond);

void BM_MixUpdateWithALevelsSources(benchmark::State& state) {
    Engine engine;
    engine.scenes().Register("bench", 0, [](Scene&) {});
    engine.scenes().Load("bench");
    engine.Tick();
    for (const char* clip : {"music_play", "stream_soft", "stream_bright", "glug_3", "splash_1",
                             "splash_2", "splash_3", "rush", "click", "pin", "stars", "star"}) {
        auto* p = engine.CreateObject(clip)->Add<SoundPlayer>();
        p->clip = SoundClips::Get(clip);
        p->loop = true;
        p->Play();
    }
    AudioMix mix;
    for (auto _ : state) mix.Update(SoundPlayer::Enabled(), 1.0 / 60);
}
BENCHMARK(BM_MixUpdateWithALevelsSources);

}  // namespace
}  // namespace sluice
