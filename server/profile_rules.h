// What a player may store as their public profile.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zubrel::server {

inline constexpr std::size_t kMaxNameCodePoints = 32;
inline constexpr std::size_t kMaxIconUrlBytes = 512;

// Valid UTF-8 of 1 to 32 code points, no control character, not only blanks.
bool isValidName(std::string_view name);

// A two-letter upper-case code that the country table has.
bool isValidNationality(std::string_view code, const std::set<std::string>& countries);

// "0" (none chosen), a built-in avatar "1" to "12", or an http or https picture URL of at most
// 512 bytes, printable ASCII, without user information, whose host (and port, when one is
// given) is on the allow-list (compared without regard to case).
bool isValidIcon(std::string_view icon, const std::vector<std::string>& pictureHosts);

}  // namespace zubrel::server
