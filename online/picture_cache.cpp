/*
 * Keeps each downloaded picture in a file whose name is computed from its URL, so no index has to
 * be stored. Reading and storing compute the same path. A read renews the file's modification
 * time, and the eviction after each successful store sorts by that time to choose what goes.
 */
#include "online/picture_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "protocol/digest.h"

namespace zubrel {
namespace {

constexpr std::string_view kExtension = ".png";
constexpr std::string_view kTemporarySuffix = ".part";
constexpr std::size_t kDigestLength = 32;

// Empty text passes too, so the caller checks the length first.
bool isLowerHex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

bool PictureCache::isCacheFileName(std::string_view name) {
    if (name.size() < kDigestLength + kExtension.size() ||
        !isLowerHex(name.substr(0, kDigestLength))) {
        return false;
    }
    // What follows the digest must match exactly: a picture's name has 32 + 4 = 36 characters, a
    // temporary one 41.
    const std::string_view rest = name.substr(kDigestLength);
    return rest == kExtension || rest == std::string(kExtension) + std::string(kTemporarySuffix);
}

std::string PictureCache::pathFor(std::string_view url) const {
    return (std::filesystem::path(folder_) / (protocol::md5Hex(url) + std::string(kExtension)))
        .string();
}

std::optional<std::vector<char>> PictureCache::read(std::string_view url) const {
    const std::string path = pathFor(url);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // A failure here does not spoil the bytes already read; the file only looks older to evict.
    std::error_code ignored;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
    return bytes;
}

bool PictureCache::store(std::string_view url, std::span<const char> bytes) const {
    const std::string path = pathFor(url);
    const std::string temporary = path + std::string(kTemporarySuffix);
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            engine::log("NetImage: the picture cache file cannot be written");
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // Both names are in one folder, so the rename replaces an older picture in one step and a
    // reader does not meet a half-written file under the final name.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::log("NetImage: the picture cache file cannot be put in place: %s",
                    error.message().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    evict();
    return true;
}

void PictureCache::evict() const {
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
    };
    std::vector<Entry> files;
    std::error_code error;
    // A folder that cannot be opened yields the end iterator, so the loop does nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (!isCacheFileName(name) || !entry.is_regular_file(error)) {
            continue;
        }
        // Pictures are written whole before this runs: a temporary file left is a crash's.
        if (name.ends_with(kTemporarySuffix)) {
            std::filesystem::remove(entry.path(), error);
            continue;
        }
        files.push_back({entry.path(), entry.last_write_time(error)});
    }
    if (files.size() <= kMaxFiles) {
        return;
    }
    std::sort(files.begin(), files.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // The early return above keeps this unsigned subtraction from wrapping. With 503 files, the
    // three at the front, used longest ago, are removed.
    for (std::size_t i = 0; i < files.size() - kMaxFiles; ++i) {
        std::filesystem::remove(files[i].path, error);
    }
}

}  // namespace zubrel
