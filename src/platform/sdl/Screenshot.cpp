/*
 * Renders engine frames into a memory surface instead of a window and reads the result back as
 * pixels or PNG files. The constructor builds surface, renderer and painter in that order, and the
 * painter exists only if the first two succeeded, so it is what decides whether a frame can
 * render. Render fills the draw list, then paints it; the readers report whatever the surface
 * holds from the last Render.
 */
#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/SdlPainter.h"

namespace sluice {

struct OffscreenFrame::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    DrawList list;
    ~Impl() {
        // The painter's textures belong to the renderer, and the renderer draws into the surface,
        // so they go in reverse order of creation.
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenFrame::OffscreenFrame(int width, int height)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
    // A failed constructor leaves a usable object: ok() is false and Render does nothing.
    if (width <= 0 || height <= 0) return;
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->surface) {
        Log::Warning("offscreen frame: ", SDL_GetError());
        return;
    }
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) {
        Log::Warning("software renderer: ", SDL_GetError());
        return;
    }
    impl_->painter = std::make_unique<SdlPainter>(impl_->renderer);
}

OffscreenFrame::~OffscreenFrame() = default;

bool OffscreenFrame::ok() const {
    return impl_->painter != nullptr;
}

bool OffscreenFrame::Render(Engine& engine) {
    if (!ok()) return false;
    BuildDrawList(engine, width_, height_, impl_->list);
    impl_->painter->Paint(impl_->list);
    // SDL may queue draw calls; they must reach the surface before its pixels are read directly.
    SDL_RenderFlush(impl_->renderer);
    return true;
}

Color OffscreenFrame::Pixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    // Outside the surface, or without one, the answer is transparent black.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    // Rows are stepped by pitch in bytes, which can be more than width * 4.
    const auto* row =
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void OffscreenFrame::ReadOpaqueRgba(std::vector<std::uint8_t>& rgba) const {
    // A negative side counts as 0 and gives an empty buffer.
    rgba.assign(static_cast<std::size_t>(std::max(width_, 0)) * std::max(height_, 0) * 4, 0);
    SDL_Surface* s = impl_->surface;
    std::size_t k = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x, k += 4) {
            if (s) {
                const auto* row = static_cast<const Uint8*>(s->pixels) +
                                  static_cast<std::ptrdiff_t>(y) * s->pitch;
                Uint8 a;
                SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &rgba[k],
                            &rgba[k + 1], &rgba[k + 2], &a);
            }
            // The surface's own alpha is dropped; without a surface every pixel comes out opaque
            // black.
            rgba[k + 3] = 255;
        }
}

const std::vector<PaintedText>& OffscreenFrame::PaintedTexts() const {
    static const std::vector<PaintedText> none;
    return impl_->painter ? impl_->painter->painted() : none;
}

const DrawList& OffscreenFrame::Drawn() const {
    return impl_->list;
}

bool OffscreenFrame::SavePng(const std::string& path) const {
    if (!impl_->surface) return false;
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        Log::Warning("screenshot ", path, ": ", IMG_GetError());
        return false;
    }
    return true;
}

bool SaveScreenshot(Engine& engine, const std::string& pngPath, int width, int height) {
    OffscreenFrame frame(width, height);
    return frame.Render(engine) && frame.SavePng(pngPath);
}

bool LoadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // RGBA32 means the bytes R, G, B, A in memory on either endianness. The outputs are untouched
    // until this has succeeded.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    width = s->w;
    height = s->h;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        SDL_memcpy(&rgba[static_cast<std::size_t>(y) * width * 4],
                   static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                   static_cast<std::size_t>(width) * 4);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace sluice
