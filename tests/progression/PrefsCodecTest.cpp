/*
 * Fixes the stored form of boolean arrays and single flags, and how damaged values are read. An
 * array becomes a block of a tag byte, a four-byte count and packed bits, kept as Base64 text,
 * while a flag is kept as the integer 1 or 0. The tests write through the codec and read the raw
 * store, or the other way round, so both the format and the round trip are covered. A missing key
 * gives the caller's default, but a damaged array gives an empty one and an error line in the log.
 * Every test gets a new memory store, so keys can be reused freely.
 */
#include <gtest/gtest.h>

#include "../platform/settings/SettingsTestSupport.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "progression/PrefsCodec.h"

using namespace game;

namespace {
using sluice::LogLevel;
using sluice::StoredSettings;
using sluice::testing::LogCapture;

class PrefsCodecTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
    }
    void TearDown() override { StoredSettings::Install(nullptr); }
};

// Gives a fixed mix of true and false that repeats every five entries, starting false, true,
// false, false, true. Five does not divide eight, so neighbouring full bytes differ and a bit or
// byte in the wrong place shows up.
std::vector<bool> Pattern(size_t n) {
    std::vector<bool> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = (i * 7 + 3) % 5 < 2;
    return v;
}

TEST_F(PrefsCodecTest, TenEntriesWithZeroAndThreeTrueHaveTheKnownLayout) {
    std::vector<bool> v(10, false);
    v[0] = v[3] = true;
    // 2 is the tag and 10 the count in four bytes. Entries 0 and 3 set bits 0 and 3 of the first
    // data byte, 1 + 8 = 9, and entries 8 and 9 need a second byte, which is 0.
    EXPECT_EQ(PrefsCodec::PackBoolArray(v), (std::vector<std::uint8_t>{2, 10, 0, 0, 0, 9, 0}));
    PrefsCodec::SetBoolArray("vehicleBought", v);
    EXPECT_EQ(StoredSettings::GetString("vehicleBought", ""), "AgoAAAAJAA==");
}

TEST_F(PrefsCodecTest, CountIsLittleEndianAndUnusedHighBitsAreZero) {
    std::vector<bool> v(300, true);
    const auto block = PrefsCodec::PackBoolArray(v);
    // 37 full bytes and one for the last four entries make 38, and the tag and count add 5, so the
    // block has 43 bytes. The count 300 is stored as 44 and then 1, since 1 * 256 + 44 = 300.
    ASSERT_EQ(block.size(), 300u / 8 + 1 + 5);
    EXPECT_EQ(block[1], 300 & 0xFF);
    EXPECT_EQ(block[2], 300 >> 8);
    EXPECT_EQ(block[3], 0);
    EXPECT_EQ(block[4], 0);
    EXPECT_EQ(block.back(), 0x0F);  // 300 = 37 * 8 + 4
}

TEST_F(PrefsCodecTest, ArraysRoundTripAtEveryByteBoundary) {
    // The sizes lie on and around multiples of eight, where the number of data bytes changes, and
    // include the empty array. None of them is 3, the default size, so a read that fell back to
    // the default could not pass.
    for (size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 64u, 65u}) {
        PrefsCodec::SetBoolArray("a", Pattern(n));
        EXPECT_EQ(PrefsCodec::GetBoolArray("a", true, 3), Pattern(n)) << n;
    }
}

TEST_F(PrefsCodecTest, StoredCountWinsOverTheDefaultSize) {
    PrefsCodec::SetBoolArray("a", std::vector<bool>(9, true));
    // The default size of 10 neither pads nor cuts the nine stored entries.
    EXPECT_EQ(PrefsCodec::GetBoolArray("a", false, 10), std::vector<bool>(9, true));
    // Written by hand: 9 entries, bits 0,2,4,6 and 8.
    StoredSettings::SetString("b", "AgkAAABVAQ==");
    EXPECT_EQ(PrefsCodec::GetBoolArray("b", false, 10),
              (std::vector<bool>{true, false, true, false, true, false, true, false, true}));
}

TEST_F(PrefsCodecTest, MissingKeyGivesTheDefaultArray) {
    EXPECT_EQ(PrefsCodec::GetBoolArray("none", true, 4), std::vector<bool>(4, true));
    EXPECT_EQ(PrefsCodec::GetBoolArray("none", false, 10), std::vector<bool>(10, false));
    EXPECT_TRUE(PrefsCodec::GetBoolArray("none", true, 0).empty());
    // A negative size gives an empty array too. Used directly as an unsigned vector size it would
    // become a huge number.
    EXPECT_TRUE(PrefsCodec::GetBoolArray("none", true, -3).empty());
    // Reading with a default does not write that default to the store.
    EXPECT_FALSE(StoredSettings::HasKey("none"));
}

// One damaged value: the test name, the stored text and the exact log line expected. The name
// becomes part of the test's name, so it must consist of letters, digits or underscores.
struct Damaged {
    const char* name;
    const char* stored;
    const char* logLine;
};

class PrefsCodecDamaged : public PrefsCodecTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(PrefsCodecDamaged, ReadsAsEmptyWithOneErrorLine) {
    StoredSettings::SetString("vehicleBought", GetParam().stored);
    // Created after the value is stored, so it captures only what the read logs.
    LogCapture log;
    // Asks for ten true entries by default, so an empty result shows that damage is not treated
    // like a missing key.
    EXPECT_TRUE(PrefsCodec::GetBoolArray("vehicleBought", true, 10).empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, GetParam().logLine);
}

// Three log lines tell the kinds of damage apart: text that is not valid Base64, a block with
// another tag, and a block whose length or count does not fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCodecDamaged,
    ::testing::Values(
        Damaged{"ShortBlock", "AgoA", "Corrupt preference file for vehicleBought"},
        Damaged{"EmptyText", "", "Corrupt preference file for vehicleBought"},
        Damaged{"IntegerArrayTag", "AQEAAAAB", "vehicleBought is not a boolean array"},
        Damaged{"HeaderOnlyWrongTag", "AAAAAAA=", "vehicleBought is not a boolean array"},
        Damaged{"CountBeyondTheBlock", "AsgAAAD/", "Corrupt preference file for vehicleBought"},
        Damaged{"NegativeCount", "Av//////", "Corrupt preference file for vehicleBought"},
        Damaged{"InvalidCharacters",
                "Ago*AAAJAA==", "vehicleBought is not valid Base64; reading it as an empty array"},
        Damaged{"BadLength",
                "AgoAAAAJAA=", "vehicleBought is not valid Base64; reading it as an empty array"},
        Damaged{"LineBreak", "AgoAAAAJ\nAA==",
                "vehicleBought is not valid Base64; reading it as an empty array"}),
    [](const auto& p) { return std::string(p.param.name); });

// The key exists but holds a number instead of text. That is reported with the same line as a
// corrupt block, and the default is again not used.
TEST_F(PrefsCodecTest, AnIntegerUnderAnArrayKeyIsDamageToo) {
    StoredSettings::SetInt("vehicleBought", 3);
    LogCapture log;
    EXPECT_TRUE(PrefsCodec::GetBoolArray("vehicleBought", true, 10).empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Corrupt preference file for vehicleBought"});
}

TEST_F(PrefsCodecTest, BoolIsTrueOnlyForStoredOne) {
    struct Case {
        int stored;
        bool expected;
    };
    // The default passed is true, so the false results for 0, 2 and -1 come from the stored
    // number. The default counts only when the key is missing, as the two _vibration reads show.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        StoredSettings::SetInt("help1", c.stored);
        EXPECT_EQ(PrefsCodec::GetBool("help1", true), c.expected) << c.stored;
    }
    EXPECT_TRUE(PrefsCodec::GetBool("_vibration", true));
    EXPECT_FALSE(PrefsCodec::GetBool("_vibration", false));
    StoredSettings::SetString("flag", "yes");
    EXPECT_FALSE(PrefsCodec::GetBool("flag", false));
    // Text spelling a number reads as that number.
    StoredSettings::SetString("flag", "1");
    EXPECT_TRUE(PrefsCodec::GetBool("flag", false));
}

TEST_F(PrefsCodecTest, BoolIsStoredAsOneOrZero) {
    PrefsCodec::SetBool("help2", true);
    // -1 is a default that the codec never writes here, so a result of 1 or 0 proves that a value
    // was stored.
    EXPECT_EQ(StoredSettings::GetInt("help2", -1), 1);
    PrefsCodec::SetBool("help2", false);
    EXPECT_EQ(StoredSettings::GetInt("help2", -1), 0);
}

}  // namespace
