// Pictures are refused by the size their header announces, before any pixel is decoded, so a
// small download cannot claim gigabytes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "LocalWebServer.h"
#include "platform/net/PictureDecoder.h"

namespace sluice {
namespace {

// Most significant byte first, the order PNG and JPEG use: 640 is 0x0280 and gives 02 80. The
// casts drop bits above the low 16.
std::string Big16(unsigned v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}
std::string Big32(unsigned v) {
    return Big16(v >> 16) + Big16(v & 0xFFFF);
}
// The signature and the IHDR chunk of a PNG, with no pixels after them.
std::string PngHeader(unsigned w, unsigned h) {
    // 13 is the IHDR data length: two 4-byte sizes plus the 5 bytes at the end. The explicit
    // string lengths keep zero bytes that would otherwise end a literal.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR" + Big32(w) + Big32(h) +
           std::string("\x08\x06\x00\x00\x00", 5);
}
// SOI, an APP0 segment, then a baseline start of frame.
std::string JpegHeader(unsigned w, unsigned h, char frameMarker = '\xC0') {
    // 16 counts the length field itself and the 14 bytes after it, which is how a reader steps
    // over APP0 to the frame. In the frame the height comes before the width; the component
    // entries that length 17 also covers are left out.
    return std::string("\xFF\xD8\xFF\xE0", 4) + Big16(16) +
           std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) + std::string("\xFF", 1) + frameMarker +
           Big16(17) + std::string("\x08", 1) + Big16(h) + Big16(w) + std::string("\x03", 1);
}
std::string GifHeader(unsigned w, unsigned h) {
    // GIF stores sizes low byte first, the reverse of the two headers above.
    return std::string("GIF89a") + static_cast<char>(w & 0xFF) + static_cast<char>(w >> 8) +
           static_cast<char>(h & 0xFF) + static_cast<char>(h >> 8) + std::string("\0\0\0", 3);
}

TEST(PictureSize, ReadsTheHeaderOfEachFormat) {
    struct Case {
        const char* name;
        std::string bytes;
        // Wide enough to hold 2^32-1 as a positive number beside the -1 marker.
        long long width, height;  // -1: unknown
    };
    // PictureSize only reports what the header says, so huge sizes are valid answers here; the
    // limit belongs to DecodePicture. The cut PNG keeps 20 bytes: 8 of signature, 4 of length, 4
    // of type and the 4-byte width, so the height is missing.
    const Case cases[] = {
        {"png", PngHeader(640, 480), 640, 480},
        {"png huge", PngHeader(60000, 60000), 60000, 60000},
        {"jpeg baseline", JpegHeader(1080, 1920), 1080, 1920},
        {"jpeg progressive", JpegHeader(300, 200, '\xC2'), 300, 200},
        {"png of 2^32-1 squared", PngHeader(0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFLL, 0xFFFFFFFFLL},
        {"the shipped test png", testing::kTinyPng, 2, 2},
        {"png cut short", PngHeader(640, 480).substr(0, 20), -1, -1},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6), -1, -1},
        {"gif: not a format we ship", GifHeader(320, 240), -1, -1},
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
    // 50000 x 50000 is 2,500,000,000 pixels against a limit of 16,777,216. These headers have no
    // pixel data, so decoding would fail too; the words "too big" show that the size check
    // answered first.
    for (const std::string& bytes : {PngHeader(50000, 50000), JpegHeader(40000, 40000)}) {
        Picture out;
        std::string why;
        EXPECT_FALSE(DecodePicture(bytes, 4096L * 4096L, out, why));
        EXPECT_NE(why.find("too big"), std::string::npos) << why;
        EXPECT_EQ(out.width, 0);
    }
    Picture tiny;
    std::string why;
    // The limit counts pixels, not bytes, and is inclusive.
    EXPECT_FALSE(DecodePicture(testing::kTinyPng, 3, tiny, why)) << "4 pixels, 3 allowed";
    EXPECT_TRUE(DecodePicture(testing::kTinyPng, 4, tiny, why)) << why;
    EXPECT_EQ(tiny.width, 2);
}

// A 2x2 JPEG written by SDL_image.
std::string TinyJpeg() {
    // A missing fixture yields an empty string, and the jpeg case then fails.
    std::ifstream in(SLUICE_SOURCE_DIR "/tests/platform/net/fixtures/tiny.jpg", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Some sizes are picked to upset a plain product: (2^32-1)^2 wraps to a negative number in signed
// 64 bits, and 2^31 x 2 wraps to 0 in 32 bits. A width of 0 gives 0 pixels, which no upper limit
// catches, so it needs its own refusal.
TEST(DecodePicture, AcceptsOnlyPngAndJpegWithASaneHeaderSize) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;  // nullptr: decodes
    };
    // Each small file below announced gigabytes to a decoder that read any format.
    const Case cases[] = {
        {"png", testing::kTinyPng, nullptr},
        {"jpeg", TinyJpeg(), nullptr},
        {"35-byte gif of 65535x65535", GifHeader(65535, 65535) + std::string(25, '\0'),
         "not a PNG or JPEG"},
        {"bmp of 20000x20000",
         std::string("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x20\x4e\0\0\x20\x4e\0\0\1\0\x18", 30) +
             std::string(40, '\0'),
         "not a PNG or JPEG"},
        {"svg of 20000x20000",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"/>",
         "not a PNG or JPEG"},
        // A zero-size XCF once decoded as a picture with no pixels behind it.
        {"xcf of no size", std::string("gimp xcf file\0", 14) + std::string(16, '\0'),
         "not a PNG or JPEG"},
        {"png of no pixels", PngHeader(0, 16) + std::string(12, '\0'), "no pixels"},
        // Width times height overflowed the size check and the picture went on to decode.
        {"png of 2^32-1 squared", PngHeader(0xFFFFFFFFu, 0xFFFFFFFFu), "too big"},
        {"png of 2^31 x 2", PngHeader(0x80000000u, 2), "too big"},
        {"jpeg without a frame header", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6),
         "without a size"},
    };
    for (const Case& c : cases) {
        Picture out;
        std::string why;
        const bool decoded = DecodePicture(c.bytes, 4096L * 4096L, out, why);
        if (!c.why) {
            EXPECT_TRUE(decoded) << c.name << ": " << why;
            EXPECT_EQ(out.width, 2) << c.name;
            // 2 x 2 pixels at 4 bytes each.
            EXPECT_EQ(out.rgba.size(), 16u) << c.name;
        } else {
            EXPECT_FALSE(decoded) << c.name;
            // Matching the reason shows that the intended check refused the file, not a later
            // decoding failure.
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
            EXPECT_EQ(out.width, 0) << c.name;
        }
    }
}

}  // namespace
}  // namespace sluice
