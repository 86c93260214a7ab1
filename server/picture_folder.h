// The pictures the server hands out: the files of one folder, read once at start.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zubrel::server {

struct Picture {
    std::string contentType;  // "image/png" or "image/jpeg"
    std::string etag;         // quoted digest of the bytes
    std::string bytes;
};

// A picture larger than this is refused at load: the game takes no bigger body.
inline constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;

class PictureFolder {
  public:
    // Reads every PNG and JPEG file directly in `folder` whose name is letters, digits, "_",
    // "-" and one "." before the extension. False, with the reason, when the folder cannot be
    // read or a picture is too large or not the format its extension says.
    bool load(const std::string& folder, std::string& error);

    // The picture of that file name; null for any name that is not one of the folder's files.
    const Picture* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // One of the avatars ("avatar_*" files, in name order) chosen by a decimal social id, the
    // same one for the same id; null when the folder has no avatar or the id is not digits.
    const Picture* avatarFor(std::string_view socialId) const;

  private:
    std::map<std::string, Picture, std::less<>> pictures_;
    std::vector<const Picture*> avatars_;
};

}  // namespace zubrel::server
