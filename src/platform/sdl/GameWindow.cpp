/*
 * Opens an SDL window for an engine, feeds it input and paces its frames. Open hands the engine a
 * callback that draws through the window; after that Run or RunFrame repeats the same cycle of
 * pumping SDL events into the engine's input queue and then ticking the engine. Drawing and
 * pointer positions both rest on one letterboxed 9:16 view, recomputed when the output size
 * changes. The engine is only borrowed and must outlive the window, whose teardown takes the
 * callback back.
 */
#include "platform/sdl/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/SdlPainter.h"

namespace sluice {

struct GameWindow::Impl {
    Engine* engine = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    DrawList list;
    SDL_Rect view{0, 0, 540, 960};  // the letterboxed game area, renderer pixels
    float mouseScale = 1;           // renderer pixels per window coordinate
    bool vsync = false;

    // The order matters: the engine's callback points at this object and goes first, then the
    // painter, then the renderer it draws with, then the window. The null tests let Open drop a
    // half-filled Impl on failure. The last call balances Open's SDL_InitSubSystem, so an Impl may
    // be made only after that succeeded.
    ~Impl() {
        if (engine) engine->SetRenderer({});
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Layout() {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        SDL_GetWindowSize(window, &ww, &wh);
        // On high-DPI screens output pixels and window coordinates differ: 1080 pixels across 540
        // coordinates gives 2.
        mouseScale = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
        // The largest 9:16 area that fits, centred.
        int w = ow, h = ow * 16 / 9;
        // For a 1920 by 1080 output, full width would need h = 3413, so h becomes 1080 and w 607,
        // and the view starts at x = 656.
        if (h > oh) {
            h = oh;
            w = oh * 9 / 16;
        }
        view = {(ow - w) / 2, (oh - h) / 2, std::max(1, w), std::max(1, h)};
        engine->SetScreenSize(view.w, view.h);
    }

    // Turns window coordinates, y down from the top, into view pixels, y up from the bottom. With
    // a 1920 by 1080 output and scale 1, (960, 270) becomes (304, 810). Points on the black bars
    // are clamped to the nearest edge.
    Vec2 ToGame(int x, int y) const {
        const float px = static_cast<float>(x) * mouseScale - static_cast<float>(view.x);
        const float py = static_cast<float>(y) * mouseScale - static_cast<float>(view.y);
        return {std::clamp(px, 0.0f, static_cast<float>(view.w)),
                std::clamp(static_cast<float>(view.h) - py, 0.0f, static_cast<float>(view.h))};
    }

    void Queue(InputEvent::Type type, Vec2 p, Key k = Key::L) {
        InputEvent e;
        e.type = type;
        e.screen = p;
        e.key = k;
        e.at = engine->clock().realTime;
        engine->input().Queue(e);
    }

    void Render() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderSetViewport(renderer, &view);
        BuildDrawList(*engine, view.w, view.h, list);
        painter->Paint(list);
        SDL_RenderPresent(renderer);
    }

    // False once the window is closed.
    bool Pump() {
        SDL_Event ev;
        // Tracks the button locally because presses are only queued here: a move right after a
        // press in the same batch must count as a drag.
        bool held = engine->input().pointerHeld;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    return false;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Layout();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT) {
                        Queue(InputEvent::Type::PointerDown, ToGame(ev.button.x, ev.button.y));
                        held = true;
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT) {
                        Queue(InputEvent::Type::PointerUp, ToGame(ev.button.x, ev.button.y));
                        held = false;
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (held)
                        Queue(InputEvent::Type::PointerMove, ToGame(ev.motion.x, ev.motion.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    InputEvent e;
                    e.type = InputEvent::Type::Wheel;
                    // SDL reports a flipped wheel with its signs reversed; -1 turns them back, so
                    // scrolling has the same sign on either setting.
                    const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    e.wheel =
                        Vec2{static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)} * flip;
                    e.at = engine->clock().realTime;
                    engine->input().Queue(e);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    if (ev.key.repeat) break;
                    Key k;
                    switch (ev.key.keysym.sym) {
                        case SDLK_ESCAPE:
                        case SDLK_BACKSPACE:
                        case SDLK_AC_BACK:
                            k = Key::Back;
                            break;
                        case SDLK_l:
                            k = Key::L;
                            break;
                        case SDLK_DELETE:
                            k = Key::Delete;
                            break;
                        default:
                            // Goes to the next SDL event, past the Queue call below, as k has no
                            // value here.
                            continue;
                    }
                    Queue(ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown
                                                 : InputEvent::Type::KeyUp,
                          {}, k);
                    break;
                }
                default:
                    break;
            }
        }
        return true;
    }
};

bool DisplayAvailable() {
    // SDL knows every platform's displays (X11, Wayland, a console's, a phone's screen); the
    // subsystem is put back as it was, so a headless run keeps no video driver open.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info("no display: ", SDL_GetError());
        return false;
    }
    // Without a screen SDL falls back to drivers that draw into memory: no one would see it.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool shown = driver != "offscreen" && driver != "dummy" && driver != "evdev";
    const bool any = shown && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return any;
}

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs that to delete it.
GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, const std::string& title, int width,
                                             int height) {
    if (!DisplayAvailable()) return nullptr;
    // DisplayAvailable gave its own hold on the video subsystem back, so the window takes one that
    // lasts until ~Impl.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info("no display: ", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->engine = &engine;
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Log::Info("no window: ", SDL_GetError());
        return nullptr;
    }
    impl->renderer =
        SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // True only for the first renderer; with the software fallback the loops wait by themselves.
    impl->vsync = impl->renderer != nullptr;
    if (!impl->renderer)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        Log::Info("no renderer: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, 180, 320);
    impl->painter = std::make_unique<SdlPainter>(impl->renderer);
    impl->Layout();
    // The Impl stays at its heap address when the unique_ptr moves into the GameWindow, so the
    // captured pointer holds.
    Impl* raw = impl.get();
    engine.SetRenderer([raw] { raw->Render(); });
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

// Ticks by the given step, whatever time really passed. Returns false when the window is closed or
// the engine asks to quit, including during this tick.
bool GameWindow::RunFrame(double seconds) {
    Impl& w = *impl_;
    if (w.engine->quitRequested() || !w.Pump()) return false;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 begin = SDL_GetPerformanceCounter();
    w.engine->Tick(seconds);
    // Sleeps off what is left of the step: 0.05 with 0.02 spent leaves about 30 ms. A late frame
    // does not wait.
    if (!w.vsync) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / freq;
        if (spent < seconds) SDL_Delay(static_cast<Uint32>((seconds - spent) * 1000));
    }
    return !w.engine->quitRequested();
}

void GameWindow::Run() {
    Impl& w = *impl_;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!w.engine->quitRequested()) {
        if (!w.Pump()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / freq;
        // Taken before the tick, so the time spent ticking and sleeping is part of the next dt.
        last = now;
        w.engine->Tick(dt);
        // Without vsync, hold the frame rate near 60 Hz instead of spinning.
        if (!w.vsync) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
}

}  // namespace sluice
