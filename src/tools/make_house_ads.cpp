// Makes the studio sample's house-ad content from the game's own art: for each made-up game of
// the maker, a menu-ad picture, a more-games icon, a small looping video and a full-screen
// game-ad video, painted with the headless renderer (pictures as PNG, videos as MP4).
//
//   sluice_make_house_ads [OUT_DIR]
//
// OUT_DIR defaults to assets/studio_sample; files go to its pictures/ and videos/ folders.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screenshot.h"
#include "platform/video/VideoEncoder.h"

using namespace sluice;

namespace {

// Paints the same poster scene four times for each row of kGames and writes two PNGs and two MP4s.
// Make builds a fresh engine for every output, lets Poster::Build create the objects once, and
// then for each frame poses them, ticks the engine and renders off screen, before the pixels are
// saved or encoded. The motion depends only on a phase that runs from 0 towards 1. A failed output
// skips the remaining ones of that game, the next game still gets its turn, and the exit code is 1
// if any game failed.
struct MadeUpGame {
    const char* file;   // file-name stem
    const char* title;  // two short lines
    const char* line2;
    const char* art;  // a picture of the game's catalogue
    Color background;
    Color accent;
};

// The first field names the output files, so it must differ from row to row or a later game
// overwrites an earlier one. The art field is used as a sprite name.
const MadeUpGame kGames[] = {
    {"bubble_drift", "BUBBLE", "DRIFT", "fish_3", {0.1f, 0.3f, 0.55f, 1}, {0.4f, 0.8f, 1, 1}},
    {"coin_miner", "COIN", "MINER", "coin", {0.35f, 0.22f, 0.08f, 1}, {1, 0.82f, 0.2f, 1}},
    {"star_hopper", "STAR", "HOPPER", "star", {0.25f, 0.12f, 0.4f, 1}, {0.95f, 0.75f, 1, 1}},
    {"key_quest", "KEY", "QUEST", "key", {0.08f, 0.32f, 0.2f, 1}, {0.6f, 1, 0.6f, 1}},
};

// One game's poster: a background, its art bouncing by phase (0..1) and its title.
struct Poster {
    // The engine creates these objects and nothing here deletes them. The pointers are null until
    // Build has run, so Pose must come after it.
    Camera* camera = nullptr;
    SceneObject* art = nullptr;
    SceneObject* ring = nullptr;
    std::vector<SceneObject*> bits;

    // The draw orders stack the poster: dots at 1, the picture at 3 and the lettering at 5, with
    // gaps left for more layers. The ring keeps the default order.
    void Build(Engine& e, const MadeUpGame& g, bool title) {
        SceneObject* cam = e.CreateObject("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->Add<Camera>();
        camera->backgroundColor = g.background;
        ring = e.CreateObject("Ring");
        auto* r = ring->Add<SpriteView>();
        r->sprite = {"rays"};
        r->color = {g.accent.r, g.accent.g, g.accent.b, 0.35f};
        r->size = {14, 14};
        for (int i = 0; i < 6; ++i) {
            SceneObject* b = e.CreateObject("Bit");
            auto* s = b->Add<SpriteView>();
            s->sprite = {"soft_circle"};
            s->color = {1, 1, 1, 0.25f};
            s->size = {1.2f, 1.2f};
            s->drawOrder = 1;
            bits.push_back(b);
        }
        art = e.CreateObject("Art");
        auto* a = art->Add<SpriteView>();
        a->sprite = {g.art};
        a->size = {6, 6};
        a->drawOrder = 3;
        // Everything below is lettering, which the icon is made without.
        if (!title) return;
        auto text = [&](const char* t, float y, float size) {
            SceneObject* o = e.CreateObject("Title");
            o->transform().SetPosition({0, y, 0});
            auto* w = o->Add<WorldText>();
            w->text = t;
            w->letterSize = size;
            w->color = {1, 1, 1, 1};
            w->drawOrder = 5;
        };
        text(g.title, 6.3f, 2.2f);
        text(g.line2, 4.1f, 2.2f);
        text("PLAY FREE", -6.8f, 1.2f);
    }

    // Sets every position from the phase alone and keeps nothing between calls, so any frame can
    // be posed by itself. It reads the objects Build made.
    void Pose(float phase, float scale) {
        const float t = phase * 6.2831853f;
        // At phase 0.25 the sine is 1, so with scale 1 the picture stands at 0.6 - 0.4 = 0.2, the
        // top of its bounce; at phase 0.75 it is at -1.0.
        art->transform().SetPosition({0, std::sin(t) * 0.6f * scale - 0.4f, 0});
        art->transform().SetLocalScale({scale, scale, 1});
        ring->transform().SetRotation(phase * 60);
        for (std::size_t i = 0; i < bits.size(); ++i) {
            // Each dot runs one radian ahead of the one before it, so the six spread over 5 of the
            // 6.28 radians of a turn and do not move as one.
            const float a = t + static_cast<float>(i);
            bits[i]->transform().SetPosition(
                {std::cos(a) * 4.5f * scale, std::sin(a * 0.7f) * 6 * scale, 0});
        }
    }
};

// Paints the game's poster at width x height: one frame to a PNG, or frames to an MP4.
bool Make(const MadeUpGame& g, int width, int height, float ortho, bool title, float scale,
          int frames, const std::string& out) {
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    // One tick lasts as long as one video frame; this must change together with framesPerSecond
    // below.
    config.frameSeconds = 1.0 / 15;
    Engine engine(config);
    // The scene's own set-up is empty because Poster::Build creates the objects after it has been
    // loaded.
    engine.scenes().Register("Poster", 0, [](Scene&) {});
    engine.scenes().Load("Poster");
    engine.Tick();
    Poster poster;
    poster.Build(engine, g, title);
    poster.camera->halfHeight = ortho;
    OffscreenFrame frame(width, height);
    if (!frame.ok()) return false;
    // Zero frames asks for a still, taken at the top of the bounce.
    if (frames == 0) {
        poster.Pose(0.25f, scale);
        engine.Tick();
        return frame.Render(engine) && frame.SavePng(out);
    }
    VideoEncoderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.framesPerSecond = 15;
    settings.quality = 34;
    // Puts the MP4's index ahead of the media data, so a player can begin before it has the whole
    // file.
    settings.moovFirst = true;
    VideoEncoder encoder;
    if (!encoder.Open(out, settings)) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), encoder.error().c_str());
        return false;
    }
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < frames; ++i) {
        // With 30 frames the phase goes 0, 1/30 and so on to 29/30. It stops short of 1, where the
        // picture is back at its phase 0 position and would stand still for two frames when the
        // video repeats.
        poster.Pose(static_cast<float>(i) / static_cast<float>(frames), scale);
        engine.Tick();
        if (!frame.Render(engine)) return false;
        // The buffer lives outside the loop, so its memory can be used again for each frame.
        frame.ReadOpaqueRgba(rgba);
        if (!encoder.AddFrame(rgba.data())) return false;
    }
    return encoder.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "assets/studio_sample";
    // Existing folders are fine; a folder that cannot be created throws and ends the program
    // before anything is painted.
    std::filesystem::create_directories(out / "pictures");
    std::filesystem::create_directories(out / "videos");
    int failures = 0;
    for (const MadeUpGame& g : kGames) {
        const std::string stem = g.file;
        // At 15 frames a second the 30 frames of the mini video last 2 s and the 45 of the
        // full-screen ad 3 s. The two pictures pass 0 frames.
        const bool ok =
            Make(g, 360, 540, 9.6f, true, 1, 0,
                 (out / "pictures" / (stem + "_menu_ad.png")).string()) &&
            Make(g, 128, 128, 5, false, 1.2f, 0,
                 (out / "pictures" / (stem + "_icon.png")).string()) &&
            Make(g, 320, 180, 5, true, 0.6f, 30,
                 (out / "videos" / (stem + "_mini.mp4")).string()) &&
            Make(g, 270, 480, 9.6f, true, 1, 45, (out / "videos" / (stem + "_ad.mp4")).string());
        if (!ok) {
            std::fprintf(stderr, "%s: failed\n", g.file);
            ++failures;
        }
    }
    std::printf("house-ad samples written to %s\n", out.string().c_str());
    return failures ? 1 : 0;
}
