/*
 * Turns the category document's tree into lists of picture addresses and store links. Read clears
 * the menu-ad lists and runs four steps joined by &&, so a step that returns false through Stop
 * keeps the later ones from running. GameElement also picks the element that PageAddresses reads
 * afterwards. Remarks and the stop position gather in report_, which Read resets at its start and
 * returns.
 */
#include "ads/config/GamesListReader.h"

#include <utility>

namespace game {

namespace {

std::string Numbered(std::string_view name, int n) {
    return std::string(name) + std::to_string(n);
}

}  // namespace

GamesListReader::GamesListReader(GamesList& list, std::string applicationId, bool landscape)
    : list_(list), applicationId_(std::move(applicationId)), landscape_(landscape) {}

bool GamesListReader::NamesThisGame(std::string_view link) const {
    return !applicationId_.empty() && link.find(applicationId_) != std::string_view::npos;
}

// The test is whether a listed link contains url, not the reverse: with "store/abc" listed,
// "store/ab" counts as found but "store/abcd" does not. An empty url is found as soon as the list
// has an entry.
bool GamesListReader::IsFoundInList(std::string_view url) const {
    if (NamesThisGame(url)) return true;
    for (const auto& entry : list_.MenuAdLinkTo)
        if (entry.find(url) != std::string::npos) return true;
    return false;
}

// Returns false so that a step can record the stop and leave in one statement. The reason is
// copied into stopReason before it is moved into the remark.
bool GamesListReader::Stop(const sluice::XmlElement& at, std::string why) {
    report_.read.complete = false;
    report_.read.stopLine = at.line();
    report_.read.stopReason = why;
    report_.read.remarks.push_back({ConfigRemark::Kind::Stop, at.line(), std::move(why)});
    return false;
}

void GamesListReader::Note(ConfigRemark::Kind kind, const sluice::XmlElement& at,
                           std::string text) {
    report_.read.remarks.push_back({kind, at.line(), std::move(text)});
}

GamesListReport GamesListReader::Read(const sluice::XmlElement& root) {
    report_ = {};
    // Only the menu-ad lists are emptied here; the page addresses and the more-games lists keep
    // earlier values until their own step replaces them.
    list_.MenuAdImgLink.clear();
    list_.MenuAdLinkTo.clear();
    list_.MenuAdTextures.clear();
    if (!root || root.name() != kRootName) {
        Stop(root, "the root element is not \"games\"");
        return report_;
    }
    sluice::XmlElement game;
    if (!GameElement(root, game) || !PictureSet(root) || !PageAddresses(game) || !MoreGames(root))
        return report_;
    report_.read.complete = true;
    return report_;
}

bool GamesListReader::GameElement(const sluice::XmlElement& root, sluice::XmlElement& game) {
    // An empty identifier goes straight to "common", which supplies the page addresses but adds no
    // menu ad.
    game = applicationId_.empty() ? sluice::XmlElement() : root.Child(applicationId_);
    if (!game) {
        game = root.Child("common");
        if (!game) return Stop(root, "no element \"" + applicationId_ + "\" and no \"common\"");
        return true;
    }
    const auto link = game.Attribute("linkto");
    if (!link) return Stop(game, "\"linkto\" is missing");
    if (IsFoundInList(*link)) {
        Note(ConfigRemark::Kind::Refused, game,
             "its \"linkto\" names this game: no game-specific menu ad");
        return true;
    }
    const auto picture = game.Attribute("mimg");
    if (!picture) return Stop(game, "\"mimg\" is missing");
    list_.MenuAdImgLink.emplace_back(*picture);
    list_.MenuAdLinkTo.emplace_back(*link);
    return true;
}

bool GamesListReader::PictureSet(const sluice::XmlElement& root) {
    const char* setName = landscape_ ? "LandScape" : "Portrait";
    const sluice::XmlElement set = root.Child(setName);
    if (!set) return Stop(root, std::string("no picture set \"") + setName + "\"");
    // Gaps in the numbering are skipped, so list positions are not attribute numbers: "mimg1" and
    // "mimg3" alone, after a game-specific ad at 0, take positions 1 and 2. Accepted links join
    // the list at once, so a link repeated within the set is refused.
    for (int n = 1; n <= kMenuAdPictures; ++n) {
        const auto picture = set.Attribute(Numbered("mimg", n));
        if (!picture) continue;
        const auto link = set.Attribute(Numbered("linkto", n));
        if (!link) return Stop(set, "\"" + Numbered("linkto", n) + "\" is missing");
        if (IsFoundInList(*link)) {
            Note(ConfigRemark::Kind::Refused, set,
                 "\"" + Numbered("mimg", n) + "\" left out: its link names this game or is listed");
            continue;
        }
        list_.MenuAdImgLink.emplace_back(*picture);
        list_.MenuAdLinkTo.emplace_back(*link);
    }
    return true;
}

bool GamesListReader::PageAddresses(const sluice::XmlElement& game) {
    const auto moreGames = game.Attribute("MgLink");
    if (!moreGames) return Stop(game, "\"MgLink\" is missing");
    list_.MgLink = std::string(*moreGames);
    const auto exit = game.Attribute("exitLink");
    if (!exit) return Stop(game, "\"exitLink\" is missing");
    list_.ExitLink = std::string(*exit);
    return true;
}

bool GamesListReader::MoreGames(const sluice::XmlElement& root) {
    const sluice::XmlElement more = root.Child("moregames");
    // A missing element is no error: the reading completes with iconsListed false and the
    // more-games lists untouched.
    if (!more) return true;
    list_.MgImgLinkList.clear();
    for (int n = 1; n <= kMoreGamesIcons; ++n)
        if (const auto icon = more.Attribute(Numbered("mgImgLink", n)))
            list_.MgImgLinkList.emplace_back(*icon);
    list_.MgLinkToList.clear();
    const int icons = static_cast<int>(list_.MgImgLinkList.size());
    for (int n = 1; n <= icons; ++n)
        if (const auto link = more.Attribute(Numbered("mgLinkto", n)))
            list_.MgLinkToList.emplace_back(*link);
    // Every entry naming this game goes, also several in a row.
    for (std::size_t i = list_.MgLinkToList.size(); i-- > 0;) {
        // Walking from the end means an erase moves only entries already checked, and i + 1 in the
        // remark stays the entry's position before any removal.
        if (!NamesThisGame(list_.MgLinkToList[i])) continue;
        list_.MgLinkToList.erase(list_.MgLinkToList.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < list_.MgImgLinkList.size())
            list_.MgImgLinkList.erase(list_.MgImgLinkList.begin() + static_cast<std::ptrdiff_t>(i));
        Note(ConfigRemark::Kind::Refused, more,
             "more-games entry " + std::to_string(i + 1) + " names this game: left out");
    }
    // Sized after the removals, one slot per remaining icon; an empty name marks a slot whose icon
    // has not arrived.
    list_.MgImgList.assign(list_.MgImgLinkList.size(), sluice::Sprite{});
    if (list_.MgImgLinkList.empty())
        return Stop(more, "\"moregames\" lists no icon of another game");
    report_.iconsListed = true;
    return true;
}

}  // namespace game
