/*
 * Turns the loaded scenes into one flat list of draw items in screen pixels. Each active camera,
 * lowest depth first, walks the scene tree, queues items in pending_, sorts them by draw order and
 * appends them to the output; the canvases are walked afterwards and append directly, so UI items
 * follow all world items. Both walks carry a stack of animation effects that grows on the way down
 * and is cut back on the way up. Liquid fills are only collected during the walk, so LiquidItems
 * has to run after it and before the sort. Spray, steam and effect particles keep no state here:
 * they are recomputed from event times, hashes and the engine clock.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/LiquidStone.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LiquidFill.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

constexpr float kPi = 3.14159265f;
constexpr std::string_view kSoftCircle = "soft_circle";
constexpr std::string_view kDrop = "circle";
constexpr std::string_view kBox = "box";
constexpr std::string_view kStar = "star";

// Multiplies channel by channel, alpha included, so opaque white leaves the other colour
// unchanged.
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Only name is lowered before the comparison, so want has to be given in lower case: "Lid" matches
// "lid", but nothing would match "Lid" as want.
bool NameIs(const std::string& name, std::string_view want) {
    if (name.size() != want.size()) return false;
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != want[i]) return false;
    return true;
}

// One animator's contribution, in the space of the items it touches (world units or pixels).
struct Fx {
    // Scale and rotation act about this point. The offset is added afterwards, so the same entry
    // neither turns nor scales it. The defaults together change nothing.
    Vec2 pivot{};
    float scale = 1;
    Vec2 offset{};
    float rotation = 0;
    Color tint{1, 1, 1, 1};
};

// The effects in force at one object, outermost ancestor first. The walks push entries going down
// and resize the vector back when leaving an object.
struct FxStack {
    std::vector<Fx> fx;
    // Runs from the last entry to the first, so an object's own effect applies before its
    // ancestors carry the result along. With one entry of pivot (1,0), scale 2 and offset (0,3),
    // the point (2,0) becomes (3,3).
    Vec2 Point(Vec2 p) const {
        for (auto it = fx.rbegin(); it != fx.rend(); ++it)
            p = it->pivot + Rotate(p - it->pivot, it->rotation) * it->scale + it->offset;
        return p;
    }
    // Scales are uniform, so their product holds in any order: entries of 1.15 and 1.08 give
    // 1.242.
    float Scale() const {
        float s = 1;
        for (const Fx& f : fx) s *= f.scale;
        return s;
    }
    // Sum of the entries' turns, in degrees.
    float Rotation() const {
        float r = 0;
        for (const Fx& f : fx) r += f.rotation;
        return r;
    }
    Color Tint() const {
        Color c{1, 1, 1, 1};
        for (const Fx& f : fx) c = Mul(c, f.tint);
        return c;
    }
};

// Trigger animations: consumes pending triggers and plays the last one from its time.
Fx TriggerFx(AnimationController& a, double now, Vec2 pivot, float unit) {
    // Starts neutral, and each early return below hands that back. The animation runs from
    // lastTriggerTime and not from the pending flag, so walking the same object again for a second
    // camera still shows it.
    Fx f;
    f.pivot = pivot;
    if (a.lastTrigger.empty() || a.lastTriggerTime < 0) return f;
    // Loops until nothing is pending under this name, so repeated triggers collapse into the one
    // animation timed from the last.
    while (a.ConsumeTrigger(a.lastTrigger)) {
    }
    const double t = now - a.lastTriggerTime;
    const std::string& n = a.lastTrigger;
    if (NameIs(n, "hurt") || NameIs(n, "hit") || NameIs(n, "damage") || NameIs(n, "shake")) {
        constexpr double kDur = 0.3;
        if (t < 0 || t >= kDur) return f;
        const float fade = 1 - static_cast<float>(t / kDur);
        // A sideways shake that dies out linearly. At t = 0.1 with unit 1, fade is 0.667 and
        // sin(7) about 0.657, giving an offset of roughly 0.035. Unit is 1 in the world and the
        // widget's height in pixels on a canvas, so the shake keeps its proportion.
        f.offset = {0.08f * unit * std::sin(static_cast<float>(t) * 70.0f) * fade, 0};
        // Green and blue drop to 0.45 at the start and climb back to 1, a red flash that fades
        // with the shake.
        f.tint = {1, 1 - 0.55f * fade, 1 - 0.55f * fade, 1};
    } else {
        constexpr double kDur = 0.25;
        if (t < 0 || t >= kDur) return f;
        // Half a sine wave: the scale starts at 1, peaks at 1.15 after 0.125 s and is back at 1 at
        // the end, so there is no jump when the animation stops.
        f.scale = 1 + 0.15f * std::sin(kPi * static_cast<float>(t / kDur));
    }
    return f;
}

// One setting for the whole process, handed out by reference so that SetLiquidQuality can write
// through it. It is High until set.
LiquidQuality& Quality() {
    static LiquidQuality quality = LiquidQuality::High;
    return quality;
}

// Looks of the liquids. Water by its layer: fresh water a clear light blue, water passed
// through in a type1 scene a little greener, counted water (layer 11) a deeper blue. Lava
// glows orange under a thin dark crust; poison is a sickly lime green.
LiquidStyle StyleOf(LiquidKind liquid, int kind) {
    // The kind argument is a water layer and is looked at only after lava and poison have
    // returned. Layer 10 replaces just the two body colours, and water on layers other than 10 and
    // 11 keeps the defaults of LiquidStyle.
    LiquidStyle s;
    if (liquid == LiquidKind::Lava) {
        s.surface = {0.95f, 0.36f, 0.05f, 1};
        s.deep = {1.0f, 0.72f, 0.16f, 1};
        s.rim = {1.0f, 0.62f, 0.22f, 1};
        s.foam = {1.0f, 0.86f, 0.45f, 1};
        s.crust = {0.17f, 0.05f, 0.03f, 1};
        s.crustUnits = 0.3f;
        s.opacity = 0.98f;
        s.deepOpacity = 1;
        s.depthUnits = 0.6f;
        return s;
    }
    if (liquid == LiquidKind::Poison) {
        s.surface = {0.72f, 1.0f, 0.32f, 1};
        s.deep = {0.22f, 0.55f, 0.04f, 1};
        s.rim = {0.9f, 1.0f, 0.7f, 1};
        s.foam = {0.88f, 1.0f, 0.6f, 1};
        s.opacity = 0.8f;
        s.deepOpacity = 0.94f;
        return s;
    }
    if (kind == 10) {
        s.surface = {0.5f, 0.9f, 0.95f, 1};
        s.deep = {0.04f, 0.42f, 0.7f, 1};
    } else if (kind == 11) {
        s.surface = {0.4f, 0.76f, 1.0f, 1};
        s.deep = {0.03f, 0.26f, 0.74f, 1};
        s.opacity = 0.76f;
        s.deepOpacity = 0.92f;
        s.depthUnits = 1.6f;  // a glass is tall: it deepens all the way down
    }
    return s;
}

// Spray: fine droplets and a puff of mist thrown off a hard hit, falling and fading.
constexpr float kSprayGravity = 20.0f;  // units/s^2, the cannon's water falls fast
// Seconds a puff of mist takes to fade out; the droplets have longer lives of their own.
constexpr float kMistLife = 0.45f;
constexpr double kBurstLife = 1.2;  // the burst over a fill that reached its brim

// Lives for one BuildDrawList call: World is called once per camera, then Ui once. It keeps
// references to the engine and the output list, so both have to outlive it.
class Builder {
  public:
    Builder(Engine& e, int w, int h, DrawList& out) : engine_(e), w_(w), h_(h), out_(out) {
        // Read once, so everything in the list is computed for the same instant.
        now_ = e.clock().time;
    }

    void World(const Camera& cam) {
        camPos_ = cam.transform().position().xy();
        // Pixels per world unit: a 1920-pixel-high screen with halfHeight 9.6 gives 1920 / 19.2 =
        // 100. The floor of 0.01 avoids dividing by zero or a negative height.
        ppu_ = static_cast<float>(h_) / (2 * std::max(0.01f, cam.halfHeight));
        // The queues are reused between cameras, so they are emptied here; otherwise a second
        // camera would repeat the first one's items at the wrong place.
        pending_.clear();
        fills_.clear();
        surfaces_.clear();
        order_ = 0;
        FxStack stack;
        engine_.scenes().ForEachLoadedScene([&](const Scene& s) {
            for (const auto& root : s.roots()) WalkWorld(*root, stack);
        });
        // Only the main camera gets liquids, stone, spray and steam. Other cameras still collect
        // their fills in the walk, but these are dropped at the next clear.
        if (&cam == Camera::Current()) LiquidItems();
        // Every pushed item has its own order number, so items of equal draw order keep the
        // sequence in which they were queued.
        std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            return a.sorting != b.sorting ? a.sorting < b.sorting : a.order < b.order;
        });
        for (const Pending& p : pending_) out_.items.push_back(p.item);
    }

    // Each canvas is walked in its own turn, with a fresh effect stack. A canvas nested in another
    // therefore sorts by its own drawOrder and does not inherit its ancestors' animations.
    void Ui() {
        std::vector<Canvas*> canvases;
        for (Canvas* c : engine_.FindAll<Canvas>())
            if (c->IsActiveAndEnabled()) canvases.push_back(c);
        // Stable, so canvases of equal drawOrder keep the order FindAll gave them.
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](Canvas* a, Canvas* b) { return a->drawOrder < b->drawOrder; });
        // Factors from reference units to screen pixels, one per axis, so a screen of another
        // shape stretches positions unevenly. They have to be set before the first WalkUi, which
        // multiplies every rectangle by them.
        sx_ = static_cast<float>(w_) / kReferenceWidth;
        sy_ = static_cast<float>(h_) / kReferenceHeight;
        for (Canvas* c : canvases) {
            FxStack stack;
            WalkUi(*c->sceneObject(), stack, true);
        }
    }

  private:
    // One container's water, waiting for LiquidItems. It stores the index of its first surface
    // height rather than a span, because surfaces_ may still grow and move its storage during the
    // walk. The source pointer is not owned and is used within the same build.
    struct Fill {
        LiquidPool pool;
        int kind = 0;
        const LiquidFill* source = nullptr;
        std::uint32_t seed = 0;
        std::size_t firstHeight = 0;
    };
    // A world item waiting for the sort: sorting is the draw order, order the tie-breaker that
    // Push hands out.
    struct Pending {
        int sorting;
        int order;
        DrawItem item;
    };

    // Water's looks go by layer, the other liquids' by kind: one body of liquid per key.
    static int LookOf(const FluidPoint& d) {
        // Water takes the numbers 0 to 31 and the other liquids start at 32, so the two ranges
        // cannot meet: water on layer 11 gives 11, and a liquid whose enum value is 2 gives 34.
        // LiquidItems undoes this mapping to find the liquid again.
        return d.kind == LiquidKind::Water ? d.layer
                                           : kPhysicsLayerCount + static_cast<int>(d.kind);
    }

    // Draws one look at a time, in ascending order of look. For each, the particles and fills of
    // that look are rendered together into one full-screen picture, so poured water merges with
    // the water in a glass.
    void LiquidItems() {
        drops_.clear();
        PhysicsSystem* physics = PhysicsSystem::Current();
        // Without a physics system the particle list stays empty, but fills are still drawn.
        if (physics) physics->LiquidParticles(drops_);
        // Grouping by look makes each look's particles one unbroken run, which the loop below can
        // hand on as a subspan.
        std::stable_sort(
            drops_.begin(), drops_.end(),
            [](const FluidPoint& a, const FluidPoint& b) { return LookOf(a) < LookOf(b); });
        // Every look with particles or a fill, in order.
        kinds_.clear();
        // The particles are already sorted by look, so comparing with the last entry is enough to
        // skip repeats. Fills come in any order, which is why the list is sorted and made unique
        // afterwards.
        for (const FluidPoint& d : drops_)
            if (kinds_.empty() || kinds_.back() != LookOf(d)) kinds_.push_back(LookOf(d));
        for (const Fill& f : fills_) kinds_.push_back(f.kind);
        std::sort(kinds_.begin(), kinds_.end());
        kinds_.erase(std::unique(kinds_.begin(), kinds_.end()), kinds_.end());
        LiquidView view;
        view.pixelsPerUnit = ppu_;
        // World position of the bottom-left screen corner. A 1080x1920 view at 100 pixels per unit
        // with the camera at the origin gives (-5.4, -9.6).
        view.worldAtOrigin = {camPos_.x - static_cast<float>(w_) / (2 * ppu_),
                              camPos_.y - static_cast<float>(h_) / (2 * ppu_)};
        const LiquidQuality quality = Quality();
        // Moves through drops_ once across the whole outer loop. This works because kinds_ and
        // drops_ ascend in the same order and kinds_ holds every look that occurs; a look with
        // only fills simply gets an empty run.
        std::size_t next = 0;
        for (const int kind : kinds_) {
            particles_.clear();
            pools_.clear();
            const std::size_t first = next;
            for (; next < drops_.size() && LookOf(drops_[next]) == kind; ++next)
                particles_.push_back({drops_[next].position, drops_[next].velocity});
            const LiquidKind liquid = kind < kPhysicsLayerCount
                                          ? LiquidKind::Water
                                          : static_cast<LiquidKind>(kind - kPhysicsLayerCount);
            // Coins are separate sprites, so they skip the liquid layer and produce no picture.
            if (liquid == LiquidKind::Coins) {
                Coins(std::span<const FluidPoint>(drops_).subspan(first, next - first));
                continue;
            }
            // Pushed before the picture with the same draw order, so the halos lie beneath the
            // lava itself.
            if (liquid == LiquidKind::Lava)
                Glow(std::span<const FluidPoint>(drops_).subspan(first, next - first));
            for (const Fill& f : fills_)
                if (f.kind == kind) {
                    // The copy receives its surface span only now. surfaces_ stopped growing when
                    // the walk ended, so the span stays valid through Render.
                    LiquidPool pool = f.pool;
                    pool.surface = std::span<const float>(surfaces_).subspan(f.firstHeight,
                                                                             LiquidFill::kColumns);
                    pools_.push_back(pool);
                }
            layer_.Render(particles_, view, w_, h_,
                          StyleOf(liquid, liquid == LiquidKind::Water ? kind : 0), pools_, quality);
            DrawPicture pic;
            pic.width = layer_.width();
            pic.height = layer_.height();
            // The pixels are copied because layer_ is used again for the next look.
            pic.rgba.assign(layer_.pixels().begin(), layer_.pixels().end());
            DrawItem it;
            it.kind = DrawItem::Kind::Picture;
            // The index is taken before the push_back below, so it names the picture about to be
            // added. Being an index, it also survives the vector moving its storage.
            it.picture = static_cast<std::uint32_t>(out_.pictures.size());
            // The item covers the whole screen in pixels, whatever size the layer's picture has.
            it.center = {static_cast<float>(w_) / 2, static_cast<float>(h_) / 2};
            it.size = {static_cast<float>(w_), static_cast<float>(h_)};
            out_.pictures.push_back(std::move(pic));
            Push(kLiquidSortingOrder, it);
        }
        // Stone is solid: over the liquid lying against it.
        if (physics) Stone(physics->world().Stone());
        // Queued last at the same draw order, so spray and then steam lie over liquid and stone.
        Spray(quality);
        Steam(quality);
    }

    // Coins flow as a mass but are drawn one by one, as a heap of coins: each turned a little
    // by how it moves, so a pouring stream glints.
    void Coins(std::span<const FluidPoint> coins) {
        // A coin is drawn 2.5 radii wide, so neighbours overlap into a heap: radius 0.1 at 100
        // pixels per unit gives 25 pixels. The floor of 3 pixels keeps coins visible when the view
        // is far out.
        const float r = PhysicsSystem::Current()->world().Fluid().settings().radius;
        const float px = std::max(3.0f, 2.5f * r * ppu_);
        for (const FluidPoint& c : coins) {
            DrawItem it;
            it.sprite = "coin";
            it.center = ToScreen(c.position);
            // Seen edge-on while tumbling fast, face-on at rest.
            const float speed = std::sqrt(c.velocity.Dot(c.velocity));
            // The height shrinks with speed down to 65%: 6 units/s gives 0.825, and from 12
            // units/s on it stays at 0.65.
            const float squash = 1 - 0.35f * std::min(1.0f, speed / 12);
            it.size = {px, px * squash};
            it.rotation = std::atan2(c.velocity.y, c.velocity.x) * (180 / kPi);
            Push(kLiquidSortingOrder, it);
        }
    }

    // Lava lights its surroundings: a faint orange halo round every few particles.
    void Glow(std::span<const FluidPoint> lava) {
        const float px = 0.7f * ppu_;
        // Every fifth particle is enough, since a halo 0.7 units wide overlaps its neighbours and
        // the low alpha of 0.1 adds up where they do.
        for (std::size_t k = 0; k < lava.size(); k += 5) {
            DrawItem it;
            it.sprite = kSoftCircle;
            it.center = ToScreen(lava[k].position);
            it.size = {px, px};
            it.color = {1.0f, 0.45f, 0.1f, 0.1f};
            Push(kLiquidSortingOrder, it);
        }
    }

    // Stone as rough rock: every hard cell a lump of rock, a little larger than the cell and
    // turned and shaded its own way, so the lumps read as one rough mass.
    void Stone(const LiquidStone& stone) {
        std::uint32_t n = 0;
        for (const LiquidStone::Piece& piece : stone.Pieces()) {
            // The piece's place in Pieces() seeds its look, so a lump keeps its size, turn and
            // shade as long as its place does not change.
            const std::uint32_t seed = n++;
            DrawItem it;
            it.sprite = "rock";
            it.center = ToScreen(piece.center);
            // Between 1.9 and 2.3 times the cell, so neighbouring lumps overlap and hide the grid:
            // a 0.1 cell at 100 pixels per unit is drawn 19 to 23 pixels wide.
            const float px = piece.size * ppu_ * (1.9f + 0.4f * Hash(seed, 1));
            it.size = {px, px};
            it.rotation = 360 * Hash(seed, 2);
            const float shade = 0.8f + 0.3f * Hash(seed, 3);
            it.color = {shade, shade, shade, 1};
            Push(kLiquidSortingOrder, it);
        }
    }

    // A hiss of steam where water met lava: puffs that rise, swell and fade.
    void Steam(LiquidQuality quality) {
        PhysicsSystem* physics = PhysicsSystem::Current();
        if (!physics) return;
        constexpr float kLife = 0.9f;
        // Low quality draws one puff per hiss instead of three.
        const int puffs = quality == LiquidQuality::Low ? 1 : 3;
        for (const LiquidHiss& hiss : physics->RecentHisses()) {
            // Subtracted as doubles and only then narrowed, so a large clock value does not cost
            // the age its precision.
            const float age = static_cast<float>(now_ - hiss.time);
            if (age < 0 || age >= kLife) continue;
            const float life = age / kLife;
            for (int k = 0; k < puffs; ++k) {
                // Each puff uses three hash inputs of its own, which keeps the puffs of one hiss
                // apart. The same spacing trick is used for droplets, sparkles and effect
                // particles.
                const std::uint32_t n = static_cast<std::uint32_t>(k) * 3;
                // Sideways between -0.3 and 0.3 units/s, upwards between 0.5 and 1.2.
                const Vec2 drift{(Hash(hiss.serial, n) - 0.5f) * 0.6f,
                                 0.5f + 0.7f * Hash(hiss.serial, n + 1)};
                const Vec2 at = hiss.point + drift * age;
                const float grey = 0.85f + 0.15f * Hash(hiss.serial, n + 2);
                // Half way through its life a puff is 0.375 units wide with alpha 0.3; at the end
                // it reaches 0.6 units and alpha 0, so it vanishes without a pop.
                SprayItem(at, 0.15f + 0.45f * life, {grey, grey, grey, 0.6f * (1 - life)});
            }
        }
    }

    // One droplet (a solid drop) or puff of mist (a soft circle) of spray, of diameter size
    // (world units).
    void SprayItem(Vec2 at, float size, Color color, bool droplet = false) {
        DrawItem it;
        it.sprite = droplet ? kDrop : kSoftCircle;
        it.center = ToScreen(at);
        // Never below 1.5 pixels, so fine droplets do not disappear on small screens.
        const float px = std::max(1.5f, size * ppu_);
        it.size = {px, px};
        it.color = color;
        Push(kLiquidSortingOrder, it);
    }

    void Spray(LiquidQuality quality) {
        const int most = quality == LiquidQuality::Low ? 4 : 10;
        // Draws one impact at its present age. The physics impacts and the splashes inside fills
        // both go through it, the latter dressed up as a LiquidImpact.
        auto burst = [&](const LiquidImpact& hit) {
            const float age = static_cast<float>(now_ - hit.time);
            if (age < 0) return;
            // Grains and thick lava throw no spray.
            if (hit.kind == LiquidKind::Coins || hit.kind == LiquidKind::Lava) return;
            const LiquidStyle style = StyleOf(hit.kind, hit.layer);
            // The liquid's surface colour taken 55% of the way to white: a channel of 0.4 becomes
            // 0.73.
            const Color light{Lerp(style.surface.r, 1, 0.55f), Lerp(style.surface.g, 1, 0.55f),
                              Lerp(style.surface.b, 1, 0.55f), 1};
            const float base = std::atan2(hit.normal.y, hit.normal.x);
            // Half the speed as a count, never fewer than 3: speed 3 gives 3, speed 10 gives 5,
            // and speed 30 gives 10, or 4 at low quality.
            const int count = std::clamp(static_cast<int>(hit.speed / 2), 3, most);
            for (int k = 0; k < count; ++k) {
                const std::uint32_t n = static_cast<std::uint32_t>(k) * 4;
                // Droplets big enough to see fly up off the hit and fall back: they keep
                // their colour for most of their flight and fade at its end.
                const float life = 0.45f + 0.35f * Hash(hit.serial, n + 2);
                // Each droplet has its own life of 0.45 to 0.8 s, so a burst thins out gradually.
                if (age >= life) continue;
                // Fans out up to 0.8 radians, about 46 degrees, to either side of the surface
                // normal.
                const float angle = base + (Hash(hit.serial, n) * 2 - 1) * 0.8f;
                // Leaves with 30 to 60% of the impact speed, capped at 6 units/s so that a very
                // hard hit does not throw drops across the screen.
                const float speed =
                    std::min(6.0f, hit.speed * (0.3f + 0.3f * Hash(hit.serial, n + 1)));
                // Starts 0.04 units off the surface and flies straight out; the next line adds the
                // fall, which after 0.3 s amounts to 0.9 units.
                Vec2 p = hit.point + hit.normal * 0.04f +
                         Vec2{std::cos(angle), std::sin(angle)} * (speed * age);
                p.y -= 0.5f * kSprayGravity * age * age;
                Color c = light;
                // The factor stays clamped at 1 until 60% of the life has passed, then falls
                // linearly to 0.
                c.a = 0.95f * std::min(1.0f, 2.5f * (1 - age / life));
                SprayItem(p, 0.07f + 0.05f * Hash(hit.serial, n + 3), c, true);
            }
            // One puff per hit, drifting out along the normal while it swells from 0.16 to 0.41
            // units and fades. Low quality leaves it out.
            if (quality != LiquidQuality::Low && age < kMistLife) {
                const float life = age / kMistLife;
                Color c = light;
                c.a = 0.12f * (1 - life);
                SprayItem(hit.point + hit.normal * (0.08f + 0.6f * age), 0.16f + 0.25f * life, c);
            }
        };
        if (PhysicsSystem* physics = PhysicsSystem::Current())
            for (const LiquidImpact& hit : physics->RecentImpacts()) burst(hit);
        for (const Fill& f : fills_) {
            const LiquidFill& fill = *f.source;
            // The fill's own up direction, so splashes in a tipped container leave at right angles
            // to its box.
            const Vec2 up = Rotate({0, 1}, f.pool.rotation);
            const float width = f.pool.upper.x - f.pool.lower.x;
            // Maps 0 to 1 across the pool to a world point on its flat top edge, turned about the
            // same pivot as the pool. Wave and tilt heights are not included.
            auto surfacePoint = [&](float across) {
                const Vec2 local{f.pool.lower.x + width * across, f.pool.upper.y};
                return f.pool.pivot + Rotate(local - f.pool.pivot, f.pool.rotation);
            };
            std::uint32_t serial = f.seed;
            for (const LiquidFill::Splash& s : fill.splashes()) {
                LiquidImpact hit;
                hit.time = s.time;
                hit.point = surfacePoint(s.across);
                hit.normal = up;
                hit.speed = s.speed;
                hit.layer = f.kind;
                // Combines the fill's seed, the splash's place in the list and its time in
                // milliseconds, so the droplets of different splashes and different fills scatter
                // differently.
                hit.serial = serial++ * 2654435761u + static_cast<std::uint32_t>(s.time * 1000);
                burst(hit);
            }
            Celebrate(f, surfacePoint);
        }
    }

    // A short burst of sparkles and droplets rising off a fill that has just reached its brim.
    template <typename SurfacePoint>
    void Celebrate(const Fill& f, const SurfacePoint& surfacePoint) {
        // A negative time means there is no burst to draw.
        const double since = f.source->fullSince();
        if (since < 0) return;
        const float age = static_cast<float>(now_ - since);
        if (age < 0 || age >= static_cast<float>(kBurstLife)) return;
        const float life = age / static_cast<float>(kBurstLife);
        for (std::uint32_t k = 0; k < 16; ++k) {
            // Keeps the sparkles between 8% and 92% of the width, clear of the walls.
            const float across = 0.08f + 0.84f * Hash(f.seed, k * 3);
            const float speed = 1.6f + 1.6f * Hash(f.seed, k * 3 + 1);
            const float delay = 0.25f * Hash(f.seed, k * 3 + 2);
            const float t = age - delay;
            // Each sparkle waits up to 0.25 s for its own start, so the burst does not leave as
            // one row.
            if (t < 0) continue;
            Vec2 p = surfacePoint(across);
            // Rises straight up in the world even from a tipped fill. A start speed of 1.6 peaks
            // after 0.4 s at 0.32 units above the surface, then the sparkle sinks.
            p.y += speed * t - 0.5f * 4.0f * t * t;
            DrawItem it;
            it.sprite = k % 2 ? kStar : kSoftCircle;
            it.center = ToScreen(p);
            // Odd ones are stars, three times as wide as the round droplets in between; both
            // shrink to 60% over the burst.
            const float px = (k % 2 ? 0.36f : 0.12f) * ppu_ * (1 - 0.4f * life);
            it.size = {px, px};
            it.rotation = 90.0f * t + 40.0f * static_cast<float>(k);
            it.color = k % 2 ? Color{1, 0.92f, 0.45f, 1} : Color{0.9f, 0.98f, 1, 1};
            // Opaque for the first 60% of the burst, then fading: at life 0.8 the alpha is 0.5.
            it.color.a = life < 0.6f ? 1 : (1 - life) / 0.4f;
            Push(kLiquidSortingOrder, it);
        }
    }

    Vec2 ToScreen(Vec2 world) const {
        // The camera's centre lands on the middle of the screen, and y stays pointing up. At 100
        // pixels per unit on 1080x1920 with the camera at the origin, (1, 2) becomes (640, 1160).
        return {(world.x - camPos_.x) * ppu_ + static_cast<float>(w_) / 2,
                (world.y - camPos_.y) * ppu_ + static_cast<float>(h_) / 2};
    }

    // Queues a world item for the sort in World. The running number makes the order of Push calls
    // the back-to-front order among items of equal sorting, so moving a call changes what covers
    // what.
    void Push(int sorting, const DrawItem& item) { pending_.push_back({sorting, order_++, item}); }

    // Looks of the bool animations of a parent on its named children; false hides the child.
    static bool ChildFx(const SceneObject& child, Fx& fx, float parentWidth, Vec2 pivot,
                        float unit) {
        const SceneObject* parent = child.parent();
        // A root has no parent to animate it and is always shown. The same goes for a child whose
        // parent has no active controller.
        if (!parent) return true;
        const AnimationController* a = parent->Get<AnimationController>();
        if (!a || !a->IsActiveAndEnabled()) return true;
        fx.pivot = pivot;
        // An open lid lifts by 0.35 of the unit and tips 25 degrees about its own position.
        if (NameIs(child.name, "lid") && a->SwitchOn("open")) {
            fx.offset = {0, 0.35f * unit};
            fx.rotation = 25;
        }
        const bool on = a->SwitchOn("isOn");
        // Of a pair of children named "on" and "off", exactly one is shown.
        if (NameIs(child.name, "on") && !on) return false;
        if (NameIs(child.name, "off") && on) return false;
        // A quarter of the parent's width to either side: on a 200-pixel-wide switch the knob sits
        // 50 pixels right when on and 50 left when off.
        if (NameIs(child.name, "knob")) fx.offset = {(on ? 0.25f : -0.25f) * parentWidth, 0};
        return true;
    }

    void OwnFx(SceneObject& o, FxStack& stack, Vec2 pivot, float unit) {
        auto* a = o.Get<AnimationController>();
        // Nothing is pushed without an active controller, so the number of entries per object
        // varies. This is why the walks restore a remembered depth instead of popping a fixed
        // count.
        if (!a || !a->IsActiveAndEnabled()) return;
        Fx f = TriggerFx(*a, now_, pivot, unit);
        // Without a lid child to lift, being open shows as the whole object growing by 8%.
        if (a->SwitchOn("open") && !o.transform().Find("lid") && !o.transform().Find("Lid"))
            f.scale *= 1.08f;
        // The HasSwitch test limits the grey to controllers that really have an on/off state.
        if (a->HasSwitch("isOn") && !a->SwitchOn("isOn"))
            f.tint = Mul(f.tint, {0.6f, 0.6f, 0.6f, 1});
        stack.fx.push_back(f);
    }
    void WalkWorld(SceneObject& o, FxStack& stack) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!o.activeInTree() || o.IsDestroyed()) return;
        const Vec2 pos = o.transform().position().xy();
        // The depth to return to once this object and its children are done, so siblings do not
        // inherit its effects.
        const std::size_t depth = stack.fx.size();
        Fx child;
        float parentWidth = 1;
        if (const SceneObject* p = o.parent())
            if (auto* sr = p->Get<SpriteView>()) parentWidth = sr->size.x;
        // Nothing has been pushed yet, so returning needs no clean-up. The children of a hidden
        // child are skipped with it.
        if (!ChildFx(o, child, parentWidth, pos, 1)) return;
        // The parent's look for this child goes in first and the object's own effect after it, so
        // the own effect is applied first to a point.
        stack.fx.push_back(child);
        OwnFx(o, stack, pos, 1);
        const Vec3 ls = o.transform().worldScale();
        const float rot = o.transform().rotation();
        for (const auto& c : o.components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* sr = dynamic_cast<SpriteView*>(c.get())) {
                DrawItem it;
                it.source = sr;
                // A sprite without a name is drawn as a plain box.
                it.sprite = sr->sprite.name.empty() ? kBox : std::string_view(sr->sprite.name);
                float k = stack.Scale() * ppu_;
                if (it.sprite == "water") k *= kWaterDrawScale;
                it.center = ToScreen(stack.Point(pos));
                // Sizes are kept positive; a negative x scale shows up as mirroring instead.
                it.size = {std::abs(sr->size.x * ls.x) * k, std::abs(sr->size.y * ls.y) * k};
                it.rotation = rot + stack.Rotation();
                it.color = Mul(sr->color, stack.Tint());
                // The two ways of flipping cancel out: a mirrored sprite under a negative x scale
                // is drawn unmirrored.
                it.mirrored = sr->mirrored != (ls.x < 0);
                Push(sr->drawOrder, it);
            } else if (auto* tm = dynamic_cast<WorldText*>(c.get())) {
                if (tm->text.empty()) continue;
                DrawItem it;
                it.kind = DrawItem::Kind::Text;
                it.source = tm;
                it.text = tm->text;
                it.center = ToScreen(stack.Point(pos));
                it.fontPx = tm->letterSize * std::abs(ls.y) * stack.Scale() * ppu_;
                it.rotation = rot + stack.Rotation();
                it.color = Mul(tm->color, stack.Tint());
                Push(tm->drawOrder, it);
            } else if (auto* lr = dynamic_cast<Polyline*>(c.get())) {
                // A line needs at least two points; shorter ones add neither an item nor points.
                if (lr->points.size() < 2) continue;
                DrawItem it;
                it.kind = DrawItem::Kind::Line;
                it.source = lr;
                // All lines share out_.points and each item names its own range, so the start is
                // read before the points are appended, and nothing else may append in between.
                it.firstPoint = static_cast<std::uint32_t>(out_.points.size());
                it.pointCount = static_cast<std::uint32_t>(lr->points.size());
                // The points are taken as world coordinates: they go through the effect stack and
                // the camera, but not through the object's own transform.
                for (const Vec3& p : lr->points)
                    out_.points.push_back(ToScreen(stack.Point(p.xy())));
                it.width = lr->width * ppu_ * stack.Scale();
                it.color = Mul(lr->color, stack.Tint());
                Push(lr->drawOrder, it);
            } else if (auto* pe = dynamic_cast<ParticleEffect*>(c.get())) {
                // An effect placed on a canvas is drawn with its page (WalkUi).
                if (!o.Get<UiRect>()) Particles(*pe, stack, ParticleSpace{});
            } else if (auto* lf = dynamic_cast<LiquidFill*>(c.get())) {
                LiquidFillOf(*lf, pos, ls, rot);
            }
        }
        // Children come after the object's own components, so at equal draw order they lie in
        // front of their parent.
        for (const auto& ch : o.children()) WalkWorld(*ch, stack);
        stack.fx.resize(depth);
    }

    // A container's fill, as the box of water it draws in its own turned frame. Its water lies
    // on the side that faces down: turned past 45 degrees the box is drawn in the frame of
    // the nearest quarter turn (a glass on its side has its water along the side wall, an
    // upturned one under its floor), and its surface stays level with the world.
    void LiquidFillOf(const LiquidFill& f, Vec2 pos, Vec3 scale, float rotation) {
        const float level = std::clamp(f.level, 0.0f, 1.0f);
        // Written as a negation so that a NaN level is refused along with an empty fill.
        if (!(level > 0)) return;
        Vec2 half{std::abs(f.size.x * scale.x) / 2, std::abs(f.size.y * scale.y) / 2};
        Vec2 centre{pos.x + f.offset.x * scale.x, pos.y + f.offset.y * scale.y};
        Vec2 pivot = pos;
        float turn = rotation - 360.0f * std::round(rotation / 360.0f);  // -180 .. 180
        // Example: a rotation of 100 degrees gives one quarter, leaving a turn of 10 degrees with
        // the sides swapped. 270 degrees first wraps to -90 and gives -1 quarter with no turn
        // left.
        const int quarters = static_cast<int>(std::lround(turn / 90));   // -2 .. 2
        if (quarters != 0) {
            // Turned about the box's own centre, which a half turn leaves where it is; a
            // quarter turn swaps its sides.
            centre = pos + Rotate(centre - pos, rotation);
            pivot = centre;
            turn -= 90.0f * static_cast<float>(quarters);
            // After an odd number of quarter turns the box's height lies along its former width,
            // so the level fills along the other side.
            if (quarters % 2 != 0) std::swap(half.x, half.y);
        } else {
            turn = rotation;
        }
        const Vec2 lower = centre - half;
        Fill fill;
        fill.pool.lower = lower;
        // Only the top follows the level: a box 2 units high at level 0.25 holds water 0.5 units
        // deep, measured from its lower edge.
        fill.pool.upper = {centre.x + half.x, lower.y + 2 * half.y * level};
        fill.pool.pivot = pivot;
        fill.pool.rotation = turn;
        fill.kind = f.kind;
        fill.source = &f;
        // The same component keeps the same seed from build to build, so its splashes and sparkles
        // do not jump.
        fill.seed = f.Id().slot * 2654435761u + f.Id().generation;
        // The wave (across the upright box's width only), and a tilt that keeps the surface
        // level with the world as the box turns; never over the brim.
        fill.firstHeight = surfaces_.size();
        // The slope that cancels the box's turn. The turn left over is at most about 45 degrees
        // either way, so the clamp is just a guard that keeps tan away from its pole.
        const float tilt = std::tan(
            std::clamp(turn - 360.0f * std::round(turn / 360.0f), -60.0f, 60.0f) * kPi / 180.0f);
        // The empty height above the level. Surface heights are measured from the level, so this
        // is the most any column may rise.
        const float room = 2 * half.y * (1 - level);
        const float unit = std::abs(scale.y);
        const std::span<const float> wave = f.surface();
        for (int i = 0; i < LiquidFill::kColumns; ++i) {
            const float x =
                (static_cast<float>(i) / (LiquidFill::kColumns - 1) - 0.5f) * 2 * half.x;
            // The wave belongs to the upright box's width, so a container on its side or upside
            // down shows only the tilt.
            const float sway = quarters == 0 ? wave[static_cast<std::size_t>(i)] * unit : 0.0f;
            // Example: with a turn of 30 degrees and a half width of 0.5, the left end gets +0.289
            // and the right end -0.289. Turning the box counter-clockwise lifts its right side,
            // which brings the surface level. LiquidItems reads exactly kColumns heights per fill,
            // so one has to be pushed on every pass.
            surfaces_.push_back(std::min(room, sway - tilt * x));
        }
        fills_.push_back(fill);
    }

    // Scrambles two integers into a repeatable fraction from 0 up to, but not including, 1. The
    // same inputs give the same value on every build, which lets effects move smoothly without
    // stored particles. The 24 bits kept fit a float exactly, so the result cannot round up to 1.
    static float Hash(std::uint32_t a, std::uint32_t b) {
        std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
        return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
    }

    // Where an effect's particles go: the world (world units, through the camera) or a page
    // (reference pixels from the centre of the effect's rectangle, in front of the page).
    struct ParticleSpace {
        bool ui = false;
        Vec2 origin{};   // ui: screen pixels
        float unit = 1;  // ui: screen pixels per reference pixel, with the widget's scale
    };
    // Gravity of a page's effects: the world styles' pull, taken as 100 pixels to the unit.
    static constexpr float kUiGravityPixels = 100;

    // Particles are a pure function of the effect's play times and the game clock.
    void Particles(ParticleEffect& e, const FxStack& stack, const ParticleSpace& space) {
        // Computes which particles are alive now and where each one is, from its number alone.
        // Particle i is born at the start time plus i / rate. A rate or lifetime of zero or less
        // would have no meaning here, so it draws nothing.
        if (!e.everPlayed() || e.rate <= 0 || e.lifetime <= 0) return;
        const double t0 = e.startedAt();
        double t1 = now_;
        // Stopping, or reaching the duration of an effect that does not loop, ends the births
        // only; particles already in the air live out their time.
        if (e.stoppedAt() >= 0) t1 = std::min(t1, e.stoppedAt());
        if (!e.looping) t1 = std::min(t1, t0 + static_cast<double>(e.duration));
        // Anything born earlier than one lifetime ago has already died, so counting starts there.
        const double from = std::max(t0, now_ - static_cast<double>(e.lifetime));
        if (t1 <= from) return;
        const double rate = e.rate;
        // Births from `from` up to, but not including, t1. With rate 10, lifetime 1 and 2.55 s
        // played, the range is 16 to 25, ten particles. The small 1e-9 keeps a birth that falls
        // exactly on a boundary from being moved by rounding.
        long first = static_cast<long>(std::ceil((from - t0) * rate - 1e-9));
        long last = static_cast<long>(std::ceil((t1 - t0) * rate - 1e-9)) - 1;
        if (last < first) return;
        // When there are too many, the oldest are dropped and the newest kept.
        first = std::max(first, last - kMaxParticlesPerEffect + 1);
        // The present position serves for all particles, so those already in flight move along
        // with their emitter.
        const Vec2 origin = space.ui ? space.origin : e.transform().position().xy();
        const Vec2 up = e.transform().up().xy();
        const float baseAngle = std::atan2(up.y, up.x);
        const float sc =
            (space.ui ? space.unit : std::abs(e.transform().worldScale().y)) * stack.Scale();
        const float pull = space.ui ? kUiGravityPixels : 1;
        const std::uint32_t seed = e.Id().slot * 2654435761u + e.Id().generation;
        static constexpr Color kConfetti[] = {{1, 0.35f, 0.4f, 1},
                                              {1, 0.8f, 0.2f, 1},
                                              {0.3f, 0.8f, 1, 1},
                                              {0.45f, 0.9f, 0.4f, 1},
                                              {0.8f, 0.45f, 1, 1}};
        for (long i = first; i <= last; ++i) {
            const float age = static_cast<float>(now_ - (t0 + static_cast<double>(i) / rate));
            if (age < 0) continue;
            const float life = age / e.lifetime;
            if (life >= 1) continue;
            const std::uint32_t n = static_cast<std::uint32_t>(i);
            const float u1 = Hash(seed, n * 4), u2 = Hash(seed, n * 4 + 1),
                        u3 = Hash(seed, n * 4 + 2), u4 = Hash(seed, n * 4 + 3);
            // Starting values that a style may override. The spread is half the opening angle in
            // radians about the effect's up direction, and a negative gravity pulls down.
            float spread = 0.2f, speed = e.speed * (0.8f + 0.4f * u2), gravity = -4.9f, grow = 1,
                  rot = 0;
            float alpha = 1 - life;
            Color color = e.color;
            std::string_view sprite = kSoftCircle;
            switch (e.style) {
                case ParticleEffect::Style::Spray:
                    spread = 0.22f;
                    gravity = -6;
                    grow = 1 + life;
                    break;
                case ParticleEffect::Style::Splash:
                    spread = 1.2f;
                    speed *= 0.6f + 0.4f * u4;
                    gravity = -9.8f;
                    grow = 1 - 0.5f * life;
                    break;
                case ParticleEffect::Style::Confetti:
                    spread = 0.8f;
                    gravity = -3;
                    sprite = kBox;
                    rot = (u4 - 0.5f) * 720 * age + u3 * 360;
                    // The palette colour replaces the effect's own; only the effect's alpha is
                    // kept.
                    color = Mul(kConfetti[n % 5], {1, 1, 1, e.color.a});
                    // Solid for the first 80% of its life, then fading: at 0.9 the alpha is 0.5.
                    alpha = life < 0.8f ? 1 : (1 - life) * 5;
                    break;
                case ParticleEffect::Style::Puff:
                    // Half an opening of pi covers the full circle, so puffs leave in all
                    // directions; the positive gravity then lets them drift up.
                    spread = kPi;
                    speed *= 0.35f;
                    gravity = 0.4f;
                    grow = 1 + 1.5f * life;
                    alpha = 0.7f * (1 - life);
                    break;
                case ParticleEffect::Style::Sparkle:
                    spread = kPi;
                    speed *= 0.5f;
                    gravity = 0;
                    sprite = kStar;
                    // Fades while twinkling: the second factor swings between 0.5 and 1, with a
                    // phase of its own for each particle.
                    alpha = (1 - life) * (0.75f + 0.25f * std::sin(age * 25 + u4 * 6));
                    rot = u3 * 72;
                    break;
            }
            const float ang = baseAngle + (u1 * 2 - 1) * spread;
            Vec2 p = origin + Vec2{std::cos(ang), std::sin(ang)} * (speed * age * sc);
            // The style's gravity is in world units, so pull converts it to reference pixels on a
            // page; sc then applies the object's scale as it does to the speed.
            p.y += 0.5f * gravity * pull * age * age * sc;
            DrawItem it;
            it.source = &e;
            it.sprite = sprite;
            // On a page the origin is already in screen pixels, so only the effect stack applies
            // and the camera does not.
            it.center = space.ui ? stack.Point(p) : ToScreen(stack.Point(p));
            const float s = e.size * sc * grow * (0.75f + 0.5f * u3) * (space.ui ? 1 : ppu_);
            it.size = sprite == kBox ? Vec2{s, s * 0.6f} : Vec2{s, s};
            it.rotation = rot;
            it.color = Mul(color, stack.Tint());
            it.color.a *= Clamp01(alpha);
            if (space.ui) {
                it.ui = true;
                ClipItem(it);
                // Page particles go straight into the list and keep their place in the canvas
                // walk, while world particles wait for the sort by draw order.
                out_.items.push_back(it);
            } else {
                Push(e.drawOrder, it);
            }
        }
    }

    // Appends items in the order of the walk, so on a canvas the tree order alone decides what
    // covers what: an object's own drawables, then its effect, then its children.
    void WalkUi(SceneObject& o, FxStack& stack, bool root) {
        if (!o.activeInTree() || o.IsDestroyed()) return;
        if (!root && o.Get<Canvas>()) return;  // drawn in its own sorting turn
        auto* rt = o.Get<UiRect>();
        // An object without a rectangle is treated as covering the whole reference canvas.
        UiRect::Rect r{0, 0, kReferenceWidth, kReferenceHeight};
        if (rt) r = rt->CanvasRect();
        const Vec2 c{(r.x + r.w / 2) * sx_, (r.y + r.h / 2) * sy_};
        const Vec2 size{r.w * sx_, r.h * sy_};
        const std::size_t depth = stack.fx.size();
        // Zero when the parent has no rectangle, which leaves a knob in the middle.
        float parentWidth = 0;
        if (const SceneObject* p = o.parent())
            if (auto* prt = p->Get<UiRect>()) parentWidth = prt->CanvasRect().w * sx_;
        Fx child;
        // The widget's height serves as the unit, so lids and shakes scale with the widget.
        // Returning here is clean, as neither the stack nor the clip has changed.
        if (!ChildFx(o, child, parentWidth, c, size.y)) return;
        stack.fx.push_back(child);
        // A clipping rectangle narrows what its children may show (its own looks are not clipped
        // by itself).
        const Clip outer = clip_;
        OwnFx(o, stack, c, size.y);
        Color look{1, 1, 1, 1};
        float press = 1;
        // The button's tint and its 5% shrink are held in locals rather than on the stack, so they
        // reach the drawables on this object but not those on its children.
        if (auto* b = o.Get<Button>(); b && b->IsActiveAndEnabled()) {
            if (!b->interactable)
                look = {0.78f, 0.78f, 0.78f, 0.6f};
            else if (b->pressed()) {
                look = b->pressedTint;
                press = 0.95f;
            }
        }
        const float rot = o.transform().rotation();
        for (const auto& comp : o.components()) {
            auto* g = dynamic_cast<Drawable*>(comp.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            DrawItem it;
            it.ui = true;
            it.source = g;
            it.center = stack.Point(c);
            it.size = size * (stack.Scale() * press);
            it.rotation = rot + stack.Rotation();
            it.color = Mul(Mul(g->color, look), stack.Tint());
            if (auto* img = dynamic_cast<Image*>(g)) {
                it.sprite = img->sprite.name.empty() ? kBox : std::string_view(img->sprite.name);
                if (img->type == Image::Type::Filled) {
                    // Clamped to 0 to 1. Images of other types leave the item's fill fields at
                    // their defaults.
                    it.fillLevel = Clamp01(img->fillLevel);
                    it.fill =
                        img->fillMethod == Image::FillShape::Horizontal ? DrawItem::Fill::Horizontal
                        : img->fillMethod == Image::FillShape::Vertical ? DrawItem::Fill::Vertical
                                                                        : DrawItem::Fill::Radial;
                }
            } else if (auto* raw = dynamic_cast<PictureImage*>(g)) {
                it.sprite = raw->texture.empty() ? kBox : std::string_view(raw->texture);
            } else if (auto* txt = dynamic_cast<Text*>(g)) {
                if (txt->text.empty()) continue;
                it.kind = DrawItem::Kind::Text;
                it.text = txt->text;
                const float scale = rt ? std::abs(rt->CanvasScale().y) : 1;
                it.fontPx = txt->fontSize * sy_ * scale * stack.Scale() * press;
                // Also catches text on a widget that an animation or its scale has shrunk to
                // almost nothing.
                if (it.fontPx < 0.5f) continue;  // scaled to nothing
                it.align = txt->alignment == Text::Align::Left    ? 0
                           : txt->alignment == Text::Align::Right ? 2
                                                                  : 1;
                it.bold = txt->bold;
            } else {
                continue;
            }
            // The clip in force here is still the ancestors', because this object's own rectangle
            // is added only after the loop.
            ClipItem(it);
            out_.items.push_back(it);
        }
        if (rt && rt->clipsChildren) {
            // Taken from the plain rectangle: neither animation effects nor rotation change the
            // clipping area.
            const Vec2 lo = c - size * 0.5f, hi = c + size * 0.5f;
            // Intersects with the outer clip, so a nested rectangle can only narrow it: 0 to 100
            // outside and 50 to 150 inside leave 50 to 100.
            clip_.min =
                clip_.on ? Vec2{std::max(clip_.min.x, lo.x), std::max(clip_.min.y, lo.y)} : lo;
            clip_.max =
                clip_.on ? Vec2{std::min(clip_.max.x, hi.x), std::min(clip_.max.y, hi.y)} : hi;
            // Set last, because both expressions above read the old value to tell whether there is
            // an outer clip to intersect with.
            clip_.on = true;
        }
        // Comes after the narrowing, so an effect on a clipping rectangle is itself cut off at
        // that rectangle's edges.
        if (auto* pe = o.Get<ParticleEffect>(); pe && rt && pe->IsActiveAndEnabled()) {
            ParticleSpace space;
            space.ui = true;
            space.origin = c;
            space.unit = sy_ * std::abs(rt->CanvasScale().y);
            Particles(*pe, stack, space);
        }
        for (const auto& ch : o.children()) WalkUi(*ch, stack, false);
        // Clip and stack go back to what they were on entry, so siblings see neither this object's
        // rectangle nor its effects.
        clip_ = outer;
        stack.fx.resize(depth);
    }

    // Marks the UI item with the clipping rectangle in force.
    void ClipItem(DrawItem& it) const {
        // With no clip in force the item keeps its defaults and is drawn whole.
        if (!clip_.on) return;
        it.clipped = true;
        it.clipMin = clip_.min;
        it.clipMax = clip_.max;
    }

    // An axis-aligned rectangle in screen pixels. While on is false, min and max carry no meaning.
    struct Clip {
        bool on = false;
        Vec2 min{}, max{};
    };

    Engine& engine_;
    int w_, h_;
    DrawList& out_;
    Clip clip_;
    double now_ = 0;
    Vec2 camPos_{};
    float ppu_ = 100;
    float sx_ = 1, sy_ = 1;
    // The next tie-breaker for Push; starts again at 0 for every camera.
    int order_ = 0;
    // This and the vectors below are working storage, cleared before use and kept as members so
    // that their memory is reused between cameras and looks.
    std::vector<Pending> pending_;
    std::vector<FluidPoint> drops_;
    std::vector<Fill> fills_;
    std::vector<float> surfaces_;  // the fills' surface heights, LiquidFill::kColumns each
    std::vector<int> kinds_;
    std::vector<LiquidParticle> particles_;
    std::vector<LiquidPool> pools_;
    LiquidLayer layer_;
};

}  // namespace

// Takes effect with the next list built, since LiquidItems reads the setting each time.
void SetLiquidQuality(LiquidQuality quality) {
    Quality() = quality;
}

LiquidQuality CurrentLiquidQuality() {
    return Quality();
}

// Rebuilds the list from nothing for a screen of the given pixel size. Calling it also consumes
// the pending animation triggers of the objects it walks.
void BuildDrawList(Engine& engine, int width, int height, DrawList& out) {
    out.Clear();
    out.width = width;
    out.height = height;
    std::vector<Camera*> cams;
    for (Camera* c : engine.FindAll<Camera>())
        if (c->IsActiveAndEnabled()) cams.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    Builder b(engine, width, height, out);
    if (!cams.empty()) {
        out.hasCamera = true;
        // The background comes from the camera of lowest depth; the others draw over what is
        // there.
        out.clear = cams.front()->backgroundColor;
    }
    for (Camera* c : cams) b.World(*c);
    // Runs even when there is no camera, so canvases still appear.
    b.Ui();
}

}  // namespace sluice
