// The studio host puts its own address into the documents it serves, so a folder written for
// `make play`'s port works on any port; pictures and videos go out as they are.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>

#include "../platform/settings/SettingsTestSupport.h"
#include "studio/StudioHost.h"

namespace {

const std::string kBase(studio::kDocumentBase);

TEST(StudioHost, DocumentsNameTheHostsOwnAddress) {
    sluice::testing::TempFolder folder;
    const std::string document = "<GameData><Icon url=\"" + kBase +
                                 "pictures/a.png\"/><Video url=\"" + kBase +
                                 "videos/a.mp4\"/></GameData>";
    struct File {
        const char* name;
        bool rewritten;
    };
    const File files[] = {
        {"doc.xml", true}, {"plan.json", true}, {"a.png", false}, {"a.mp4", false}};
    for (const File& f : files) std::ofstream(folder.Path() / f.name) << document;

    studio::HostOptions options;
    options.folder = folder.Path();
    studio::StudioHost host(options);
    ASSERT_TRUE(host.Start());
    ASSERT_NE(host.BaseUrl(), kBase);
    httplib::Client client("127.0.0.1", host.port());
    for (const File& f : files) {
        const auto answer = client.Get(std::string("/") + f.name);
        ASSERT_TRUE(answer) << f.name;
        std::string expected = document;
        if (f.rewritten)
            expected = "<GameData><Icon url=\"" + host.BaseUrl() +
                       "pictures/a.png\"/><Video url=\"" + host.BaseUrl() +
                       "videos/a.mp4\"/></GameData>";
        EXPECT_EQ(answer->body, expected) << f.name;
    }
}

}  // namespace
