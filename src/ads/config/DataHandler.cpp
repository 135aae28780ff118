#include "ads/config/DataHandler.h"

#include <sstream>
#include <utility>

#include "ads/config/CommonConfigReader.h"
#include "platform/Log.h"
#include "platform/files/AssetReader.h"
#include "platform/net/WebClient.h"

namespace game {

using sluice::WebClient;
using sluice::WebRequest;
using sluice::XmlDocument;
using sluice::XmlElement;
using sluice::XmlError;

namespace {

constexpr std::string_view kRoot = "GameData";

WebRequest GetText(const std::string& url) {
    WebClient* client = WebClient::Current();
    return client ? client->GetText(url) : WebRequest();
}

std::string Why(const WebRequest& r) {
    return r.valid() ? r.response().Describe() : "no web client";
}

std::string ParseFailure(const char* what, const XmlError& e) {
    return std::string(what) + " is not well-formed XML (line " + std::to_string(e.line) +
           "): " + e.message;
}

}  // namespace

// xmlUrl is declared before sources_, so it copies the host address before sources is moved from;
// swapping the two members in the class would make it read a moved-from string.
DataHandler::DataHandler(DataSources sources)
    : xmlUrl(sources.overrideHostUrl), sources_(std::move(sources)) {}

void DataHandler::Debug(const std::string& line) const {
    if (IsShowDebugs) sluice::Log::Info("configuration: ", line);
}

sluice::Routine DataHandler::GetLocation() {
    WebRequest r = GetText(sources_.locationUrl);
    co_await sluice::UntilDone(r);
    // Without an answer IPIN keeps its value, false on a new handler, so the location rule in
    // SetValues does not hold the override back.
    if (!r.ok()) {
        Debug("location: " + Why(r));
        co_return;
    }
    IPIN = r.response().body.find("India") != std::string::npos;
    Debug(std::string("location answered; India: ") + (IPIN ? "yes" : "no"));
}

// A failed request leaves *failure empty, which lets LoadData go on with the common document
// alone; only an unusable answer fills it. The address is built by appending to xmlUrl in place,
// which suits one call per handler.
sluice::Routine DataHandler::DownloadTestXml(std::string* failure) {
    xmlUrl += sources_.applicationId + ".xml";
    WebRequest r = GetText(xmlUrl);
    co_await sluice::UntilDone(r);
    if (!r.ok()) {
        IsDone = false;
        Debug("app override: " + Why(r));
        co_return;
    }
    IsDone = true;
    XmlError e;
    overrideDoc_ = XmlDocument::Parse(r.response().body, &e);
    if (overrideDoc_.empty()) {
        *failure = ParseFailure("the app override document", e);
        co_return;
    }
    MyNode = overrideDoc_.Root();
    if (MyNode.name() != kRoot) {
        *failure = "the app override document's root is not \"GameData\"";
        MyNode = {};
    }
}

bool DataHandler::SetValues(std::string* why) {
    MainNodeNew = FinalXmlDoc.Root();
    if (!MainNodeNew || MainNodeNew.name() != kRoot) {
        *why = "the common document's root is not \"GameData\"";
        return false;
    }
    if (XmlElement ip = MyNode.Child("IP")) {
        auto on = ip.Attribute("On");
        auto value = on ? CommonConfigReader::ParseInt(*on) : std::nullopt;
        if (!value) {
            *why = "the app override's \"IP\" has no integer \"On\"";
            return false;
        }
        IPCheck = *value;
    }
    // With "On" at 1 and IPIN true the common values stay, and this counts as success. With "On"
    // at 0 the merge goes ahead wherever the game runs.
    if (IPCheck == 1 && IPIN) {
        Debug("app override not applied: the location rule keeps the common values");
        return true;
    }
    XmlElement type = MyNode.Child("AdType");
    XmlElement third = MyNode.Child("ThirdAds");
    auto rotation = type.Attribute("RotationType");
    auto reward = type.Attribute("RotationRewardType");
    auto id = third.Attribute("ID");
    // All three values and the target element are checked before the first write, so a failed
    // merge leaves FinalXmlDoc unchanged.
    if (!rotation || !reward || !id) {
        *why = "the app override lacks \"AdType\" with both rotations or \"ThirdAds\" with \"ID\"";
        return false;
    }
    XmlElement common = MainNodeNew.Child("AdType");
    if (!common) {
        *why = "the common document has no \"AdType\" to merge into";
        return false;
    }
    common.SetAttribute("RotationType", *rotation);
    common.SetAttribute("RotationRewardType", *reward);
    MainNodeNew.AppendChild("ThirdAds").SetAttribute("ID", *id);
    Debug("app override merged");
    return true;
}

sluice::Routine DataHandler::LoadData(std::string XMLLink, bool LoadLocalXml, LoadOutcome* out) {
    *out = {};
    auto fail = [out](std::string why) {
        sluice::Log::Warning("configuration: ", why);
        out->failed = true;
        out->failure = std::move(why);
        out->finished = true;
    };
    co_await GetLocation();

    std::string failure;
    co_await DownloadTestXml(&failure);
    if (!failure.empty()) {
        fail(std::move(failure));
        co_return;
    }

    std::string text;
    if (LoadLocalXml) {
        // Held to the cap of a downloaded document.
        const sluice::AssetReader& assets = sluice::AssetReader::Current();
        sluice::AssetRead read =
            assets.Read(sources_.builtInDocument, sluice::WebClientConfig{}.documentCap);
        if (!read.bytes) {
            fail("the built-in document " + assets.Describe(sources_.builtInDocument) + " " +
                 read.error);
            co_return;
        }
        text = std::move(*read.bytes);
    } else {
        WebRequest r = GetText(XMLLink);
        co_await sluice::UntilDone(r);
        if (!r.ok()) {
            Debug("common document: " + Why(r));
            if (r.valid() && r.response().unreachable()) out->unreachable = Why(r);
            out->root = FinalXmlDoc.Root();
            out->finished = true;
            co_return;
        }
        text = r.response().body;
    }
    XmlError e;
    FinalXmlDoc = XmlDocument::Parse(text, &e);
    if (FinalXmlDoc.empty()) {
        fail(ParseFailure("the common document", e));
        co_return;
    }
    if (IsDone && !SetValues(&failure)) {
        fail(std::move(failure));
        co_return;
    }
    out->root = FinalXmlDoc.Root();
    out->finished = true;
}

}  // namespace game
