#pragma once
// What one frame shows, as a flat list of draw items in target pixels (origin bottom-left,
// y up), in the order they are painted. Building it needs no graphics backend, so the order
// and the contents are testable; a backend only paints the items.
//
// Order: for every enabled camera in increasing depth, the world renderers (sprites, world
// texts, lines, particles) sorted by drawOrder (ties keep hierarchy order); then every
// enabled canvas in increasing drawOrder with its widgets in hierarchy order. Inactive
// objects and disabled components are skipped.
//
// Animators add small named animations on top of what their objects show:
//  - trigger "hurt" (also "hit", "damage", "shake"): 0.3 s shake with a red tint;
//  - any other trigger: a 0.25 s pop of the object's scale;
//  - bool "open": a child named "lid" lifts and tips back; without a lid the object grows 8 %;
//  - bool "isOn": off greys the object; children named "on" / "off" show only in that state;
//    a child named "knob" slides to the right half when on and the left half when off.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/LiquidLayer.h"

namespace sluice {

class Engine;
class Component;

struct DrawItem {
    enum class Kind { Sprite, Text, Line, Picture };
    enum class Fill { None, Horizontal, Vertical, Radial };
    Kind kind = Kind::Sprite;
    const Component* source = nullptr;  // the component that asked for it
    bool ui = false;
    std::string_view sprite;  // picture name (Sprite)
    std::string_view text;    // Text
    Vec2 center{};            // pixels
    Vec2 size{};              // pixels; Text: the box the text sits in (0: unbounded)
    float rotation = 0;       // degrees, counter-clockwise
    Color color{1, 1, 1, 1};
    bool mirrored = false;
    Fill fill = Fill::None;
    float fillLevel = 1;
    float fontPx = 0;  // Text: line height in pixels
    int align = 1;     // Text: 0 left, 1 centre, 2 right
    bool bold = true;
    std::uint32_t firstPoint = 0, pointCount = 0;  // Line: range of DrawList::points
    float width = 0;                               // Line: thickness in pixels
    std::uint32_t picture = 0;                     // Picture: index of DrawList::pictures
    // Shown only inside this rectangle (pixels, origin bottom-left) when clipped: a widget
    // inside a clipping window.
    bool clipped = false;
    Vec2 clipMin{}, clipMax{};
};

// Where a backend painted a text: its ink box and the box it was given (target pixels, origin
// bottom-left, y up; a box of size 0 is unbounded).
struct PaintedText {
    const Component* source = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // ink box
    Vec2 center{}, box{};              // the given box
    float fontPx = 0;                  // as asked; drawn smaller when `shrunk`
    bool wrapped = false, shrunk = false;
};

// A picture made on the CPU for one frame (the liquid): RGBA bytes in memory order, rows
// from the top, premultiplied by alpha.
struct DrawPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;
};

struct DrawList {
    int width = 0, height = 0;
    bool hasCamera = false;
    Color clear{0, 0, 0, 1};
    std::vector<DrawItem> items;
    std::vector<Vec2> points;
    std::vector<DrawPicture> pictures;
    void Clear() {
        items.clear();
        points.clear();
        pictures.clear();
        hasCamera = false;
        clear = {0, 0, 0, 1};
    }
};

// Most particles one effect shows at a time.
constexpr int kMaxParticlesPerEffect = 400;
// Water sprites ("water") are drawn this much larger than their size so neighbours merge.
constexpr float kWaterDrawScale = 1.6f;

// Liquid drawn with the world: each kind of water (the particle's layer) is one body of
// liquid (LiquidLayer) with its own tint, drawn at kLiquidSortingOrder among the world's
// renderers of the main camera, from the particles of the running PhysicsSystem and the
// scene's LiquidFills. Spray over hard hits and a short burst over a fill that reached its
// brim follow it, as sprites, a pure function of the hits and the game clock.
constexpr int kLiquidSortingOrder = 3;
// How finely the liquid is drawn (High unless a slow device lowers it); process-wide.
void SetLiquidQuality(LiquidQuality quality);
LiquidQuality CurrentLiquidQuality();

// Builds the frame for a target of width x height pixels. Consumes fired animator triggers.
void BuildDrawList(Engine& engine, int width, int height, DrawList& out);

}  // namespace sluice
