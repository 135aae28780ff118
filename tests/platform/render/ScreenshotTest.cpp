// Headless frames painted by the software renderer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../settings/SettingsTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/files/AssetReader.h"
#include "platform/render/Camera.h"
#include "platform/render/ProceduralArt.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

constexpr Color kBackground{0.1f, 0.1f, 0.15f, 1};
constexpr Color kWater = kWaterColor;  // a white water sprite shows the water's own colour

// Only red, green and blue count; alpha is ignored. The default tolerance of 0.06 is about 15
// steps of a 0 to 255 channel, and the difference must stay below it.
bool Near(Color a, Color b, float tol = 0.06f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

// Gives each test a loaded scene with an empty setup, a camera and one water sprite, so a test
// adds just the objects it is about.
class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("s", 0, [](Scene&) {});
        engine.scenes().Load("s");
        engine.Tick();
        engine.CreateObject("Camera")->Add<Camera>()->backgroundColor = kBackground;
        // A water particle 2 units right of the centre, 1 up: pixel (54 + 20, 96 - 10) at 10 px a
        // unit.
        SceneObject* drop = engine.CreateObject("drop");
        drop->transform().SetPosition({2, 1, 0});
        auto* r = drop->Add<SpriteView>();
        r->sprite = {"water"};
        // At 10 px a unit the sprite is 6 px square, about x 71 to 77 and y 83 to 89, so pixel
        // (74, 86) lies in its middle, clear of the edges.
        r->size = {0.6f, 0.6f};
    }
    Engine engine;
};

TEST_F(Screenshot, WaterWhereTheParticleIsBackgroundElsewhere) {
    OffscreenFrame frame(108, 192);
    ASSERT_TRUE(frame.ok());
    ASSERT_TRUE(frame.Render(engine));
    EXPECT_TRUE(Near(frame.Pixel(74, 86), kWater, 0.12f));
    // Two pixels near opposite corners, the frame's centre, and a point in the drop's column 34 px
    // below it: a drop painted at the origin would show here.
    for (auto [x, y] : {std::pair{2, 2}, {105, 189}, {54, 96}, {74, 120}})
        EXPECT_TRUE(Near(frame.Pixel(x, y), kBackground)) << x << "," << y;
}

TEST_F(Screenshot, UiDrawsOverTheWorld) {
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->Add<Canvas>();
    SceneObject* o = engine.CreateObject("cover", canvas);
    auto* rt = o->Add<UiRect>();
    // The anchors span the right half and the full height, and a size of zero adds nothing to that
    // span: in a frame 108 wide it covers x from 54 on, so pixel 74 is covered and pixel 20 is
    // not.
    rt->anchorLow = {0.5f, 0};
    rt->anchorHigh = {1, 1};
    rt->size = {0, 0};
    o->Add<Image>()->color = {1, 0, 0, 1};
    OffscreenFrame frame(108, 192);
    ASSERT_TRUE(frame.Render(engine));
    EXPECT_TRUE(Near(frame.Pixel(74, 86), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(frame.Pixel(20, 86), kBackground));
}

// A text too wide for its box: a single word is drawn smaller and whole ("SL/UI/CE" on the
// splash, "+1234/5" in the wallet); words wrap at the box's width.
TEST_F(Screenshot, AWordTooWideShrinksAndASentenceWraps) {
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->Add<Canvas>();
    auto label = [&](const char* name, const char* text, float y) {
        SceneObject* o = engine.CreateObject(name, canvas);
        auto* rt = o->Add<UiRect>();
        rt->anchorLow = rt->anchorHigh = {0.5f, y};
        rt->size = {300, 200};
        auto* t = o->Add<Text>();
        t->text = text;
        t->fontSize = 120;
        return t;
    };
    const Text* word = label("word", "SLUICE", 0.7f);
    const Text* words = label("words", "POUR AND FILL", 0.3f);
    OffscreenFrame frame(1080, 1920);
    ASSERT_TRUE(frame.Render(engine));
    // The count comes first, because the loop below would pass on an empty list without checking
    // anything.
    ASSERT_EQ(frame.PaintedTexts().size(), 2u);
    for (const PaintedText& t : frame.PaintedTexts()) {
        EXPECT_LE(t.w, 302) << "inside its box's width";
        if (t.source == word) {
            EXPECT_TRUE(t.shrunk);
            EXPECT_FALSE(t.wrapped);
            // At font size 120 one line stays under 160 high while two pass 200, so the height
            // tells the two layouts apart.
            EXPECT_LT(t.h, 160) << "one line";
        } else {
            EXPECT_EQ(t.source, words);
            EXPECT_TRUE(t.wrapped);
            EXPECT_GT(t.h, 200) << "two lines or more";
        }
    }
}

// Text is set in the font the assets carry: a folder without one draws no text and says so.
TEST_F(Screenshot, TextIsSetInTheFontOfTheAssets) {
    testing::TempFolder temp;
    const AssetReader empty(temp.Path() / "bare");
    const AssetReader withFonts(temp.Path() / "packaged");
    std::filesystem::create_directories(temp.Path() / "packaged" / "fonts");
    for (const char* name : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
        const AssetRead font = AssetReader::BuildDefault().Read(name, 16 << 20);
        ASSERT_TRUE(font.bytes) << font.error;
        // The stream is a temporary that closes at the end of the statement, so the whole font is
        // in the file before a frame asks for it.
        std::ofstream(temp.Path() / "packaged" / name, std::ios::binary) << *font.bytes;
    }
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->Add<Canvas>();
    SceneObject* o = engine.CreateObject("label", canvas);
    o->Add<UiRect>()->size = {300, 200};
    o->Add<Text>()->text = "SLUICE";
    for (const AssetReader* assets : {&empty, &withFonts}) {
        // The current reader is shared state, so the one set before is put back right after
        // painting; the two readers here are locals that end with the test.
        const AssetReader* before = AssetReader::SetCurrent(assets);
        testing::LogCapture log;
        OffscreenFrame frame(540, 960);
        ASSERT_TRUE(frame.Render(engine));
        AssetReader::SetCurrent(before);
        EXPECT_EQ(frame.PaintedTexts().size(), assets == &withFonts ? 1u : 0u);
        const bool warned =
            !log.lines.empty() &&
            log.lines[0].text.find("did not open: does not exist") != std::string::npos;
        EXPECT_EQ(warned, assets == &empty);
    }
}

TEST_F(Screenshot, SavedPngReadsBackTheSamePixels) {
    // The process id keeps two runs of the tests at the same time from writing the same file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("sluice_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(SaveScreenshot(engine, path.string(), 108, 192));
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(LoadPng(path.string(), w, h, rgba));
    // The pixels are in rgba by now, so the file can go before the size checks, which leave the
    // test early when they fail.
    std::filesystem::remove(path);
    ASSERT_EQ(w, 108);
    ASSERT_EQ(h, 192);
    auto at = [&](int x, int y) {
        // Four bytes a pixel, row after row: (74, 86) starts at (86 * 108 + 74) * 4 = 37448.
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    };
    EXPECT_TRUE(Near(at(74, 86), kWater, 0.12f));
    EXPECT_TRUE(Near(at(2, 2), kBackground));
}

TEST_F(Screenshot, OpaqueRgbaHoldsEveryPixelRowsFromTheTop) {
    OffscreenFrame frame(108, 192);
    std::vector<std::uint8_t> rgba;
    frame.ReadOpaqueRgba(rgba);
    ASSERT_EQ(rgba.size(), 108u * 192 * 4);
    EXPECT_EQ(rgba[0], 0) << "black before the first frame";
    EXPECT_EQ(rgba[3], 255);

    ASSERT_TRUE(frame.Render(engine));
    frame.ReadOpaqueRgba(rgba);
    ASSERT_EQ(rgba.size(), 108u * 192 * 4);
    // Besides the water and a background pixel, the first and last pixels of the bottom row are
    // read, so the indexing is checked up to the buffer's end.
    for (auto [x, y] : {std::pair{74, 86}, {2, 2}, {107, 191}, {0, 191}}) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 108 + x) * 4];
        const Color c = frame.Pixel(x, y);
        EXPECT_EQ(p[0], std::lround(c.r * 255)) << x << "," << y;
        EXPECT_EQ(p[1], std::lround(c.g * 255)) << x << "," << y;
        EXPECT_EQ(p[2], std::lround(c.b * 255)) << x << "," << y;
        EXPECT_EQ(p[3], 255) << x << "," << y;
    }
    // Guards the loop above, which a frame of one flat colour would pass too; the offset 2 picks
    // the blue byte.
    EXPECT_NE(rgba[(86u * 108 + 74) * 4 + 2], rgba[(2u * 108 + 2) * 4 + 2])
        << "the water and the background differ";
}

TEST(ScreenshotFile, UnwritablePathFails) {
    Engine engine;
    EXPECT_FALSE(SaveScreenshot(engine, "/nonexistent-folder/x/shot.png", 16, 16));
}

TEST(ProceduralArt, EveryNamedPictureHasVisiblePixels) {
    for (const std::string& name : PictureNames()) {
        Picture p;
        ASSERT_TRUE(MakePicture(name, p)) << name;
        ASSERT_GT(p.width, 0) << name;
        ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(p.width * p.height * 4)) << name;
        int opaque = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) opaque += p.Alpha(x, y) > 128;
        // For a 64 by 64 picture 4096 / 20 is 204, so at least 205 pixels must have an alpha above
        // 128.
        EXPECT_GT(opaque, p.width * p.height / 20) << name << " is nearly empty";
        // The borders must leave at least one column, and in the next check one row, between them.
        EXPECT_LT(p.left + p.right, p.width) << name;
        EXPECT_LT(p.top + p.bottom, p.height) << name;
    }
    Picture p;
    EXPECT_FALSE(MakePicture("no_such_picture", p));
}

}  // namespace
}  // namespace sluice
