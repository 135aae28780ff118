#pragma once
// Paints a DrawList with an SDL renderer: procedural pictures become textures on first use,
// texts are rendered with SDL_ttf and cached while they are shown.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ProceduralArt.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sluice {

class SdlPainter {
  public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Paints into the renderer's current viewport, which must be list.width x list.height.
    void Paint(const DrawList& list);

    // Where each text of the last frame was painted, for layout checks. A text too wide for
    // its box wraps at the box's width; a single word (a number, a short label) is made
    // smaller to fit instead, since breaking it reads as two words.
    const std::vector<PaintedText>& painted() const { return painted_; }

  private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    struct TextTex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::uint64_t used = 0;
    };
    const Tex& Texture(std::string_view name);
    // A live picture (render/LivePictures.h) as a texture, uploaded again when it changed;
    // null when no live picture has that name.
    const Tex* LiveTexture(std::string_view name);
    TTF_Font* Font(int px, bool bold);
    const TextTex* TextTexture(std::string_view text, int px, bool bold, int wrap, int align);
    void Sprite(const DrawItem& it, int H);
    void Line(const DrawList& list, const DrawItem& it, int H);
    void TextItem(const DrawItem& it, int H);
    void PictureItem(const DrawList& list, const DrawItem& it, int H);
    void Evict();
    // The software renderer blends scaled copies slowly: small upright sprites are drawn from
    // copies made at their exact pixel size instead.
    SDL_Texture* Sized(std::string_view name, int w, int h, Color tint);

    SDL_Renderer* r_;
    std::unordered_map<std::string, Tex> textures_;
    struct LiveTex {
        Tex t;
        std::uint64_t serial = 0;
        std::uint64_t used = 0;
    };
    std::unordered_map<std::string, LiveTex> live_;
    std::unordered_map<std::string, Picture> pictures_;
    std::unordered_map<std::string, TextTex> sized_;
    bool software_ = false;
    std::unordered_map<std::string, TextTex> texts_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::uint64_t frame_ = 0;
    bool fontWarned_ = false;
    float uiUnit_ = 1;
    // Streaming textures of the frame's pictures, by index, and the straight-alpha copy
    // uploaded into them (SDL's software renderer has no premultiplied blending).
    std::vector<TextTex> frameTextures_;
    std::vector<std::uint32_t> straight_;
    std::vector<PaintedText> painted_;
};

// The asset of the font texts are set in (DejaVu Sans).
std::string FontAsset(bool bold);

}  // namespace sluice
