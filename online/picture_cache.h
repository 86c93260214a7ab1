// The file cache of downloaded pictures in the writable folder, which it shares with the
// database and the settings: it only ever touches files named like its own.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zubrel {

class PictureCache {
  public:
    // Files kept at most; the least recently used go first.
    static constexpr std::size_t kMaxFiles = 500;

    explicit PictureCache(std::string folder) : folder_(std::move(folder)) {}

    // The cache file of a URL: the MD5 of the URL in lower-case hexadecimal + ".png".
    std::string pathFor(std::string_view url) const;
    // The cached bytes of the URL (marking them as just used), or nothing.
    std::optional<std::vector<char>> read(std::string_view url) const;
    // Stores the bytes under a temporary name, renames it into place, then drops the oldest
    // files beyond the bound. False (logged) when the file cannot be written.
    bool store(std::string_view url, std::span<const char> bytes) const;

    // Whether a file name is one of the cache's own (its files and their temporary names).
    static bool isCacheFileName(std::string_view name);

  private:
    void evict() const;

    std::string folder_;
};

}  // namespace zubrel
