/*
 * Checks that XML text parses into elements whose attributes, children and source lines can be
 * read back, and that broken text is reported with the line where parsing stopped. One sample
 * config feeds the tests of reading, of missing things and of element lifetime, so moving its
 * lines changes the numbers expected there. Elements are also changed and added after parsing, to
 * see which of them have a line. The broken texts run as a table, and a last test loads good text
 * into a document that has just failed.
 */
#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"

namespace sluice {
namespace {

// Each piece ends in a newline and so is one source line: GameData is on 2 and the first ThirdAds
// on 5, with the comment's line counted.
constexpr std::string_view kConfig =
    "<?xml version=\"1.0\"?>\n"
    "<GameData>\n"
    "  <!-- tuning -->\n"
    "  <AdType RotationType=\"2_4_3\" RotationRewardType=\"2_3\"/>\n"
    "  <ThirdAds ID=\"1234567\"/>\n"
    "  <ThirdAds ID=\"7654321\"/>\n"
    "  <Desc RateDesc=\"Rate &amp; win\" ShareDesc=\"\"/>\n"
    "</GameData>\n";

TEST(XmlDocument, ReadsElementsAttributesAndLines) {
    XmlError error;
    XmlDocument doc = XmlDocument::Parse(kConfig, &error);
    ASSERT_FALSE(doc.empty()) << error.message;
    const XmlElement root = doc.Root();
    EXPECT_EQ(root.name(), "GameData");
    EXPECT_EQ(root.line(), 2);

    std::vector<std::string> names;
    for (const XmlElement& c : root.Children()) names.emplace_back(c.name());
    EXPECT_EQ(names, (std::vector<std::string>{"AdType", "ThirdAds", "ThirdAds", "Desc"}))
        << "comments are skipped";

    EXPECT_EQ(root.Child("ThirdAds").Attribute("ID"), "1234567") << "the first of the name counts";
    EXPECT_EQ(root.Child("ThirdAds").line(), 5);
    const XmlElement desc = root.Child("Desc");
    EXPECT_EQ(desc.Attribute("RateDesc"), "Rate & win");
    // An absent attribute would be nullopt, which doesn't equal "", so this also proves the
    // attribute is there.
    EXPECT_EQ(desc.Attribute("ShareDesc"), "") << "present but empty";
    EXPECT_FALSE(desc.Attribute("sharedesc").has_value()) << "names are case-sensitive";
    const auto attrs = root.Child("AdType").Attributes();
    ASSERT_EQ(attrs.size(), 2u);
    EXPECT_EQ(attrs[0].first, "RotationType");
    EXPECT_EQ(attrs[1].second, "2_3");
}

TEST(XmlDocument, MissingThingsAreInvalidNotFatal) {
    XmlDocument doc = XmlDocument::Parse(kConfig);
    // A failed lookup gives an element that can still be asked for children and attributes, so
    // callers can chain lookups and check once at the end.
    const XmlElement none = doc.Root().Child("FBAds");
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.Child("x").valid());
    EXPECT_FALSE(none.Attribute("On").has_value());
    EXPECT_TRUE(none.Children().empty());
    EXPECT_EQ(none.line(), 0);
}

TEST(XmlDocument, ElementsOutliveTheirDocumentAndCanBeChanged) {
    XmlElement root;
    {
        // The inner scope destroys the document before root is used, so the element itself has to
        // keep the tree alive.
        XmlDocument doc = XmlDocument::Parse(kConfig);
        root = doc.Root();
    }
    ASSERT_TRUE(root.SetAttribute("Extra", "1"));
    XmlElement adType = root.Child("AdType");
    ASSERT_TRUE(adType.SetAttribute("RotationType", "1_2"));
    EXPECT_EQ(adType.Attribute("RotationType"), "1_2");
    XmlElement added = root.AppendChild("ThirdAds");
    ASSERT_TRUE(added.SetAttribute("ID", "999"));
    EXPECT_EQ(root.Children().back(), added);
    EXPECT_EQ(root.Child("ThirdAds").Attribute("ID"), "1234567");
    EXPECT_EQ(added.line(), 0) << "built in code, not read";
}

struct BadCase {
    const char* name;
    std::string text;
    int line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class XmlDocumentErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(XmlDocumentErrors, ReportWhereTheParserStopped) {
    XmlError error;
    XmlDocument doc;
    EXPECT_FALSE(doc.Load(GetParam().text, &error));
    EXPECT_TRUE(doc.empty());
    EXPECT_FALSE(doc.Root().valid());
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(error.line, GetParam().line) << error.message << " at " << error.offset;
    // The offset may equal the size, when the text ran out; for the empty text 0 is the only value
    // allowed.
    EXPECT_LE(error.offset, GetParam().text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlDocumentErrors,
    ::testing::Values(BadCase{"Empty", "", 1}, BadCase{"NotXml", "{\"country\":\"India\"}", 1},
                      BadCase{"HtmlErrorPage", "<html>\n<body>\n<p>oops</body>\n</html>", 3},
                      BadCase{"Unclosed", "<GameData>\n<AdIn pages=\"1_0\">\n", 2},
                      BadCase{"BadAttribute", "<GameData>\n  <Coins RateCoins=5/>\n</GameData>", 2},
                      BadCase{"OnlyAComment", "<!-- nothing -->", 1}),
    [](const auto& p) { return std::string(p.param.name); });

// A start tag over several lines: each attribute's own line; the element's line for an
// attribute that is absent or was added in code.
TEST(XmlDocument, AttributesKnowTheirLines) {
    // The entity and the blank line are there to upset a wrong count: lines follow the source
    // text, so z is on 5 and b on 6.
    const XmlDocument doc = XmlDocument::Parse(
        "<root>\n  <a x=\"1\"\n     y=\"&amp;2\"\n\n     z=\"3\"/>\n  <b w=\"4\"/>\n</root>\n");
    XmlElement a = doc.Root().Child("a");
    EXPECT_EQ(a.AttributeLine("x"), 2);
    EXPECT_EQ(a.AttributeLine("y"), 3);
    EXPECT_EQ(a.AttributeLine("z"), 5);
    EXPECT_EQ(a.AttributeLine("missing"), 2);
    EXPECT_EQ(doc.Root().Child("b").AttributeLine("w"), 6);
    a.SetAttribute("added", "v");
    EXPECT_EQ(a.AttributeLine("added"), 2);
}

TEST(XmlDocument, LoadingAgainAfterAFailureWorks) {
    XmlDocument doc;
    ASSERT_FALSE(doc.Load("<a>"));
    ASSERT_TRUE(doc.Load("<b x=\"1\"/>"));
    EXPECT_EQ(doc.Root().name(), "b");
    // Looks for the attribute alone, so the layout of the written text is left free.
    EXPECT_NE(doc.ToString().find("x=\"1\""), std::string::npos);
}

}  // namespace
}  // namespace sluice
