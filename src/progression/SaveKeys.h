#pragma once
// Every stored-settings key the game uses, with its value type and the default a read
// passes. Code names a key through these, never through a string literal of its own.
#include <string>
#include <string_view>

#include "progression/GameEnums.h"

namespace game {
namespace SaveKeys {

struct IntKey {
    std::string_view name;
    int def;
};
struct StringKey {
    std::string_view name;
    std::string_view def;
};
// Integer 1/0 (see PrefsCodec::GetBool).
struct BoolKey {
    std::string_view name;
    bool def;
};
// Text "true"/"false".
struct FlagKey {
    std::string_view name;
    bool def;
};
// Packed boolean array (see PrefsCodec::GetBoolArray).
struct BoolArrayKey {
    std::string_view name;
    bool defValue;
    int defSize;
};
// Set to integer 1 once and never cleared; read by testing whether the key exists.
struct MarkerKey {
    std::string_view name;
};

// --- Wallet and progress (shared keys) ---
// Only StoreManager touches it.
inline constexpr IntKey totalCoins{GameEnums::totalCoins, 0};
// Which fish are unlocked; entry 0 is always true.
inline constexpr BoolArrayKey charactersBought{GameEnums::charactersBought, false, 10};
inline constexpr IntKey fishesAvailable{GameEnums::fishesAvailable, 0};
// The fish the cannon wears (0..9), kept across level restarts and game restarts; a fish that
// is not owned (a damaged store) reads as fish 0.
inline constexpr IntKey wornFish{"_fishWorn", 0};
// 0..3 chest keys.
inline constexpr IntKey keysCollected{GameEnums::keysCollected, 0};
// Count of unlocked levels. Level set-up reads it with the current level as the default instead.
inline constexpr IntKey levelsCompleted{GameEnums::levelsCompleted, 1};
inline constexpr IntKey bestScore{GameEnums::bestScore, 0};
// The most stars (0..3) a level has been won with, one key a level ("levelStars_5"); written
// when the level is won with more than before. A save without it shows no stars.
inline constexpr std::string_view levelStarsPrefix = "levelStars_";
inline std::string LevelStarsKey(int level) {
    return std::string(levelStarsPrefix) + std::to_string(level);
}
// Integer 1 once a level's own hint (its map's "hint") has been shown ("levelHint_19").
inline std::string LevelHintKey(int level) {
    return "levelHint_" + std::to_string(level);
}

// --- Sessions and page visits ---
inline constexpr IntKey sessionCount{"SessionCount", 0};
inline constexpr IntKey levelsPageNavigationCount{"LevelsPageNavigationCount", 0};
inline constexpr IntKey upgradePageNavigationCount{"UpgradePageNavigationCount", 0};

// --- First-time markers of analytics page events ---
inline constexpr MarkerKey menuEvent{"MenuEvent"};
inline constexpr MarkerKey levelSelectionEvent{"LevelSelectionEvent"};
inline constexpr MarkerKey upgradeEvent{"UpgradeEvent"};
inline constexpr MarkerKey startEvent{"StartEvent"};
inline constexpr MarkerKey completeEvent{"CompleteEvent"};
inline constexpr MarkerKey failEvent{"FailEvent"};
// Level-numbered forms (markers too), used for levels up to 9.
inline std::string LevelStartEventKey(int level) {
    return std::to_string(level) + "_Start";
}
inline std::string LevelCompleteEventKey(int level) {
    return std::to_string(level) + "_Complete";
}
inline std::string LevelFailEventKey(int level) {
    return std::to_string(level) + "_Fail";
}

// --- First-time markers of ad-network events ---
inline constexpr MarkerKey admobReward{"Admob_Reward"};
inline constexpr MarkerKey fbReward{"FB_Reward"};
// Markers too.
inline std::string AdmobNormalKey(int n) {
    return "Admob_Normal_" + std::to_string(n);
}
inline std::string FbNormalKey(int n) {
    return "FB_Normal_" + std::to_string(n);
}

// --- Prompts and social ---
inline constexpr FlagKey isRated{"IsRated", false};
inline constexpr FlagKey isFBShared{"IsFBShared", false};
inline constexpr FlagKey facebookUsed{"FacebookUsed", false};
inline constexpr FlagKey twitterUsed{"TwitterUsed", false};
inline constexpr FlagKey youtubeUsed{"YoutubeUsed", false};
inline constexpr FlagKey instagramUsed{"InstagramUsed", false};
inline constexpr MarkerKey fbLikeEvent{"FBlikeEvent"};
inline constexpr IntKey scocialBtnType{"ScocialBtnType", 0};
// Written as "true" once the terms are accepted; start-up tests its existence, other readers
// read it with the default "false".
inline constexpr FlagKey isGotWelcomeGift{"IsGotWelcomeGift", false};

// --- House ads ---
// Strings; read with kVideoFileNameDefault.
inline constexpr std::string_view kVideoFileNameDefault = "";
inline std::string GameVideoFileNameKey(int n) {
    return "GameVideoFileName_" + std::to_string(n);
}
inline std::string MiniGameVideoFileNameKey(int n) {
    return "MiniGameVideoFileName_" + std::to_string(n);
}
inline constexpr IntKey miniGameAdIndex{"MiniGameAdIndex", 0};
inline constexpr IntKey lastShownMGIndex{"LastShownMGIndex", -1};

// --- Daily bonus, video popups, notifications ---
inline constexpr IntKey dailyRewardPopup{"Dailyrewardpopup", 0};
// Date and time text; tested for existence.
inline constexpr MarkerKey dailyTimer{"_dailyTimer"};
// 0..8
inline constexpr IntKey dayKey{"DayKey", 0};
inline constexpr IntKey videoUpgradePopup{"Watchvideoupgradepopup", 0};
inline constexpr IntKey notificationTimerIndex{"Notificationtimerindex", 0};
// 0/1
inline constexpr IntKey stopNotification{"Stopnotification", 0};

// --- Tutorial hints and settings ---
inline constexpr bool kHelpDefault = false;
// Hint number N (1..7) has been completed; 7 is the pipe's.
inline std::string HelpKey(int hint) {
    return "help" + std::to_string(hint);
}
inline constexpr BoolKey vibration{"_vibration", true};
// Integer 1/0.
inline constexpr IntKey musicIsOn{"musicIsOn", 1};
inline constexpr IntKey soundsIsOn{"soundsIsOn", 1};

}  // namespace SaveKeys
}  // namespace game
