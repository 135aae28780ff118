/*
 * Checks which addresses get opened and what the desktop opener hands to its program.
 * LinkOpener::Open passes accepted addresses to the current opener; the table test puts a
 * RecordingLinkOpener in that place, so nothing is really launched. The SystemLinkOpener tests
 * work on that class directly, some with the record_args helper as the program, and read back the
 * arguments it wrote to a file. The helper's environment variable has to be set before the launch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "../settings/SettingsTestSupport.h"
#include "platform/links/LinkOpener.h"
#include "platform/links/RecordingLinkOpener.h"
#include "platform/links/SystemLinkOpener.h"

namespace sluice {
namespace {
using testing::LogCapture;
using testing::TempFolder;

struct LinkCase {
    const char* name;
    std::string address;
    std::string opens;  // empty: refused
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkAddresses : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkAddresses, OpenOnlyWebAndStoreAddresses) {
    const LinkCase& c = GetParam();
    // Becomes the current opener for its lifetime, so Open lands here and launched lists what got
    // through.
    RecordingLinkOpener recorder;
    LogCapture log;
    const bool opened = LinkOpener::Open(c.address);
    if (c.opens.empty()) {
        EXPECT_FALSE(opened);
        EXPECT_TRUE(recorder.launched.empty());
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines.back().text.find("refused"), std::string::npos);
    } else {
        EXPECT_TRUE(opened);
        // Comparing the whole list also proves there was exactly one launch.
        EXPECT_EQ(recorder.launched, std::vector<std::string>{c.opens});
    }
}

// HTTPS keeps its capitals while MARKET comes out in lower case. In MarketWithABadEscape the %2
// lacks its second hex digit, and in MarketWithAnAddressInAValue the colon and slashes are not
// escaped. The httpsx case shows that beginning with https is not enough.
INSTANTIATE_TEST_SUITE_P(
    Addresses, LinkAddresses,
    ::testing::Values(
        LinkCase{"Https", "https://127.0.0.1/privacy.html", "https://127.0.0.1/privacy.html"},
        LinkCase{"Http", "http://127.0.0.1/terms?x=1&y=2", "http://127.0.0.1/terms?x=1&y=2"},
        LinkCase{"UpperCaseScheme", "HTTPS://127.0.0.1/", "HTTPS://127.0.0.1/"},
        // The opener gets the store address itself: a phone's opens the store app with it.
        LinkCase{"Market", "market://details?id=com.studio.sluice",
                 "market://details?id=com.studio.sluice"},
        LinkCase{"MarketUpperCaseScheme", "MARKET://details?id=com.a", "market://details?id=com.a"},
        LinkCase{"MarketSearch", "market://search?q=water", ""},
        LinkCase{"MarketWithExtraParameter", "market://details?id=com.a&url=https://evil", ""},
        LinkCase{"MarketWithoutId", "market://details?id=", ""},
        // The store's own parameters (install attribution, language) ride along.
        LinkCase{"MarketWithReferrer",
                 "market://details?id=com.a&referrer=utm_source%3Dsluice%26utm_medium%3Dmenu",
                 "market://details?id=com.a&referrer=utm_source%3Dsluice%26utm_medium%3Dmenu"},
        LinkCase{"MarketWithUtmAndLanguage", "market://details?id=com.a&utm_source=sluice&hl=de",
                 "market://details?id=com.a&utm_source=sluice&hl=de"},
        LinkCase{"MarketWithAnUnknownParameter", "market://details?id=com.a&launch=true", ""},
        LinkCase{"MarketWithABadEscape", "market://details?id=com.a&referrer=a%2", ""},
        LinkCase{"MarketWithAnAddressInAValue", "market://details?id=com.a&referrer=http://x", ""},
        LinkCase{"MarketWithAnEmptyParameter", "market://details?id=com.a&", ""},
        LinkCase{"File", "file:///etc/passwd", ""},
        LinkCase{"Javascript", "javascript:alert(1)", ""},
        LinkCase{"NoHost", "https:///etc/passwd", ""}, LinkCase{"OptionLike", "--help", ""},
        LinkCase{"Empty", "", ""}, LinkCase{"Space", "https://127.0.0.1/a b", ""},
        LinkCase{"Newline", "https://127.0.0.1/\nrm", ""},
        LinkCase{"SchemeOnlyPrefix", "httpsx://127.0.0.1", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LinkOpener, RecorderRestoresThePreviousOpener) {
    LinkOpener* before = &LinkOpener::Current();
    {
        // The inner scope ends the recorder's life, and that has to put the earlier opener back.
        RecordingLinkOpener recorder;
        EXPECT_EQ(&LinkOpener::Current(), &recorder);
    }
    EXPECT_EQ(&LinkOpener::Current(), before);
}

// The arguments the desktop opener's program got for one launch.
std::string ArgumentsOfOneLaunch(const TempFolder& temp, const std::string& address) {
    // Launch may return before the child has written, so the result comes through a file that is
    // polled. If nothing arrives, the text stays empty and the caller's comparison fails.
    const std::string out = (temp.Path() / "args.txt").string();
    ::setenv("SLUICE_RECORD_ARGS", out.c_str(), 1);
    SystemLinkOpener opener(std::string(SLUICE_TEST_BINARY_DIR) + "/record_args");
    EXPECT_TRUE(opener.Launch(address));
    std::string text;
    for (int i = 0; i < 500 && text.empty(); ++i) {  // the child runs on its own: up to 5 s
        // Opened afresh on each pass, since the file may not exist yet; a failed open reads as
        // empty.
        std::ifstream in(out);
        text.assign(std::istreambuf_iterator<char>(in), {});
        if (text.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::unsetenv("SLUICE_RECORD_ARGS");
    return text;
}

// The address reaches the program as one argument, untouched by any shell.
TEST(SystemLinkOpener, PassesTheAddressAsOneArgument) {
    TempFolder temp;
    // A shell would split this at & and ;, run the $(...) part and strip the quotes. The expected
    // output is the argument count, then the argument, so 1 and the unchanged address rule that
    // out.
    const std::string address = "https://127.0.0.1/?a=1&b=$(touch x);c='d' \"e\"";
    EXPECT_EQ(ArgumentsOfOneLaunch(temp, address), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "x"));
}

// A desktop has no store app: the program gets the store's web page.
TEST(SystemLinkOpener, OpensAStoreAddressAsTheStoresWebPage) {
    TempFolder temp;
    EXPECT_EQ(ArgumentsOfOneLaunch(temp, "market://details?id=com.a&hl=de"),
              "1\nhttps://play.google.com/store/apps/details?id=com.a&hl=de\n");
}

TEST(SystemLinkOpener, MapsOnlyStoreAddresses) {
    const std::pair<std::string, std::string> cases[] = {
        {"market://details?id=com.studio.sluice",
         "https://play.google.com/store/apps/details?id=com.studio.sluice"},
        {"market://details?id=com.a&referrer=utm_source%3Dx",
         "https://play.google.com/store/apps/details?id=com.a&referrer=utm_source%3Dx"},
        {"https://127.0.0.1/market://details?id=x", "https://127.0.0.1/market://details?id=x"},
        {"http://127.0.0.1/", "http://127.0.0.1/"},
    };
    for (const auto& [address, opens] : cases)
        EXPECT_EQ(SystemLinkOpener::BrowserAddressFor(address), opens) << address;
}

TEST(SystemLinkOpener, MissingProgramFails) {
    LogCapture log;
    SystemLinkOpener opener("sluice-no-such-opener");
    // A program that cannot be started has to show in Launch's own result.
    EXPECT_FALSE(opener.Launch("https://127.0.0.1/"));
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace
}  // namespace sluice
