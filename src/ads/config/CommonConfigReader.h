#pragma once
// Reads the common configuration document (root "GameData") into the ad settings, element by
// element in a fixed order, exactly as start-up does; the studio's linter runs the same code.
//
// Values: int is a decimal integer (optional sign, surrounding spaces allowed); float a decimal
// number with a point (an exponent is allowed, infinities and NaN are not); a list is ints
// joined by "_" with at least one entry. A missing required item, a value that does not parse
// or a list longer than its array stops the reading at that point: what was set before keeps
// its new value (a list is cleared first and keeps the entries parsed before the bad one; an
// array keeps the positions written before), everything after keeps its earlier value, and
// nothing later happens. Only the first child of a name counts.
//
// Side effects go through the hooks and two platform services: the house-ad video names are
// stored in the stored settings, and stale video files are deleted from the current data
// folder (none set: no file is touched). A file name that would not be a plain name inside the
// data folder is treated as absent.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ads/config/AdNetworkSettings.h"
#include "ads/config/AdSettings.h"
#include "ads/config/ConfigReadReport.h"
#include "platform/xml/XmlElement.h"

namespace game {

struct ConfigReadHooks {
    std::function<bool()> welcomePageShowing;  // none: not showing
    std::function<void()> openMenuNow;         // the menu ad is off on the menu
    std::function<void()> restartAdRotations;  // after "AdIn": new lists, networks initialised
    std::function<void(int)> downloadVideo;    // a small house video's index (from 0)
};

class CommonConfigReader {
  public:
    static constexpr std::string_view kRootName = "GameData";

    CommonConfigReader(AdSettings& ads, AdNetworkSettings& networks, ConfigReadHooks hooks = {});

    // Reads the document whose root element is root; a root of another name reads nothing.
    ConfigReadReport Read(const sluice::XmlElement& root);

    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    // The name a "FileName" value gives in the data folder, or nothing when it is refused.
    static std::optional<std::string> VideoFileName(std::string_view value);

  private:
    bool PopUpLvls();
    bool Coins();
    bool FBAds();
    bool ThirdAdsAndAppReview();
    bool AdType();
    bool ReadDescriptionDelaysAndShareLink();
    bool AdIn();
    bool GamesAds(bool mini);

    sluice::XmlElement Need(std::string_view element);
    std::optional<std::string_view> NeedAttribute(const sluice::XmlElement& e,
                                                  std::string_view name);
    bool ReadInt(const sluice::XmlElement& e, std::string_view name, int& out, bool required,
                 const char* field);
    bool ReadFloat(const sluice::XmlElement& e, std::string_view name, float& out,
                   const char* field);
    bool ReadString(const sluice::XmlElement& e, std::string_view name, std::string& out,
                    const char* field);
    bool ReadList(const sluice::XmlElement& e, std::string_view name, std::vector<int>& out,
                  bool dropAudienceNetwork, const char* field);
    bool ReadArray(const sluice::XmlElement& e, std::string_view name, int* out, int size,
                   const char* field);
    void StoreVideoName(const sluice::XmlElement& e, std::string_view attribute,
                        const std::string& key, const std::string& name);

    // Where a remark points: the attribute's own line when one is named, else the element's.
    bool Stop(const sluice::XmlElement& e, std::string why, std::string_view attribute = {});
    void Remark(ConfigRemark::Kind kind, const sluice::XmlElement& e, std::string text,
                std::string_view attribute = {});
    void Touch(const char* field) { touched_.insert(field); }
    void ScanForUnread();

    AdSettings& ads_;
    AdNetworkSettings& networks_;
    ConfigReadHooks hooks_;
    sluice::XmlElement root_;
    ConfigReadReport report_;
    std::set<std::string, std::less<>> touched_;
};

}  // namespace game
