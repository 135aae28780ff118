// Video decoding on the main thread: one frame of the splash movie (540 x 960, H.264, 30 fps)
// decoded and converted to RGBA at the movie's size, at half of it and at a full portrait
// screen; a stalled game frame with and without a house player's frame budget; a game frame
// with a house video decoded on the main thread or on its own; and one frame of a full-screen
// movie, decode to painted pixels, at 540 x 960.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Widgets.h"
#include "platform/video/FullScreenMovie.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayback.h"

namespace {

using namespace sluice;

const char* const kSplash = SLUICE_ASSET_DIR "/SplashVideo.mp4";

// Args: picture width and height.
void BM_DecodeSplashFrame(benchmark::State& state) {
    VideoDecoder d;
    if (!d.Open(kSplash, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError(d.error().c_str());
        return;
    }
    d.SetLooping(true);
    for (auto _ : state) {
        d.Advance(1.0 / 30);
        benchmark::DoNotOptimize(d.picture().rgba.data());
    }
    state.counters["frames_decoded"] = static_cast<double>(d.framesDecoded());
}
BENCHMARK(BM_DecodeSplashFrame)
    ->Args({540, 960})
    ->Args({270, 480})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

// A game frame that stalled for half a second (15 video frames due), with a house video
// player's budget of frames per game frame and without one (every due frame decoded).
// Arg: frames one Advance may decode.
void BM_StalledFrame(benchmark::State& state) {
    VideoDecoder d;
    if (!d.Open(kSplash)) {
        state.SkipWithError(d.error().c_str());
        return;
    }
    d.SetLooping(true);
    for (auto _ : state) {
        d.Advance(0.5, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(d.picture().rgba.data());
    }
    state.counters["frames_decoded_per_frame"] = benchmark::Counter(
        static_cast<double>(d.framesDecoded()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StalledFrame)
    ->Arg(VideoPlayback::kMaxFramesPerFrame)
    ->Arg(VideoDecoder::kMaxFramesPerCall)
    ->Unit(benchmark::kMillisecond);

// The main thread's part of a game frame (30 fps) with a house video of the splash movie
// playing on a PictureImage, decoded on that thread (Arg 0) or ahead on its own (Arg 1).
// Run flat out, the decoding thread falls behind the game clock: it drops instead.
void BM_PlayerFrame(benchmark::State& state) {
    EngineConfig config;
    config.frameSeconds = 1.0 / 30;
    Engine engine(config);
    engine.scenes().Register("s", 0, [](Scene&) {});
    engine.scenes().Load("s");
    engine.Tick();
    SceneObject* o = engine.CreateObject("video");
    o->Add<PictureImage>();
    auto* video = o->Add<VideoPlayback>();
    video->file = kSplash;
    video->loop = true;
    VideoPlayback::SetDecodingThreads(state.range(0) != 0);
    if (!video->Play()) {
        state.SkipWithError(video->error().c_str());
        return;
    }
    for (auto _ : state) engine.Tick();
    state.counters["frames_dropped"] = static_cast<double>(video->framesDropped());
    VideoPlayback::SetDecodingThreads(false);
}
BENCHMARK(BM_PlayerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One 30 fps frame of the full-screen movie: decode, publish, build the draw list and paint.
void BM_FullScreenMovieFrame(benchmark::State& state) {
    EngineConfig config;
    config.screenWidth = 540;
    config.screenHeight = 960;
    config.frameSeconds = 1.0 / 30;
    Engine engine(config);
    engine.scenes().Register("s", 0, [](Scene&) {});
    engine.scenes().Load("s");
    engine.Tick();
    OffscreenFrame frame(540, 960);
    Ref<FullScreenMovie> movie;  // null once a movie has ended and gone
    for (auto _ : state) {
        if (!movie) movie = FullScreenMovie::Play(kSplash);
        engine.Tick();
        frame.Render(engine);
    }
}
BENCHMARK(BM_FullScreenMovieFrame)->Unit(benchmark::kMillisecond);

}  // namespace
