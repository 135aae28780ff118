/*
 * Turns the JSON plan text into an AdSandboxPlan and gives access to each network's part of it.
 * Parse walks the top-level keys and hands each network's object to ReadNetwork, which passes its
 * fill value on to ReadFill. These helpers write straight into the plan being built and throw
 * ParseError at the first bad value. Parse catches it and drops the half-filled plan, so a caller
 * gets a complete plan or none.
 */
#include "platform/ads/AdSandboxPlan.h"

#include <nlohmann/json.hpp>

namespace sluice {

// These names are for display: "Audience Network" has a space here, while the plan file's key has
// none.
const char* AdNetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob:
            return "AdMob";
        case AdNetwork::AudienceNetwork:
            return "Audience Network";
        case AdNetwork::ThirdAds:
            return "ThirdAds";
    }
    return "?";
}

AdNetworkPlan& AdSandboxPlan::For(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob:
            return admob;
        case AdNetwork::AudienceNetwork:
            return audienceNetwork;
        case AdNetwork::ThirdAds:
            break;
    }
    // ThirdAds leaves the switch to end here, so every path returns a reference.
    return thirdAds;
}

const AdNetworkPlan& AdSandboxPlan::For(AdNetwork network) const {
    // Shares the switch above. The cast is sound only while the other overload just picks a member
    // and changes nothing.
    return const_cast<AdSandboxPlan*>(this)->For(network);
}

// Only the fill changes: loads still take their default 0.5 to 1.5 seconds before they fail.
AdSandboxPlan AdSandboxPlan::NoFill() {
    AdSandboxPlan plan;
    for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::AudienceNetwork, AdNetwork::ThirdAds})
        plan.For(n).fill = AdNetworkPlan::Fill::Never;
    return plan;
}

namespace {

using nlohmann::json;

// The one exception type Parse catches. The readers therefore check a value's type before get,
// since the JSON library's own type errors would pass through Parse.
struct ParseError {
    std::string what;
};

[[noreturn]] void Fail(const std::string& what) {
    throw ParseError{what};
}

double Seconds(const json& v, const std::string& where) {
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 600)
        Fail(where + " must be a number of seconds from 0 to 600");
    return v.get<double>();
}

std::uint64_t Seed(const json& v, const std::string& where) {
    // The parser stores whole numbers of 0 or more as unsigned, so 7 is accepted while -1, 7.0 and
    // "7" are refused.
    if (!v.is_number_unsigned()) Fail(where + " must be a whole number of 0 or more");
    return v.get<std::uint64_t>();
}

// Accepts three forms: a word, a list with one answer per load, or an object with a rate. Each
// sets plan.fill to the mode that reads the data it stored.
void ReadFill(const json& v, AdNetworkPlan& plan, const std::string& where) {
    if (v.is_string()) {
        const auto s = v.get<std::string>();
        if (s == "always")
            plan.fill = AdNetworkPlan::Fill::Always;
        else if (s == "never")
            plan.fill = AdNetworkPlan::Fill::Never;
        else
            Fail(where + " must be \"always\", \"never\", a rate or a list");
        return;
    }
    if (v.is_array()) {
        if (v.empty() || v.size() > 10000) Fail(where + " lists 1 to 10000 loads");
        plan.sequence.clear();
        for (const auto& e : v) {
            // Strictly true or false; 0 and 1 are refused.
            if (!e.is_boolean()) Fail(where + " lists true or false for each load");
            plan.sequence.push_back(e.get<bool>());
        }
        plan.fill = AdNetworkPlan::Fill::Sequence;
        return;
    }
    if (!v.is_object()) Fail(where + " must be \"always\", \"never\", a rate or a list");
    for (const auto& [key, value] : v.items()) {
        if (key == "rate") {
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
                Fail(where + ".rate must be a number from 0 to 1");
            plan.rate = value.get<double>();
        } else if (key == "seed") {
            plan.rateSeed = Seed(value, where + ".seed");
        } else {
            Fail(where + " has an unknown key \"" + key + "\"");
        }
    }
    // Without this check, an object with only a seed would keep the default rate of 1 and fill
    // every load.
    if (!v.contains("rate")) Fail(where + " needs a \"rate\"");
    plan.fill = AdNetworkPlan::Fill::Rate;
}

void ReadNetwork(const json& v, AdNetworkPlan& plan, const std::string& where) {
    if (!v.is_object()) Fail(where + " must be an object");
    for (const auto& [key, value] : v.items()) {
        // The path grows on the way down, so a bad rate is reported as "AdMob.fill.rate must be a
        // number from 0 to 1".
        const std::string at = where + "." + key;
        if (key == "fill") {
            ReadFill(value, plan, at);
        } else if (key == "loadSeconds") {
            if (value.is_array()) {
                if (value.size() != 2) Fail(at + " must be a number or [least, most]");
                plan.loadMinSeconds = Seconds(value[0], at);
                plan.loadMaxSeconds = Seconds(value[1], at);
                if (plan.loadMaxSeconds < plan.loadMinSeconds) Fail(at + " has least above most");
            } else {
                // A single number makes both ends equal, so the random draw adds nothing and each
                // load takes exactly that long.
                plan.loadMinSeconds = plan.loadMaxSeconds = Seconds(value, at);
            }
        } else if (key == "rewarded") {
            const std::string s = value.is_string() ? value.get<std::string>() : "";
            using V = AdNetworkPlan::RewardedViewer;
            if (s == "player")
                plan.rewarded = V::Player;
            else if (s == "watch")
                plan.rewarded = V::Watch;
            else if (s == "skip")
                plan.rewarded = V::Skip;
            else if (s == "close-early")
                plan.rewarded = V::CloseEarly;
            else
                Fail(at + " must be \"player\", \"watch\", \"skip\" or \"close-early\"");
        } else if (key == "interstitial") {
            const std::string s = value.is_string() ? value.get<std::string>() : "";
            using V = AdNetworkPlan::InterstitialViewer;
            if (s == "player")
                plan.interstitial = V::Player;
            else if (s == "close")
                plan.interstitial = V::Close;
            else if (s == "visit")
                plan.interstitial = V::Visit;
            else
                Fail(at + " must be \"player\", \"close\" or \"visit\"");
        } else {
            Fail(where + " has an unknown key \"" + key + "\"");
        }
    }
}

}  // namespace

std::optional<AdSandboxPlan> AdSandboxPlan::Parse(std::string_view text, std::string* error) {
    auto refuse = [&](const std::string& why) -> std::optional<AdSandboxPlan> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxFileBytes) return refuse("the plan is larger than 64 KiB");
    // The false turns off the parser's exceptions; broken JSON comes back as a discarded value
    // instead.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return refuse("the plan is not a JSON object");
    AdSandboxPlan plan;
    try {
        // The library keeps object keys sorted, so with several mistakes the one reported is the
        // first in key order, not in the text: "AdMob" is read before "seed".
        for (const auto& [key, value] : j.items()) {
            if (key == "seed")
                plan.seed = Seed(value, "seed");
            else if (key == "AdMob")
                ReadNetwork(value, plan.admob, key);
            else if (key == "AudienceNetwork")
                ReadNetwork(value, plan.audienceNetwork, key);
            else if (key == "ThirdAds")
                ReadNetwork(value, plan.thirdAds, key);
            else
                Fail("unknown key \"" + key + "\"");
        }
    } catch (const ParseError& e) {
        return refuse(e.what);
    }
    return plan;
}

}  // namespace sluice
