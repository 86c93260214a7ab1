// Every key the game keeps in the engine's settings store, with its type and default.
#pragma once

#include <string>

namespace zubrel::settings {

// A bool setting and the value it reads as when absent.
struct BoolKey {
    const char* name;
    bool fallback;
};
// An int setting (Unix seconds, counters, dates as yyyymmdd) and its default.
struct IntKey {
    const char* name;
    int fallback;
};
// A text setting and its default.
struct TextKey {
    const char* name;
    const char* fallback;
};

// The first-start rows and defaults have been written.
inline constexpr BoolKey kInitDefault{"InitDefault", false};
// The `user_gid` row has been written.
inline constexpr BoolKey kInitDefaultUserGid{"InitDefaultUserGid", false};
// Early video rewards still to come.
inline constexpr IntKey kFirstRewardCount{"FirstRewardCount", 0};
// Unix time of the last paid video reward.
inline constexpr IntKey kRewardTime{"RewardTime", 0};
// Unix time of the last daily bonus; 0 means never.
inline constexpr IntKey kLastBonusTime{"LastBonusTime", 0};
// The first main-menu display is still to come.
inline constexpr BoolKey kIsFirstLaunch{"isFirstLaunch", true};
// The challenge modes are unlocked.
inline constexpr BoolKey kIsChallengeOpen{"isChallengeOpen", false};
// This result screen's retry button waits (every fourth finished round).
inline constexpr BoolKey kIsAdTime{"isadtime", false};
// First-play marker, only ever written.
inline constexpr BoolKey kIsFirstTime{"isFirstTime", true};
// 0 while the help is still to be shown before the first round; -1 afterwards.
inline constexpr IntKey kTutorialStatus{"tutorial_status", 0};
// 1 once the rating prompt has been answered.
inline constexpr IntKey kRateStatus{"rate_status", 0};
// The chosen interface language code; "no_lan" until one is chosen.
inline constexpr TextKey kLanguage{"language", "no_lan"};
// Sound on or off.
inline constexpr BoolKey kAudioEnabled{"audio_enabled", true};
// This installation's own id, used towards the game server when the host reports no device id.
inline constexpr TextKey kInstallId{"installId", ""};
// The profile has not been uploaded yet. The login reads it with this default; the PVP
// screen reads it with kIsFirstInitUserInfoInPvp.
inline constexpr BoolKey kIsFirstInitUserInfo{"isFirstInitUserInfo", true};
// The same key as the PVP screen reads it.
inline constexpr BoolKey kIsFirstInitUserInfoInPvp{"isFirstInitUserInfo", false};
// A random default icon is still to be assigned.
inline constexpr BoolKey kIsFirstInitUserIcon{"isFirstInitUserIcon", true};
// The player has bound a social account.
inline constexpr BoolKey kIsFacebookBound{"isFacebookBound", false};
// The video-reward hint is still to be shown.
inline constexpr BoolKey kIsFirstTimeShowRewardVideoGuide{"isFirstTimeShowRewardVideoGuide", true};
// The friend list may be requested from the social kit.
inline constexpr BoolKey kFirstRequest{"firstRequest", true};
// A share to either network has been made.
inline constexpr BoolKey kFacebookShared{"FacebookShared", false};
inline constexpr BoolKey kTwitterShared{"TwitterShared", false};
// Placeholder avatar number (1 to 12) for an opponent without a picture.
inline constexpr IntKey kRandNum{"randNum", 0};
// The seasonal congratulation has been shown.
inline constexpr BoolKey kIsShowCongratulation{"IsShowCongratulation", false};
// The last day (yyyymmdd) the seasonal mission screen opened by itself.
inline constexpr IntKey kLastShowChristmasMissionDate{"LastShowChristmasMissionDate", 0};
// PVP wins in the seasonal month.
inline constexpr IntKey kMonthlyWinCount201701{"MonthlyWinCount201701", 0};

// Typed reads with the key's default, and writes (in memory until the store flushes).
bool read(const BoolKey& key);
int read(const IntKey& key);
std::string read(const TextKey& key);
void write(const BoolKey& key, bool value);
void write(const IntKey& key, int value);
void write(const TextKey& key, const std::string& value);
// Writes the store's file now.
bool flush();

}  // namespace zubrel::settings
