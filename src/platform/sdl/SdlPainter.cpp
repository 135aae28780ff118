/*
 * Paints a draw list through an SDL renderer, turning its y-up pixel coordinates into SDL's y-down
 * ones. Paint walks the items in list order, so later ones cover earlier ones, and hands each to
 * the method for its kind. Those methods get textures by name, text or size from caches that fill
 * on first use. The frame counter stamps entries as they are used, and a periodic sweep drops
 * scaled copies, texts and live pictures that have gone idle, while catalogue textures and fonts
 * stay until the painter ends. The renderer must outlive the painter.
 */
#include "platform/sdl/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Log.h"
#include "platform/files/AssetReader.h"
#include "platform/render/LivePictures.h"
#include "platform/render/ProceduralArt.h"
#include "platform/render/Renderers.h"

namespace sluice {
namespace {

// Clamping comes first, as a value outside 0 to 1 would not fit a byte. 0.5 gives 127.5, which
// rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The tint is state kept on the shared texture, so each user sets it again before drawing.
void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

// A local point of a rectangle centred on c (pixels, y up) to SDL's y-down target.
SDL_FPoint Place(Vec2 c, Vec2 local, float rotation, int H) {
    const Vec2 p = c + Rotate(local, rotation);
    // With H = 960, a point at y = 100 lands at 860 from the top.
    return {p.x, static_cast<float>(H) - p.y};
}

}  // namespace

std::string FontAsset(bool bold) {
    return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
}

SdlPainter::SdlPainter(SDL_Renderer* renderer) : r_(renderer) {
    SDL_RendererInfo info;
    // Software renderers take the path through Sized for small upright sprites. If SDL gives no
    // information, the renderer counts as not software.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // SDL_ttf is global to the process, so a second painter must not start it again. A failure
    // costs only the text; the rest still paints.
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Warning("text is off: ", TTF_GetError());
}

SdlPainter::~SdlPainter() {
    for (auto& [_, t] : textures_) SDL_DestroyTexture(t.tex);
    for (auto& [_, l] : live_) SDL_DestroyTexture(l.t.tex);
    for (auto& [_, t] : texts_) SDL_DestroyTexture(t.tex);
    for (auto& [_, t] : sized_) SDL_DestroyTexture(t.tex);
    for (auto& t : frameTextures_) SDL_DestroyTexture(t.tex);
    // Fonts may be closed only while SDL_ttf is still running.
    if (TTF_WasInit())
        for (auto& [_, f] : fonts_) TTF_CloseFont(f);
}

// Gives the texture of a live picture, uploading its pixels only when its serial has changed. Null
// means that no usable live picture has this name, and Texture goes on to the catalogue.
const SdlPainter::Tex* SdlPainter::LiveTexture(std::string_view name) {
    const LivePicture* live = LivePictures::Find(name);
    if (!live || live->picture.width <= 0 || live->picture.height <= 0) return nullptr;
    const Picture& p = live->picture;
    LiveTex& l = live_[std::string(name)];
    // Stamped before the early return, so that a picture which is shown but never changes is not
    // evicted.
    l.used = frame_;
    if (l.t.tex && l.serial == live->serial) return &l.t;
    // A texture's size is fixed at creation, so a picture of a new size needs a new texture.
    if (l.t.tex && (l.t.w != p.width || l.t.h != p.height)) {
        SDL_DestroyTexture(l.t.tex);
        l.t.tex = nullptr;
    }
    if (!l.t.tex) {
        l.t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    p.width, p.height);
        if (!l.t.tex) return nullptr;
        SDL_SetTextureBlendMode(l.t.tex, SDL_BLENDMODE_BLEND);
        l.t.w = p.width;
        l.t.h = p.height;
    }
    SDL_UpdateTexture(l.t.tex, nullptr, p.rgba.data(), p.width * 4);
    // Recorded only after the upload; if creation failed above, the next call tries again.
    l.serial = live->serial;
    return &l.t;
}

// Live pictures are looked up on every call, so one hides a catalogue picture of the same name for
// as long as it exists. Other results are cached, failures included.
const SdlPainter::Tex& SdlPainter::Texture(std::string_view name) {
    if (const Tex* live = LiveTexture(name)) return *live;
    auto it = textures_.find(std::string(name));
    if (it != textures_.end()) return it->second;
    Tex t;
    Picture pic;
    SDL_Surface* surf = nullptr;
    if (MakePicture(name, pic)) {
        // Sized filters from these pixels later, since a texture cannot simply be read back.
        pictures_[std::string(name)] = pic;
        // The surface borrows pic's pixels without copying them, so pic has to stay alive until
        // the surface is freed below.
        surf = SDL_CreateRGBSurfaceWithFormatFrom(pic.rgba.data(), pic.width, pic.height, 32,
                                                  pic.width * 4, SDL_PIXELFORMAT_RGBA32);
        t.left = pic.left;
        t.right = pic.right;
        t.top = pic.top;
        t.bottom = pic.bottom;
    } else {
        // Pictures come only from the procedural catalogue and live pictures: a name is never
        // opened as a path.
        {
            // Unknown pictures are a plain rounded box in the sprite's colour.
            const Tex& fallback = Texture("rounded");
            // The entry has no texture of its own, only the size and borders of "rounded"; Sprite
            // sees the null and draws with that texture. The catalogue must therefore know
            // "rounded", or this lookup would call itself without end.
            return textures_
                .emplace(std::string(name), Tex{nullptr, fallback.w, fallback.h, fallback.left,
                                                fallback.right, fallback.top, fallback.bottom})
                .first->second;
        }
    }
    if (surf) {
        t.tex = SDL_CreateTextureFromSurface(r_, surf);
        t.w = surf->w;
        t.h = surf->h;
        SDL_FreeSurface(surf);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    return textures_.emplace(std::string(name), t).first->second;
}

TTF_Font* SdlPainter::Font(int px, bool bold) {
    // Size and weight share one number: 20 px regular is 40, 20 px bold is 41.
    const int key = px * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    std::string why = "text is off";
    if (TTF_WasInit()) {
        const AssetReader& assets = AssetReader::Current();
        if (SDL_RWops* file = assets.Open(FontAsset(bold), &why)) {
            // The 1 hands the file over to SDL_ttf, which closes it with the font, or at once if
            // opening fails.
            f = TTF_OpenFontRW(file, 1, px);
            if (!f) why = TTF_GetError();
        }
    }
    // One warning per painter, however many sizes fail.
    if (!f && !fontWarned_) {
        fontWarned_ = true;
        Log::Warning("font ", AssetReader::Current().Describe(FontAsset(bold)),
                     " did not open: ", why);
    }
    // A null is cached too, so a missing font is not looked for again on each text.
    fonts_[key] = f;
    return f;
}

// Gives the rendered text as a white texture, cached by text, font, wrap width and alignment.
// Colour is not in the key because callers tint the texture. Null when there is no font or
// rendering fails; failures are not cached here.
const SdlPainter::TextTex* SdlPainter::TextTexture(std::string_view text, int px, bool bold,
                                                   int wrap, int align) {
    std::string key(text);
    // The separator keeps digits at the end of the text apart from the numbers that follow.
    key += '\x1f';
    key += std::to_string(px * 2 + (bold ? 1 : 0));
    key += '\x1f';
    // Alignment is 0 to 2, so it fits below a factor of 4: wrap 200 with align 1 gives 801.
    key += std::to_string(wrap * 4 + align);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = frame_;
        return &it->second;
    }
    // The same font object serves all alignments, so the alignment is set on it again before each
    // render.
    TTF_Font* f = Font(px, bold);
    if (!f) return nullptr;
    const std::string s(text);
    // Wrapped lines line up as the text does: centred texts stay centred line by line.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
    // White glyphs take on exactly the colour they are later multiplied by, so one texture serves
    // both the shadow and the text itself.
    SDL_Surface* surf =
        wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), {255, 255, 255, 255}, wrap)
                 : TTF_RenderUTF8_Blended(f, s.c_str(), {255, 255, 255, 255});
    if (!surf) return nullptr;
    TextTex t;
    t.tex = SDL_CreateTextureFromSurface(r_, surf);
    t.w = surf->w;
    t.h = surf->h;
    t.used = frame_;
    SDL_FreeSurface(surf);
    if (!t.tex) return nullptr;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(std::move(key), t).first->second;
}

// Gives a copy of a catalogue picture scaled to exactly w by h with the tint baked into its
// pixels, for drawing one to one. Both sides must be above 0. Null sends the caller back to
// ordinary scaling.
SDL_Texture* SdlPainter::Sized(std::string_view name, int w, int h, Color tint) {
    const SDL_Color c = ToSdl(tint);
    std::string key(name);
    key += '\x1f';
    // Heights below 4096 cannot run into the width: 40 by 24 gives 163864. Sprite asks for at most
    // 96 a side.
    key += std::to_string(w * 4096 + h);
    key += '\x1f';
    key += std::to_string((c.r << 24 | c.g << 16 | c.b << 8 | c.a) & 0xFFFFFFFFu);
    auto it = sized_.find(key);
    if (it != sized_.end()) {
        it->second.used = frame_;
        return it->second.tex;
    }
    // Filled by Texture, which must have run for this name first. Live and unknown pictures are
    // not in it.
    auto pic = pictures_.find(std::string(name));
    if (pic == pictures_.end()) return nullptr;
    const Picture& p = pic->second;
    // Box filter: each target pixel averages the picture pixels it covers (alpha-weighted).
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The half-open range of source columns under target column x. From 64 to 24 wide, x =
            // 1 covers columns 2 to 4. When enlarging, the range could be empty, so max keeps at
            // least one column.
            const int x0 = x * p.width / w, x1 = std::max(x0 + 1, (x + 1) * p.width / w);
            const int y0 = y * p.height / h, y1 = std::max(y0 + 1, (y + 1) * p.height / h);
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* s =
                        &p.rgba[(static_cast<std::size_t>(sy) * p.width + sx) * 4];
                    const float sa = s[3];
                    // Weighting by alpha keeps the hidden colour of clear pixels from bleeding
                    // into the edges.
                    r += s[0] * sa;
                    g += s[1] * sa;
                    b += s[2] * sa;
                    a += sa;
                }
            // Colour is divided by the summed alpha, but alpha by the number of pixels. One opaque
            // red and one clear pixel average to full red at alpha 127, not to dark red.
            const float n = static_cast<float>((x1 - x0) * (y1 - y0));
            std::uint8_t* d = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // Wholly clear pixels keep the zeros they started with, which also avoids dividing by
            // 0.
            if (a > 0) {
                d[0] = static_cast<std::uint8_t>(r / a * c.r / 255);
                d[1] = static_cast<std::uint8_t>(g / a * c.g / 255);
                d[2] = static_cast<std::uint8_t>(b / a * c.b / 255);
            }
            d[3] = static_cast<std::uint8_t>(a / n * c.a / 255);
        }
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return nullptr;
    TextTex t;
    t.tex = SDL_CreateTextureFromSurface(r_, surf);
    t.w = w;
    t.h = h;
    t.used = frame_;
    SDL_FreeSurface(surf);
    if (!t.tex) return nullptr;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    return sized_.emplace(std::move(key), t).first->second.tex;
}

// Drops entries not used for more than 120 frames, and live pictures that no longer exist. Paint
// calls it every 60 frames, so an idle entry lasts at most 180 frames or so.
void SdlPainter::Evict() {
    for (auto it = live_.begin(); it != live_.end();) {
        if (frame_ - it->second.used > 120 || !LivePictures::Find(it->first)) {
            SDL_DestroyTexture(it->second.t.tex);
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (frame_ - it->second.used > 120) {
            SDL_DestroyTexture(it->second.tex);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.used > 120) {
            SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlPainter::Paint(const DrawList& list) {
    // Advanced before any drawing, so that the cache stamps of this pass carry the new number.
    ++frame_;
    // Pixels per unit of a 960-high layout: a height of 1920 gives 2. Sprite uses it to limit the
    // corners of bordered pictures.
    uiUnit_ = static_cast<float>(list.height) / 960.0f;
    painted_.clear();
    // The background replaces the old frame instead of mixing with it. Without a camera it is
    // black.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    const SDL_Color c = ToSdl(list.hasCamera ? list.clear : Color{0, 0, 0, 1});
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(r_, nullptr);
    bool clipping = false;
    for (const DrawItem& it : list.items) {
        if (it.color.a <= 0.002f) continue;
        // A widget inside a clipping window: paint only inside it (SDL's rectangles run down).
        if (it.clipped) {
            // Edges are rounded outwards, so pixels only partly inside the window are still
            // painted.
            const int x0 = static_cast<int>(std::floor(it.clipMin.x));
            const int x1 = static_cast<int>(std::ceil(it.clipMax.x));
            // The upper edge in y-up terms becomes the smaller y: at height 960, a clip from 500
            // to 700 runs from 260 down to 460.
            const int top = list.height - static_cast<int>(std::ceil(it.clipMax.y));
            const int bottom = list.height - static_cast<int>(std::floor(it.clipMin.y));
            const SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
            // Nothing of the item can show. The clip set earlier stays, and the flag still matches
            // it.
            if (clip.w == 0 || clip.h == 0) continue;
            SDL_RenderSetClipRect(r_, &clip);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(r_, nullptr);
            clipping = false;
        }
        switch (it.kind) {
            case DrawItem::Kind::Sprite:
                Sprite(it, list.height);
                break;
            case DrawItem::Kind::Line:
                Line(list, it, list.height);
                break;
            case DrawItem::Kind::Text:
                TextItem(it, list.height);
                break;
            case DrawItem::Kind::Picture:
                PictureItem(list, it, list.height);
                break;
        }
    }
    // A clip left in place would also cut the background fill of the next Paint.
    if (clipping) SDL_RenderSetClipRect(r_, nullptr);
    if (frame_ % 60 == 0) Evict();
}

// Draws a picture whose pixels come with the list. Its texture is kept by index from frame to
// frame and made anew only when the size changes, but the pixels are uploaded each time.
void SdlPainter::PictureItem(const DrawList& list, const DrawItem& it, int H) {
    if (it.picture >= list.pictures.size()) return;
    const DrawPicture& pic = list.pictures[it.picture];
    if (pic.width <= 0 || pic.height <= 0) return;
    if (frameTextures_.size() <= it.picture) frameTextures_.resize(it.picture + 1);
    TextTex& t = frameTextures_[it.picture];
    if (!t.tex || t.w != pic.width || t.h != pic.height) {
        if (t.tex) SDL_DestroyTexture(t.tex);
        t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  pic.width, pic.height);
        t.w = pic.width;
        t.h = pic.height;
        if (!t.tex) return;
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    straight_.resize(pic.rgba.size());
    for (std::size_t i = 0; i < pic.rgba.size(); ++i) {
        std::uint32_t px = pic.rgba[i];
        Uint8 b[4];
        std::memcpy(b, &px, 4);
        // The list's colours are already multiplied by alpha, while SDL's blend mode multiplies
        // again, which would darken soft edges. So colour is divided by alpha, with rounding: 64
        // at alpha 128 becomes (16320 + 64) / 128 = 128. Alpha 0 has nothing to recover and 255
        // changes nothing.
        if (b[3] != 0 && b[3] != 255) {
            for (int c = 0; c < 3; ++c)
                b[c] = static_cast<Uint8>(std::min(255, (b[c] * 255 + b[3] / 2) / b[3]));
            std::memcpy(&px, b, 4);
        }
        straight_[i] = px;
    }
    SDL_UpdateTexture(t.tex, nullptr, straight_.data(), pic.width * 4);
    Tint(t.tex, it.color);
    // SDL wants the top left corner, so the top edge in y-up terms is flipped.
    const SDL_FRect dst{it.center.x - it.size.x / 2,
                        static_cast<float>(H) - (it.center.y + it.size.y / 2), it.size.x,
                        it.size.y};
    SDL_RenderCopyF(r_, t.tex, nullptr, &dst);
}

// Draws one sprite by the first way that fits: a fan for radial fills, nine pieces for pictures
// with borders, a prescaled copy for small ones in software, or else a plain scaled copy.
// Horizontal and vertical fills first shrink the rectangle and then go on through the later ways.
void SdlPainter::Sprite(const DrawItem& it, int H) {
    if (it.size.x < 0.25f || it.size.y < 0.25f) return;
    const Tex& t = Texture(it.sprite);
    SDL_Texture* tex = t.tex ? t.tex : Texture("rounded").tex;
    if (!tex) return;
    Tint(tex, it.color);
    const float hw = it.size.x / 2, hh = it.size.y / 2;
    const bool nine = t.left || t.right || t.top || t.bottom;

    if (it.fill == DrawItem::Fill::Radial) {
        // A fan clockwise from the top, over the whole picture.
        const float f = Clamp01(it.fillLevel);
        if (f <= 0) return;
        // Segments follow the angle covered: a full turn takes 48, a quarter 12, and a sliver at
        // least 2.
        const int steps = std::max(2, static_cast<int>(std::ceil(48 * f)));
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        Tint(tex, {1, 1, 1, 1});  // geometry takes its tint from the vertices
        const SDL_Color white = ToSdl(it.color);
        auto vert = [&](Vec2 local) {
            // Local coordinates run from the centre with y up, while the texture's v runs down
            // from the top: the upper edge gives v = 0.
            const Vec2 uv{local.x / it.size.x + 0.5f, 0.5f - local.y / it.size.y};
            v.push_back({Place(it.center, local, it.rotation, H), white, {uv.x, uv.y}});
        };
        vert({0, 0});
        for (int i = 0; i <= steps; ++i) {
            // Starts at 90 degrees, straight up, and decreases, which is clockwise with y up. At f
            // = 0.25 it ends at 0 degrees, pointing right.
            const float a =
                1.5707963f - 6.2831853f * f * static_cast<float>(i) / static_cast<float>(steps);
            // Out along the ray to the rectangle's edge.
            const float cx = std::cos(a), cy = std::sin(a);
            // The nearer of the vertical and horizontal edges ends the ray. A ray parallel to an
            // edge never meets it, so a huge distance stands in for the division by nearly 0.
            const float k = std::min(std::abs(cx) > 1e-5f ? hw / std::abs(cx) : 1e9f,
                                     std::abs(cy) > 1e-5f ? hh / std::abs(cy) : 1e9f);
            vert({cx * k, cy * k});
            // Vertex 0 is the centre and rim point i is vertex i + 1, so each triangle joins the
            // last two rim points.
            if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
        }
        SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        return;
    }

    Vec2 center = it.center;
    Vec2 size = it.size;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // texture window, v from the top
    if (it.fill == DrawItem::Fill::Horizontal || it.fill == DrawItem::Fill::Vertical) {
        const float f = Clamp01(it.fillLevel);
        if (f <= 0) return;
        const bool hor = it.fill == DrawItem::Fill::Horizontal;
        const Vec2 axis = Rotate(hor ? Vec2{1, 0} : Vec2{0, 1}, it.rotation);
        const float full = hor ? size.x : size.y;
        // Moves the centre so that the left or bottom edge stays put. A width of 100 at f = 0.25
        // shifts by 37.5 and keeps 25, from -50 to -25. The axis is rotated so that this holds for
        // turned sprites too.
        center = center - axis * (full * (1 - f) / 2);
        (hor ? size.x : size.y) = full * f;
        // A plain picture is cropped to match, keeping its left or bottom part. One with borders
        // keeps the whole texture and is laid out again at the smaller size, so both ends stay
        // rounded.
        if (!nine) {
            if (hor)
                u1 = f;
            else
                v0 = 1 - f;
        }
    }
    // The scale of the borders is capped so that opposite corners never overlap: with 20 on the
    // left and right and a width of 20.5, k is at most 20.5 / 41 = 0.5, which leaves 0.5 for the
    // middle.
    if (nine) {
        // Corners keep their size; edges and middle stretch.
        const float k =
            std::min({size.x / static_cast<float>(t.left + t.right + 1),
                      size.y / static_cast<float>(t.top + t.bottom + 1), uiUnit_ * 1.2f});
        const float xs[4] = {-size.x / 2, -size.x / 2 + t.left * k, size.x / 2 - t.right * k,
                             size.x / 2};
        const float ys[4] = {size.y / 2, size.y / 2 - t.top * k, -size.y / 2 + t.bottom * k,
                             -size.y / 2};
        const float us[4] = {0, static_cast<float>(t.left) / t.w,
                             1 - static_cast<float>(t.right) / t.w, 1};
        const float vs[4] = {0, static_cast<float>(t.top) / t.h,
                             1 - static_cast<float>(t.bottom) / t.h, 1};
        if (std::abs(it.rotation) < 0.01f) {
            // Upright: whole-pixel pieces that meet exactly, so no seams show.
            const float top = static_cast<float>(H) - center.y;
            int px[4], py[4], sxs[4], sys[4];
            for (int i = 0; i < 4; ++i) {
                // Neighbouring pieces share these rounded edges, where rounding each width
                // separately could leave gaps.
                px[i] = static_cast<int>(std::lround(center.x + xs[i]));
                py[i] = static_cast<int>(std::lround(top - ys[i]));
                sxs[i] = static_cast<int>(std::lround(us[i] * static_cast<float>(t.w)));
                sys[i] = static_cast<int>(std::lround(vs[i] * static_cast<float>(t.h)));
            }
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    const SDL_Rect d{px[i], py[j], px[i + 1] - px[i], py[j + 1] - py[j]};
                    const SDL_Rect sr{sxs[i], sys[j], sxs[i + 1] - sxs[i], sys[j + 1] - sys[j]};
                    // A border of 0 gives an empty row or column, which has nothing to draw.
                    if (d.w <= 0 || d.h <= 0 || sr.w <= 0 || sr.h <= 0) continue;
                    if (it.mirrored) {
                        // Mirrors the piece's place within the whole as well as its pixels: with
                        // edges 10, 20, 50, 60, the left piece moves to 10 + 60 - 20 = 50.
                        const SDL_Rect fd{px[0] + px[3] - px[i + 1], d.y, d.w, d.h};
                        SDL_RenderCopyEx(r_, tex, &sr, &fd, 0, nullptr, SDL_FLIP_HORIZONTAL);
                    } else {
                        SDL_RenderCopy(r_, tex, &sr, &d);
                    }
                }
            return;
        }
        // Turned sprites use a grid of 4 by 4 shared corners: 9 cells of 2 triangles each, so 54
        // indices.
        SDL_Vertex v[16];
        Tint(tex, {1, 1, 1, 1});
        const SDL_Color white = ToSdl(it.color);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const float u = it.mirrored ? 1 - us[i] : us[i];
                v[j * 4 + i] = {Place(center, {xs[i], ys[j]}, it.rotation, H), white, {u, vs[j]}};
            }
        int idx[54];
        int n = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int a = j * 4 + i, b = a + 1, c = a + 4, d = a + 5;
                for (int q : {a, b, d, a, d, c}) idx[n++] = q;
            }
        SDL_RenderGeometry(r_, tex, v, 16, idx, 54);
        return;
    }
    // At least one texel each way, so a very low fill still has something to sample.
    const SDL_Rect src{static_cast<int>(std::lround(u0 * t.w)),
                       static_cast<int>(std::lround(v0 * t.h)),
                       std::max(1, static_cast<int>(std::lround((u1 - u0) * t.w))),
                       std::max(1, static_cast<int>(std::lround((v1 - v0) * t.h)))};
    const SDL_FRect dst{center.x - size.x / 2, static_cast<float>(H) - center.y - size.y / 2,
                        size.x, size.y};
    const bool upright = std::abs(it.rotation) < 0.01f && !it.mirrored;
    if (upright && software_ && it.fill == DrawItem::Fill::None && size.x <= 96 && size.y <= 96) {
        const int w = std::max(1, static_cast<int>(std::lround(size.x)));
        const int h = std::max(1, static_cast<int>(std::lround(size.y)));
        // Colours are baked in, except for particles and the liquid's spray (no source), which
        // fade and would need a copy each frame.
        const bool steady = it.source && !dynamic_cast<const ParticleEffect*>(it.source);
        // A null falls through to the scaled copies below, which can draw any texture.
        SDL_Texture* sized = Sized(it.sprite, w, h, steady ? it.color : Color{1, 1, 1, 1});
        if (sized) {
            // Whichever colour was not baked in is applied here, so the tint counts once.
            Tint(sized, steady ? Color{1, 1, 1, 1} : it.color);
            const SDL_Rect d{static_cast<int>(std::lround(dst.x)),
                             static_cast<int>(std::lround(dst.y)), w, h};
            SDL_RenderCopy(r_, sized, nullptr, &d);
            return;
        }
    }
    if (upright)
        SDL_RenderCopyF(r_, tex, &src, &dst);
    else
        SDL_RenderCopyExF(r_, tex, &src, &dst, -it.rotation, nullptr,
                          it.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Draws a polyline as one batch of rectangles, one per segment, then a disc on each point to fill
// the joints and round the ends. A single point gives just a dot.
void SdlPainter::Line(const DrawList& list, const DrawItem& it, int H) {
    const SDL_Color c = ToSdl(it.color);
    // Thin lines are kept at least one pixel wide.
    const float hw = std::max(0.5f, it.width / 2);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    // Adding to i, not subtracting from the unsigned count, keeps an empty line from wrapping
    // round to a huge number.
    for (std::uint32_t i = 0; i + 1 < it.pointCount; ++i) {
        const Vec2 a = list.points[it.firstPoint + i], b = list.points[it.firstPoint + i + 1];
        const Vec2 d = b - a;
        const float len = d.Length();
        // Too short to have a direction, and dividing by its length would blow up. Its points
        // still get their discs.
        if (len < 1e-4f) continue;
        // The perpendicular, scaled to half the width: for d = (10, 0) and hw = 2 it is (0, 2), so
        // the corners lie 2 above and below the segment.
        const Vec2 n = Vec2{-d.y, d.x} * (hw / len);
        const int base = static_cast<int>(v.size());
        for (Vec2 p : {a + n, a - n, b - n, b + n})
            v.push_back({{p.x, static_cast<float>(H) - p.y}, c, {0, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!v.empty())
        SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    // Round joints and caps.
    SDL_Texture* dot = Texture("circle").tex;
    if (!dot) return;
    Tint(dot, it.color);
    for (std::uint32_t i = 0; i < it.pointCount; ++i) {
        const Vec2 p = list.points[it.firstPoint + i];
        const SDL_FRect r{p.x - hw, static_cast<float>(H) - p.y - hw, hw * 2, hw * 2};
        SDL_RenderCopyF(r_, dot, nullptr, &r);
    }
}

// Draws one text with its shadow and records where it went. It is first rendered on a single line
// to measure it; only if that is wider than the box is it shrunk or wrapped. A box width of 0
// means no limit.
void SdlPainter::TextItem(const DrawItem& it, int H) {
    const int px = std::clamp(static_cast<int>(std::lround(it.fontPx)), 4, 400);
    // Sizes from 3 up to 4 are still drawn, at the minimum of 4 px.
    if (it.fontPx < 3) return;
    const int wrap = it.size.x > 0 ? static_cast<int>(it.size.x) : 0;
    const TextTex* t = TextTexture(it.text, px, it.bold, 0, it.align);
    bool wrapped = false, shrunk = false;
    if (t && wrap > 0 && t->w > wrap) {
        if (it.text.find(' ') == std::string_view::npos) {
            // One word: smaller, never broken. Twice, as glyph widths do not scale exactly.
            int small = px;
            for (int tries = 0; t && t->w > wrap && tries < 3; ++tries) {
                // Scales by the overshoot: 40 px, 300 wide in a box of 200, goes to 26. Taking at
                // least 1 px off makes each try progress, down to 4 px.
                small = std::max(4, std::min(small - 1, small * wrap / std::max(t->w, 1)));
                t = TextTexture(it.text, small, it.bold, 0, it.align);
            }
            shrunk = true;
        } else {
            t = TextTexture(it.text, px, it.bold, wrap, it.align);
            wrapped = true;
        }
    }
    if (!t) return;
    // Ascent-to-descent of the font: centre the ink box on the anchor point.
    float x = it.center.x - static_cast<float>(t->w) / 2;
    // Left and right alignment need a box to align to; without one, the text is centred on its
    // anchor.
    if (it.size.x > 0 && it.align == 0) x = it.center.x - it.size.x / 2;
    if (it.size.x > 0 && it.align == 2) x = it.center.x + it.size.x / 2 - static_cast<float>(t->w);
    const float y = static_cast<float>(H) - it.center.y - static_cast<float>(t->h) / 2;
    const SDL_FRect dst{x, y, static_cast<float>(t->w), static_cast<float>(t->h)};
    PaintedText record;
    record.source = it.source;
    record.x = x;
    // Records use y up, so this is the lower edge: with H = 960, centre 500 and height 40, y is
    // 440 and the record holds 480.
    record.y = static_cast<float>(H) - y - static_cast<float>(t->h);
    record.w = static_cast<float>(t->w);
    record.h = static_cast<float>(t->h);
    record.center = it.center;
    record.box = it.size;
    record.fontPx = it.fontPx;
    record.wrapped = wrapped;
    record.shrunk = shrunk;
    painted_.push_back(record);
    // A soft drop shadow keeps light text readable on any background.
    const float off = std::max(1.0f, static_cast<float>(px) * 0.06f);
    SDL_FRect sh = dst;
    sh.x += off;
    sh.y += off;
    // Shadow and text share one texture, so the shadow has to be drawn before the texture is
    // tinted again, and it lies underneath.
    Tint(t->tex, {0, 0, 0, it.color.a * 0.35f});
    SDL_RenderCopyExF(r_, t->tex, nullptr, &sh, -it.rotation, nullptr, SDL_FLIP_NONE);
    Tint(t->tex, it.color);
    SDL_RenderCopyExF(r_, t->tex, nullptr, &dst, -it.rotation, nullptr, SDL_FLIP_NONE);
}

}  // namespace sluice
