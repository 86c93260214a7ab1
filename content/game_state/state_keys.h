// The keys of the `game_state` table.
#pragma once

namespace zubrel::state_keys {

inline constexpr const char* kCoin = "coin";
inline constexpr const char* kPlayCount = "play_count";
inline constexpr const char* kTheDrink = "the_drink";
inline constexpr const char* kBestScore = "best_score";
inline constexpr const char* kSkilledBestScore = "skilled_best_score";
inline constexpr const char* kMasterBestScore = "master_best_score";
inline constexpr const char* kPerfectBestScore = "perfect_best_score";
inline constexpr const char* kEnergy = "energy";
inline constexpr const char* kEnergyFullTime = "energy_full_time";
inline constexpr const char* kUserName = "user_name";
inline constexpr const char* kUserNationality = "user_nationality";
inline constexpr const char* kUserGid = "user_gid";
// A copy of the settings' "LastBonusTime", so that losing the settings does not pay the day's
// bonus again.
inline constexpr const char* kLastBonusTime = "last_bonus_time";

}  // namespace zubrel::state_keys
