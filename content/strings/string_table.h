// The text form of a string file: a JSON array of {"key": ..., "value": ...} objects.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace zubrel {

// Adds the entries of a string file's text to `table` (a later entry of a key wins; entries
// without two string members are skipped); false, with the reason in `error` and the table
// untouched, when the text is not such an array.
bool parseStringTable(std::string_view text, std::unordered_map<std::string, std::string>& table,
                      std::string& error);

}  // namespace zubrel
