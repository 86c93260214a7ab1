// Reads, compares and writes the per-language string files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One key and its text, in file order.
struct StringEntry {
    std::string key;
    std::string value;
};

// Reads a string file: either the array of {"key", "value"} objects the game loads or an
// object of key -> text. False with `error` naming the file and the place when it is neither.
bool readStringTable(const std::string& path, std::vector<StringEntry>& entries,
                     std::string& error);

// One printf conversion in a text: where it starts and how it reads ("%%" included).
struct PrintfConversion {
    size_t position = 0;
    std::string text;
};

// Every printf conversion in `text`, in order.
std::vector<PrintfConversion> printfConversions(std::string_view text);

// The printf conversions in `text`, in order ("%d", "%.2f", "%s"; "%%" is plain text). A '%'
// that starts no conversion is plain text too; the space flag is not taken, so "50% de" stays text.
std::vector<std::string> printfPlaceholders(std::string_view text);

// Problems of `entries` (from `path`) against the English reference: missing keys, keys English
// lacks, and texts whose placeholders differ from English's. A later entry of a key counts, as
// in the game. Each problem names the file and the key.
std::vector<std::string> compareWithReference(const std::vector<StringEntry>& reference,
                                              const std::string& path,
                                              const std::vector<StringEntry>& entries);

// The file the game loads: a JSON array of {"key", "value"} objects in the given order.
std::string gameStringFile(const std::vector<StringEntry>& entries);

}  // namespace tools
