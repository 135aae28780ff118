/*
 * Two background routines fill the ad settings and the games list. One fetches the common document
 * and hands it to CommonConfigReader, which works on the owner's ad and network settings; the
 * other fetches the category document, reads it into the games list and starts the picture
 * downloads. They meet in OpenMenuForPicture, which needs both the first menu-ad picture and a
 * finished configuration load, so either may come first. The owner and the games list are looked
 * up again after a wait, because either may be gone by the time a fetch answers.
 */
#include "ads/config/XMLLoadHandler.h"

#include "ads/config/CommonConfigReader.h"
#include "ads/config/ConfigurationOwner.h"
#include "ads/config/HouseAdViews.h"
#include "platform/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebClient.h"
#include "platform/render/LivePictures.h"
#include "platform/settings/StoredSettings.h"
#include "platform/xml/XmlDocument.h"
#include "progression/SaveKeys.h"

namespace game {

// The data handler is built from sources here, so the scene data must be in place by now.
// LoadAllCommonXMLNew uses DataHandlerRef without a null check and relies on this having run.
void XMLLoadHandler::OnCreated() {
    Instance = this;
    DataHandlerRef = std::make_shared<game::DataHandler>(sources);
}

void XMLLoadHandler::OnDestroyed() {
    // Clears the pointer only while it is this object's, so a later instance that has taken over
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

void XMLLoadHandler::BeforeFirstFrame() {
    IsXmlDataLoaded = false;
    // The two routines run side by side and neither waits for the other. Only their flags, checked
    // in OpenMenuForPicture, tie them together.
    StartRoutine("LoadAllCommonXMLNew");
    StartRoutine("LoadMenuAdXML");
}

// There are three ends: a failed fetch applies nothing, a document with a root is read, and a
// fetch without either starts or continues the rotations on the built-in defaults. loadFinished
// becomes true in all three, so a picture that came first is not left waiting.
sluice::Routine XMLLoadHandler::LoadAllCommonXMLNew() {
    // The first frame of the first scene is drawn before anything is fetched.
    co_await sluice::WaitSeconds(0);
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    const std::string url = owner ? owner->CommonDocumentUrl() : std::string();
    co_await DataHandlerRef->LoadData(url, false, &outcome);
    // The owner from before the fetch may no longer exist, so it is asked for again before
    // anything is applied.
    owner = ConfigurationOwner::Current();
    if (outcome.failed) {
        // Nothing of the document is applied in this run; the menu still opens by its timers.
        loadFinished = true;
        OpenMenuForPicture();
        co_return;
    }
    if (outcome.root) {
        MainNode = outcome.root;
        ReadAllCommonXmlData();
    } else if (owner) {
        if (!outcome.unreachable.empty())
            sluice::Log::Info("configuration: the host is unreachable (", outcome.unreachable,
                              "); the game plays on its built-in defaults");
        else
            sluice::Log::Info("configuration: no document; running on the defaults");
        // If the menu opened during the fetch, the rotations are already running and go on from
        // where they are; otherwise they get their initial index.
        if (owner->MenuOpened())
            owner->ContinueAdRotations();
        else
            owner->SetInitialAdIndex(true);
    }
    // Set before the call below, which returns at once while this is false.
    loadFinished = true;
    OpenMenuForPicture();
}

// Called from both routines, each time after the caller has set its own flag. The call that finds
// both flags set goes on to the checks; an earlier one has no effect.
void XMLLoadHandler::OpenMenuForPicture() {
    // The menu-ad switch is the configuration's: a picture that came first waits for it (the
    // start-up's fallback still opens the menu in time).
    if (!menuAdPictureArrived || !loadFinished) return;
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    if (!owner) return;
    // The stored value is text, and only "true" counts. With nothing stored the default "false"
    // keeps the picture from opening the menu.
    const bool accepted =
        sluice::StoredSettings::GetString(SaveKeys::isGotWelcomeGift.name, "false") == "true";
    // The first entry of MenuAdInPages must be 1. It is looked at only after loadFinished, when
    // the document has had its chance to change it.
    if (!owner->WelcomePageShowing() && accepted && owner->AdConfig().MenuAdInPages[0] == 1)
        owner->OpenMenuSceneFromXml();
}

void XMLLoadHandler::ReadAllCommonXmlData() {
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    if (!owner) return;
    // The hooks look the owner up when they are called instead of holding the pointer from above,
    // and do nothing, or answer false, when there is none.
    ConfigReadHooks hooks;
    hooks.welcomePageShowing = [] {
        ConfigurationOwner* o = ConfigurationOwner::Current();
        return o && o->WelcomePageShowing();
    };
    hooks.openMenuNow = [] {
        if (ConfigurationOwner* o = ConfigurationOwner::Current()) o->OpenMenuSceneFromXml();
    };
    // A document that arrives after the menu has opened (a slow host) is applied without
    // restarting the rotations or the gap since the last interstitial.
    const bool late = owner->MenuOpened();
    // Taken before the read and written back after a late one, so the time of the last
    // interstitial survives whatever the reader stores there.
    const float lastAdShown = owner->AdConfig().LastAdShownTime;
    hooks.restartAdRotations = [late] {
        ConfigurationOwner* o = ConfigurationOwner::Current();
        if (!o) return;
        if (late)
            o->ContinueAdRotations();
        else
            o->SetInitialAdIndex(true);
    };
    hooks.downloadVideo = [this](int index) {
        StartRoutine(DownloadVideo(index), "DownloadVideo");
    };
    CommonConfigReader reader(owner->AdConfig(), owner->NetworkConfig(), std::move(hooks));
    lastReport = reader.Read(MainNode);
    if (late) {
        owner->AdConfig().LastAdShownTime = lastAdShown;
        sluice::Log::Info("configuration: arrived after the menu opened; applied to what runs");
    }
    // A read that stops early leaves IsXmlDataLoaded false, yet the caller still sets
    // loadFinished. Code that needs the whole document must test IsXmlDataLoaded, not
    // loadFinished.
    if (lastReport.complete) {
        IsXmlDataLoaded = true;
        sluice::Log::Info("configuration: read");
    } else {
        sluice::Log::Warning("configuration: reading stopped at line ", lastReport.stopLine, ": ",
                             lastReport.stopReason);
    }
}

// --- The category document: the games list, menu-ad pictures and more-games icons ---

namespace {

// Null when there is no owner or the owner has no list, so callers test the result before use.
GamesList* Games() {
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    return owner ? owner->Games() : nullptr;
}

// For a size of 3, indexes 0 to 2 pass while -1 and 3 do not; an empty list accepts no index. The
// sign is tested before the cast to an unsigned type.
bool InRange(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

sluice::Routine XMLLoadHandler::LoadMenuAdXML() {
    if (!sluice::Reachability::NetworkReachable()) co_return;
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    sluice::WebClient* web = sluice::WebClient::Current();
    if (!owner || !web) co_return;
    const std::string url = owner->CategoryDocumentUrl();
    // Without a network, an owner, a web client or an address the routine ends here quietly, and
    // the games list stays as it was.
    if (url.empty()) co_return;
    sluice::WebRequest request = web->GetText(url);
    co_await sluice::UntilDone(request);
    if (!request.ok()) {
        // An unreachable host is said once, by the configuration's line.
        if (request.response().unreachable())
            sluice::Log::Debug("games list: ", url, ": ", request.response().Describe());
        else
            sluice::Log::Warning("games list: ", url, ": ", request.response().Describe());
        co_return;
    }
    sluice::XmlError error;
    const sluice::XmlDocument document =
        sluice::XmlDocument::Parse(request.response().body, &error);
    if (document.empty())
        sluice::Log::Warning("games list: ", url, " is not XML: line ", error.line, ": ",
                             error.message);
    const sluice::XmlElement root = document.Root();
    // A root with another name counts as no root. The read below still runs on the empty element,
    // so gamesReport describes this attempt too.
    MainMenuAdNode =
        root && root.name() == GamesListReader::kRootName ? root : sluice::XmlElement();
    ReadMenuAdXmlData();
}

bool XMLLoadHandler::IsFoundInList(const std::string& Url) const {
    GamesList* games = Games();
    if (!games) return false;
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    return GamesListReader(*games, sources.applicationId, owner && owner->LandscapePictures())
        .IsFoundInList(Url);
}

void XMLLoadHandler::ReadMenuAdXmlData() {
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    GamesList* games = Games();
    if (!owner || !games) return;
    GamesListReader reader(*games, sources.applicationId, owner->LandscapePictures());
    gamesReport = reader.Read(MainMenuAdNode);
    // This comes before the completeness test, so the icons are fetched even when reading stopped
    // further on. Only icon 0 is started; DownloadImg goes on to the others.
    if (gamesReport.iconsListed) {
        MoreGamesNode = MainMenuAdNode.Child("moregames");
        StartRoutine(DownloadImg(games->MgImgLinkList.front(), 0), "DownloadImg");
    }
    if (!gamesReport.read.complete) {
        sluice::Log::Warning("games list: reading stopped at line ", gamesReport.read.stopLine,
                             ": ", gamesReport.read.stopReason);
        return;
    }
    if (HouseAdViews* views = HouseAdViews::Current()) views->LoadDummyUrls();
    // One empty slot for each picture address, made before any download starts, because LoadMenuAd
    // stores by index and rejects an index outside this list.
    games->MenuAdTextures.assign(games->MenuAdImgLink.size(), std::string());
    // With an empty first address no menu-ad picture is fetched, since picture 0 is the one that
    // starts the rest.
    if (!games->MenuAdImgLink.empty() && !games->MenuAdImgLink.front().empty())
        StartRoutine(LoadMenuAd(0), "LoadMenuAd");
}

sluice::Routine XMLLoadHandler::LoadMenuAd(int Index) {
    GamesList* games = Games();
    sluice::WebClient* web = sluice::WebClient::Current();
    if (!games || !web || !InRange(Index, games->MenuAdImgLink.size())) co_return;
    sluice::WebRequest request =
        web->GetPicture(games->MenuAdImgLink[static_cast<std::size_t>(Index)]);
    co_await sluice::UntilDone(request);
    // The list may have been replaced or emptied during the download, so both the pointer and the
    // slot are checked again. If picture 0 fails here, the others are not started and
    // menuAdPictureArrived stays false.
    games = Games();
    if (!request.ok() || !games || !InRange(Index, games->MenuAdTextures.size())) {
        sluice::Log::Warning("menu ad ", Index, ": ", request.response().Describe());
        co_return;
    }
    const std::string name = sluice::LivePictures::UniqueName("menu_ad_");
    // Published before its name goes into the slot, so a filled slot names a picture that has
    // already been handed over.
    sluice::LivePictures::Publish(name, request.response().picture);
    games->MenuAdTextures[static_cast<std::size_t>(Index)] = name;
    if (Index != 0) co_return;
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    if (HouseAdViews* views = HouseAdViews::Current()) views->ShowMenuAdPicture(name);
    if (owner) owner->SetCurrentMenuAdIndex();
    // The page has its picture and the current index is set before the flag goes up, because the
    // next call may open the menu straight away.
    menuAdPictureArrived = true;
    OpenMenuForPicture();
    // These downloads are started together, unlike the icons, which go one after another. With 3
    // addresses, pictures 1 and 2 start here.
    for (int i = 1; i < static_cast<int>(games->MenuAdImgLink.size()); ++i)
        StartRoutine(LoadMenuAd(i), "LoadMenuAd");
}

// For addresses a, b, a with icon 0 present, index 2 gives 0 and index 1 gives -1. The slot itself
// is skipped, and the loop stops at the shorter of the two lists.
int XMLLoadHandler::IsFoundMGLink(int Index) const {
    const GamesList* games = Games();
    if (!games || !InRange(Index, games->MgImgLinkList.size())) return -1;
    const std::string& url = games->MgImgLinkList[static_cast<std::size_t>(Index)];
    for (std::size_t i = 0; i < games->MgImgLinkList.size() && i < games->MgImgList.size(); ++i)
        if (static_cast<int>(i) != Index && games->MgImgLinkList[i] == url &&
            !games->MgImgList[i].name.empty())
            return static_cast<int>(i);
    return -1;
}

// The address is taken by value, so the routine keeps its own copy across the wait even if the
// list changes.
sluice::Routine XMLLoadHandler::DownloadImg(std::string url, int Index) {
    GamesList* games = Games();
    if (!games || !InRange(Index, games->MgImgList.size())) co_return;
    const int found = IsFoundMGLink(Index);
    NextMGIndex = Index + 1;
    // Starts the following icon while both the store links and the icon addresses reach that far;
    // the shorter list ends the chain.
    auto next = [this](GamesList& list) {
        if (NextMGIndex < static_cast<int>(list.MgLinkToList.size()) &&
            InRange(NextMGIndex, list.MgImgLinkList.size()))
            StartRoutine(
                DownloadImg(list.MgImgLinkList[static_cast<std::size_t>(NextMGIndex)], NextMGIndex),
                "DownloadImg");
    };
    if (found >= 0) {
        games->MgImgList[static_cast<std::size_t>(Index)] =
            games->MgImgList[static_cast<std::size_t>(found)];
        next(*games);
        co_return;
    }
    sluice::WebClient* web = sluice::WebClient::Current();
    if (!web) co_return;
    sluice::WebRequest request = web->GetPicture(url);
    co_await sluice::UntilDone(request);
    games = Games();
    // A failed icon ends the chain, as next is not called; the icons already stored stay in their
    // slots.
    if (!request.ok() || !games || !InRange(Index, games->MgImgList.size())) {
        sluice::Log::Warning("more-games icon ", Index, ": ", request.response().Describe());
        co_return;
    }
    const std::string name = sluice::LivePictures::UniqueName("more_games_");
    sluice::LivePictures::Publish(name, request.response().picture);
    games->MgImgList[static_cast<std::size_t>(Index)] = sluice::Sprite{name};
    next(*games);
    HouseAdViews* views = HouseAdViews::Current();
    const int slots = static_cast<int>(games->MgImgList.size());
    // With 4 slots, icon 3 has set NextMGIndex to 4 and the test passes. IsCreatedMGList keeps a
    // strip that exists from being built again.
    if (views && !views->IsCreatedMGList() && NextMGIndex >= slots) views->CreateMGList(slots);
}

sluice::Routine XMLLoadHandler::DownloadVideo(int MiniGameAdIndex) {
    ConfigurationOwner* owner = ConfigurationOwner::Current();
    const sluice::DataFolder* folder = sluice::DataFolder::Current();
    if (!owner || !folder) co_return;
    // The stored keys count from 1 and the index from 0, so video 0 takes its file name from key
    // 1.
    const std::string name = sluice::StoredSettings::GetString(
        SaveKeys::MiniGameVideoFileNameKey(MiniGameAdIndex + 1), SaveKeys::kVideoFileNameDefault);
    // The name becomes a file in the data folder, so one the folder does not accept ends the
    // routine before anything is fetched or listed.
    if (!sluice::DataFolder::ValidName(name)) co_return;
    if (folder->Exists(name)) {
        owner->AdConfig().MiniGameAdsDownloadedIndexList.push_back(MiniGameAdIndex);
        co_return;
    }
    // This reference points into the owner's settings and is used only before the wait; afterwards
    // the owner is looked up afresh.
    const auto& links = owner->AdConfig().MiniGameAdsVidoLinkList;
    sluice::WebClient* web = sluice::WebClient::Current();
    if (!web || !InRange(MiniGameAdIndex, links.size())) co_return;
    sluice::WebRequest request = web->GetVideo(links[static_cast<std::size_t>(MiniGameAdIndex)]);
    co_await sluice::UntilDone(request);
    owner = ConfigurationOwner::Current();
    folder = sluice::DataFolder::Current();
    if (!request.ok() || !owner || !folder) {
        sluice::Log::Warning("small house video ", MiniGameAdIndex, ": ",
                             request.response().Describe());
        co_return;
    }
    // The index is listed only when the write succeeds, so an entry stands for a file that was
    // found or fully written. Entries follow the order in which videos become present, not their
    // index.
    if (folder->WriteAllBytes(name, request.response().body))
        owner->AdConfig().MiniGameAdsDownloadedIndexList.push_back(MiniGameAdIndex);
}

}  // namespace game
