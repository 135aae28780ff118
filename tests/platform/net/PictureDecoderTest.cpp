// Pictures are refused by the size their header announces, before any pixel is decoded, so a
// small download cannot claim gigabytes.
#include <gtest/gtest.h>

#include <string>

#include "LocalWebServer.h"
#include "platform/net/PictureDecoder.h"

namespace sluice {
namespace {

// High byte first: 640 is 0x0280 and gives 02 80. Values above 0xFFFF lose their upper bits, so
// larger numbers go through Big32.
std::string Big16(unsigned v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}
std::string Big32(unsigned v) {
    return Big16(v >> 16) + Big16(v & 0xFFFF);
}
// The signature and the IHDR chunk of a PNG, with no pixels after them.
std::string PngHeader(unsigned w, unsigned h) {
    // The 13 is the length of the IHDR data: 4 bytes of width, 4 of height and the 5 in the tail.
    // The explicit lengths keep the zero bytes in the literals.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR" + Big32(w) + Big32(h) +
           std::string("\x08\x06\x00\x00\x00", 5);
}
// SOI, an APP0 segment, then a baseline start of frame.
std::string JpegHeader(unsigned w, unsigned h, char frameMarker = '\xC0') {
    // Segment lengths include their own two bytes, so 16 covers the 14 bytes of JFIF data. In the
    // frame header the height comes before the width.
    return std::string("\xFF\xD8\xFF\xE0", 4) + Big16(16) +
           std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) + std::string("\xFF", 1) + frameMarker +
           Big16(17) + std::string("\x08", 1) + Big16(h) + Big16(w) + std::string("\x03", 1);
}
std::string GifHeader(unsigned w, unsigned h) {
    // GIF stores sizes low byte first: 320 is 0x0140 and gives 40 01.
    return std::string("GIF89a") + static_cast<char>(w & 0xFF) + static_cast<char>(w >> 8) +
           static_cast<char>(h & 0xFF) + static_cast<char>(h >> 8) + std::string("\0\0\0", 3);
}

TEST(PictureSize, ReadsTheHeaderOfEachFormat) {
    struct Case {
        const char* name;
        std::string bytes;
        long long width, height;  // -1: unknown
    };
    // PictureSize applies no limit, so 60000 x 60000 is reported as it stands. The shortened PNG
    // keeps 20 bytes, 8 + 4 + 4 + 4, which ends right after the width and leaves no height.
    const Case cases[] = {
        {"png", PngHeader(640, 480), 640, 480},
        {"png huge", PngHeader(60000, 60000), 60000, 60000},
        {"jpeg baseline", JpegHeader(1080, 1920), 1080, 1920},
        {"jpeg progressive", JpegHeader(300, 200, '\xC2'), 300, 200},
        {"gif", GifHeader(320, 240), 320, 240},
        {"the shipped test png", testing::kTinyPng, 2, 2},
        {"png cut short", PngHeader(640, 480).substr(0, 20), -1, -1},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6), -1, -1},
        {"not a picture", "<GameData/>", -1, -1},
        {"empty", "", -1, -1},
    };
    for (const Case& c : cases) {
        const auto size = PictureSize(c.bytes);
        if (c.width < 0) {
            EXPECT_FALSE(size) << c.name;
        } else {
            ASSERT_TRUE(size) << c.name;
            EXPECT_EQ(size->first, c.width) << c.name;
            EXPECT_EQ(size->second, c.height) << c.name;
        }
    }
}

TEST(DecodePicture, RefusesAnAnnouncedSizeOverTheLimitBeforeDecoding) {
    for (const std::string& bytes : {PngHeader(50000, 50000), JpegHeader(40000, 40000)}) {
        Picture out;
        std::string why;
        // The limit is 16,777,216 pixels. 50000 x 50000 is 2,500,000,000, too much for a signed
        // 32-bit product, so the multiplication has to be done in a wider type.
        EXPECT_FALSE(DecodePicture(bytes, 4096L * 4096L, out, why));
        // These inputs hold no pixels and would fail to decode anyway; the reason shows that the
        // size check came first.
        EXPECT_NE(why.find("too big"), std::string::npos) << why;
        EXPECT_EQ(out.width, 0);
    }
    Picture tiny;
    std::string why;
    EXPECT_FALSE(DecodePicture(testing::kTinyPng, 3, tiny, why)) << "4 pixels, 3 allowed";
    // The limit is inclusive: 2 x 2 = 4 pixels pass when 4 are allowed.
    EXPECT_TRUE(DecodePicture(testing::kTinyPng, 4, tiny, why)) << why;
    EXPECT_EQ(tiny.width, 2);
}

}  // namespace
}  // namespace sluice
