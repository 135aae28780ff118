// Live pictures: a PictureImage naming one shows its latest pixels, painted by the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/LivePictures.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

// Publishes small pixel buffers under a name and checks what a software-painted frame shows for
// them. The fixture stretches one picture image over a 108 x 192 canvas and ties it to a name of
// its own, so publishing, rendering and reading a pixel is the whole path. Colours are compared
// per channel within a tolerance, leaving alpha out.
bool Near(Color a, Color b, float tol = 0.04f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

// An opaque RGBA buffer in one colour, four bytes a pixel. The cast comes first so the whole
// product is computed as size_t.
std::vector<std::uint8_t> Flat(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return px;
}

class LivePicture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("s", 0, [](Scene&) {});
        engine.scenes().Load("s");
        engine.Tick();
        SceneObject* canvas = engine.CreateObject("canvas");
        canvas->Add<Canvas>();
        SceneObject* o = engine.CreateObject("screen", canvas);
        auto* r = o->Add<UiRect>();
        // Anchors at opposite corners with zero extra size make the picture fill the canvas, so
        // any pixel of the frame samples it.
        r->anchorLow = {0, 0};
        r->anchorHigh = {1, 1};
        r->size = {0, 0};
        o->Add<PictureImage>()->texture = name;
    }
    // Pictures are kept by name outside the engine, so the entry has to be removed here or it
    // would outlast the test.
    void TearDown() override { LivePictures::Remove(name); }
    Color Centre() {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a colour.
        EXPECT_TRUE(frame.Render(engine));
        return frame.Pixel(54, 96);
    }
    Engine engine;
    OffscreenFrame frame{108, 192};
    std::string name = LivePictures::UniqueName("test");
};

TEST_F(LivePicture, EachPublishShowsOnTheNextPaint) {
    LivePictures::Publish(name, 8, 8, Flat(8, 8, 255, 0, 0).data());
    EXPECT_TRUE(Near(Centre(), {1, 0, 0, 1}));
    LivePictures::Publish(name, 8, 8, Flat(8, 8, 0, 255, 0).data());
    EXPECT_TRUE(Near(Centre(), {0, 1, 0, 1})) << "same size: the texture is updated";
    LivePictures::Publish(name, 16, 4, Flat(16, 4, 0, 0, 255).data());
    EXPECT_TRUE(Near(Centre(), {0, 0, 1, 1})) << "new size: a new texture";
}

TEST_F(LivePicture, ShowsRowsFromTheTop) {
    std::vector<std::uint8_t> px = Flat(2, 2, 0, 0, 255);
    px[0] = 255;  // top-left red
    px[2] = 0;
    LivePictures::Publish(name, 2, 2, px.data());
    ASSERT_TRUE(frame.Render(engine));
    // Each of the 2 x 2 pixels covers 54 x 96 of the frame, so row 10 falls in the top row and row
    // 180 in the bottom one. A picture shown upside down would swap the colours.
    EXPECT_TRUE(Near(frame.Pixel(10, 10), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(frame.Pixel(10, 180), {0, 0, 1, 1}));
}

TEST_F(LivePicture, ARemovedPictureNoLongerShows) {
    LivePictures::Publish(name, 8, 8, Flat(8, 8, 0, 255, 0).data());
    // Shows green first, so that its absence after the removal means something.
    ASSERT_TRUE(Near(Centre(), {0, 1, 0, 1}));
    LivePictures::Remove(name);
    EXPECT_EQ(LivePictures::Find(name), nullptr);
    EXPECT_FALSE(Near(Centre(), {0, 1, 0, 1}));
}

TEST(LivePictureNames, AreNeverReused) {
    const std::string a = LivePictures::UniqueName("video"), b = LivePictures::UniqueName("video");
    EXPECT_NE(a, b);
    // rfind limited to position 0 tests for a prefix: the given word stays at the front of the
    // name.
    EXPECT_EQ(a.rfind("video", 0), 0u);
}

}  // namespace
}  // namespace sluice
