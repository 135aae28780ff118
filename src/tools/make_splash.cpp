// Makes the splash movie from the game's own art: the cannon pours a stream of water into the
// glass while the title pops in, painted frame by frame with the headless renderer and encoded
// as an MP4.
//
//   sluice_make_splash [OUT.mp4] [--preview DIR]
//
// OUT defaults to assets/SplashVideo.mp4; --preview also writes every tenth frame as a PNG.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ProceduralArt.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screenshot.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoEncoder.h"

using namespace sluice;

namespace {

// Renders 60 frames of one scene and encodes them as a movie. Splash::Build creates all objects
// once, and Splash::Pose then places them for a time t; the water level computed from t sets the
// fill, the height at which drops vanish and the place of the splash particles. For each frame
// main poses, ticks the engine, renders, reads the pixels and encodes them, in that order. The
// particles run on engine ticks and not on t, so frames have to be made one after another from the
// start.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFps = 30;
constexpr int kFrames = 60;  // two seconds

constexpr Color kBackground{0.125f, 0.19f, 0.3f, 1};
constexpr float kGravity = 30;    // world units per second squared
constexpr float kMuzzleY = 6.9f;  // where the drops leave the barrel
constexpr float kGlassY = -2.6f;  // glass centre
constexpr float kGlassW = 3.0f, kGlassH = 3.6f;
// The inside bottom of the glass, 0.15 above the lower edge of its picture: -2.6 - 1.8 + 0.15 =
// -4.25.
constexpr float kGlassFloor = kGlassY - kGlassH / 2 + 0.15f;
constexpr float kDropEvery = 0.016f;  // seconds between drops
// Enough for 160 * 0.016 = 2.56 s of pouring. The last frame is at 59/30 = 1.97 s, when drops 0 to
// 122 have left, so the stream does not run dry; a movie longer than 2.56 s needs more drops.
constexpr int kDrops = 160;

float Clamp01f(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

struct Splash {
    std::vector<SpriteView*> drops;
    SpriteView* fill = nullptr;
    ParticleEffect* splash = nullptr;
    SceneObject* title = nullptr;
    Text* tagline = nullptr;
    Text* titleText = nullptr;

    // How full the glass is at time t (0..1 of its inner height).
    static float Level(float t) { return 0.72f * Clamp01f((t - 0.35f) / 1.6f); }
    // World height of the water. It rises from -4.25 at 0.35 s to -4.25 + 0.72 * 3.2 = -1.946 at
    // 1.95 s and stays there.
    static float Surface(float t) { return kGlassFloor + Level(t) * (kGlassH - 0.4f); }

    void Build(Engine& e) {
        SceneObject* cam = e.CreateObject("Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->Add<Camera>()->backgroundColor = kBackground;

        SceneObject* barrel = e.CreateObject("Barrel");
        // The barrel is 2.8 high, so its lower edge is at 8.3 - 1.4 = 6.9, which is kMuzzleY. Move
        // or resize it and the constant has to follow.
        barrel->transform().SetPosition({0, 8.3f, 0});
        barrel->transform().SetRotation(180);
        auto* b = barrel->Add<SpriteView>();
        b->sprite = {"cannon_barrel"};
        b->size = {1.1f, 2.8f};
        b->drawOrder = 5;

        SceneObject* glass = e.CreateObject("Glass");
        glass->transform().SetPosition({0, kGlassY, 0});
        auto* g = glass->Add<SpriteView>();
        g->sprite = {"glass"};
        g->size = {kGlassW, kGlassH};
        // Drops are drawn at 1, the water at 2, the glass at 3, the splash at 4 and the barrel at
        // 5, so a falling drop passes behind the water, the glass and the barrel.
        g->drawOrder = 3;

        SceneObject* fillObject = e.CreateObject("Fill");
        // Size and position are left out here because Pose sets both for every frame.
        fill = fillObject->Add<SpriteView>();
        fill->sprite = {"water_fill"};
        fill->color = {0.3f, 0.6f, 1, 1};
        fill->drawOrder = 2;

        // All drops exist from the start; Pose only shows, hides and moves them.
        for (int i = 0; i < kDrops; ++i) {
            auto* d = e.CreateObject("Drop")->Add<SpriteView>();
            d->sprite = {"water"};
            d->size = {0.5f, 0.5f};
            d->drawOrder = 1;
            drops.push_back(d);
        }

        SceneObject* splashObject = e.CreateObject("Splash");
        splash = splashObject->Add<ParticleEffect>();
        splash->style = ParticleEffect::Style::Splash;
        splash->looping = true;
        splash->rate = 90;
        splash->speed = 3.2f;
        splash->lifetime = 0.5f;
        splash->size = 0.26f;
        splash->drawOrder = 4;

        SceneObject* canvas = e.CreateObject("Canvas");
        canvas->Add<Canvas>();
        title = e.CreateObject("Title", canvas);
        auto* tr = title->Add<UiRect>();
        tr->anchorLow = tr->anchorHigh = {0.5f, 0.8f};
        tr->size = {1000, 240};
        titleText = title->Add<Text>();
        titleText->text = "SLUICE";
        titleText->fontSize = 210;
        titleText->bold = true;
        SceneObject* tag = e.CreateObject("Tagline", canvas);
        auto* gr = tag->Add<UiRect>();
        gr->anchorLow = gr->anchorHigh = {0.5f, 0.72f};
        gr->size = {900, 90};
        tagline = tag->Add<Text>();
        tagline->text = "pour, pull, fill the glass";
        tagline->fontSize = 54;
        tagline->bold = true;
    }

    void Pose(float t) {
        const float surface = Surface(t);
        // Height and centre are chosen together so that the top edge lies exactly on the surface
        // and the bottom edge 0.1 below the glass floor. When full, the strip is 2.404 high and
        // reaches from -1.946 down to -4.35. The 0.02 keeps the height above zero.
        fill->size = {kGlassW - 0.36f, std::max(0.02f, surface - kGlassFloor + 0.1f)};
        fill->transform().SetPosition({0, (surface + kGlassFloor - 0.1f) / 2, 0});
        // At level 0 the strip would still be 0.1 high, so it is hidden until water has come in;
        // frame 11 (t = 0.367) is the first to show it.
        fill->sceneObject()->Activate(Level(t) > 0.005f);

        // Each drop leaves the muzzle at its own moment and falls until it meets the water.
        for (int i = 0; i < kDrops; ++i) {
            // Negative until the drop's turn comes: drop 10 leaves at 0.16 s.
            const float age = t - static_cast<float>(i) * kDropEvery;
            // Free fall with a starting speed of 2: after 0.5 s a drop is at 6.9 - 1 - 3.75 =
            // 2.15.
            const float y = kMuzzleY - 2.0f * age - 0.5f * kGravity * age * age;
            // Both tests are needed, because for a drop that has not left yet the formula can also
            // give a height above the surface.
            const bool shown = age >= 0 && y > surface;
            drops[i]->sceneObject()->Activate(shown);
            if (!shown) continue;
            // The sideways offset comes from the drop's index and not from a random number, so
            // every run paints the same stream. It grows from 0 at the muzzle to at most 0.08
            // after a third of a second.
            const float x =
                0.08f * std::sin(static_cast<float>(i) * 1.7f) * std::min(1.0f, age * 3);
            drops[i]->transform().SetPosition({x, y, 0});
        }

        const float firstHit = 0.35f;
        splash->transform().SetPosition({0, surface, 0});
        // The isPlaying test keeps Play from being called again on each later frame.
        if (t >= firstHit && !splash->isPlaying()) splash->Play();

        const float pop = Clamp01f((t - 0.3f) / 0.45f);
        // The title grows from 0.3 s to 0.75 s, and OutBack carries it past full size before it
        // settles at 1. Its opacity is clamped separately and is full after a third of that time,
        // at 0.45 s.
        const float s = Evaluate(Ease::OutBack, pop);
        title->transform().SetLocalScale({s, s, 1});
        titleText->color.a = Clamp01f(pop * 3);
        tagline->color.a = Clamp01f((t - 0.8f) / 0.4f);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string out = "assets/SplashVideo.mp4";
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A --preview with no folder after it falls through to the usage message, since it begins
        // with a dash. If several output names are given, the last one counts.
        if (a == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (!a.empty() && a[0] != '-')
            out = a;
        else {
            std::fprintf(stderr, "usage: sluice_make_splash [OUT.mp4] [--preview DIR]\n");
            return 2;
        }
    }

    EngineConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    // Must match the 1/kFps step of t passed to Pose, or the particles would run at another speed
    // than the drops.
    config.frameSeconds = 1.0 / kFps;
    Engine engine(config);
    engine.scenes().Register("Splash", 0, [](Scene&) {});
    engine.scenes().Load("Splash");
    engine.Tick();

    Splash splash;
    splash.Build(engine);
    OffscreenFrame frame(kWidth, kHeight);
    if (!frame.ok()) {
        std::fprintf(stderr, "no software renderer\n");
        return 1;
    }
    VideoEncoderSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.framesPerSecond = kFps;
    settings.quality = 30;
    VideoEncoder encoder;
    if (!encoder.Open(out, settings)) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), encoder.error().c_str());
        return 1;
    }
    if (!preview.empty()) std::filesystem::create_directories(preview);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < kFrames; ++i) {
        splash.Pose(static_cast<float>(i) / kFps);
        // The tick comes between posing and rendering, and it also moves the particles on by one
        // frame.
        engine.Tick();
        if (!frame.Render(engine)) return 1;
        frame.ReadOpaqueRgba(rgba);
        if (!encoder.AddFrame(rgba.data())) {
            std::fprintf(stderr, "%s\n", encoder.error().c_str());
            return 1;
        }
        // Writes frames 0, 10, 20, 30, 40 and 50. The result is not checked, so a preview that
        // cannot be saved does not stop the movie.
        if (!preview.empty() && i % 10 == 0)
            frame.SavePng(preview + "/splash_" + std::to_string(i) + ".png");
    }
    if (!encoder.Finish()) {
        std::fprintf(stderr, "%s\n", encoder.error().c_str());
        return 1;
    }
    // With an error_code a failed size query does not throw once the movie is done.
    std::error_code ec;
    std::printf("%s: %d frames %dx%d at %d fps, %s, %ju bytes\n", out.c_str(), kFrames, kWidth,
                kHeight, kFps, encoder.codecName().c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(out, ec)));
    return 0;
}
