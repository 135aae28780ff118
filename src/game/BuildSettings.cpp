/*
 * Fills BuildSettings from a JSON asset and then lets command-line values replace the addresses.
 * Load starts from the struct's defaults and overwrites only what the file supplies correctly, so
 * it always returns a usable object and reports problems through the error list. ApplyTo works on
 * that result and must therefore run after Load.
 */
#include "game/BuildSettings.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// A base address always ends with "/", so file names can be appended.
std::string AsBase(std::string url) {
    // "a/b" becomes "a/b/" and "a/b/" stays as it is. An empty address stays empty, so an unset
    // host does not turn into "/".
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

}  // namespace

BuildSettings BuildSettings::Load(const sluice::AssetFile& file, std::vector<std::string>* errors) {
    BuildSettings s;
    auto error = [&](const std::string& what) {
        // The list may be null; the problems then go unreported and the result is the same.
        if (errors) errors->push_back(file.reader.Describe(file.name) + ": " + what);
    };
    const sluice::AssetRead read = file.reader.Read(file.name, kMaxFileBytes);
    if (!read.bytes) {
        error("cannot be read: it " + read.error);
        return s;
    }
    // With exceptions turned off here, malformed text gives a discarded value, which the next
    // check catches together with valid JSON that is not an object.
    const nlohmann::json j = nlohmann::json::parse(*read.bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error("is not a JSON object");
        return s;
    }
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        // A missing key is no error: gameCategory, for example, stays "Casual".
        if (it == j.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            error(std::string("\"") + key + "\" is not a string");
    };
    text("configHost", s.configHost);
    text("overrideHost", s.overrideHost);
    text("locationUrl", s.locationUrl);
    text("privacyPolicyUrl", s.privacyPolicyUrl);
    text("termsOfServiceUrl", s.termsOfServiceUrl);
    text("applicationId", s.applicationId);
    text("gameCategory", s.gameCategory);
    text("gameResolution", s.gameResolution);
    text("fbInterstitialId", s.fbInterstitialId);
    text("fbRewardedId", s.fbRewardedId);
    text("thirdAdsGameId", s.thirdAdsGameId);
    text("thirdAdsPlacementId", s.thirdAdsPlacementId);
    text("admobAdUnitId", s.admobAdUnitId);
    text("admobRewardId", s.admobRewardId);
    text("shareUrl", s.shareUrl);
    text("developerPageUrl", s.developerPageUrl);
    text("videoChannelUrl", s.videoChannelUrl);
    text("twitterPageUrl", s.twitterPageUrl);
    text("facebookPageUrl", s.facebookPageUrl);
    text("instagramPageUrl", s.instagramPageUrl);
    if (auto it = j.find("welcomeGiftReward"); it != j.end()) {
        // 5 is accepted; 5.0 and "5" are reported and leave the default 0.
        if (it->is_number_integer())
            s.welcomeGiftReward = it->get<int>();
        else
            error("\"welcomeGiftReward\" is not an integer");
    }
    s.configHost = AsBase(s.configHost);
    s.overrideHost = AsBase(s.overrideHost);
    return s;
}

void BuildOverrides::ApplyTo(BuildSettings& settings) const {
    // The hosts get their closing "/" again here, since these values never passed through Load;
    // locationUrl is taken exactly as given.
    if (!configHost.empty()) settings.configHost = AsBase(configHost);
    if (!overrideHost.empty()) settings.overrideHost = AsBase(overrideHost);
    if (!locationUrl.empty()) settings.locationUrl = locationUrl;
}

}  // namespace game
