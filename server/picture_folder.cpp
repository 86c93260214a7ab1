/*
 * Loads a folder of pictures into memory and serves lookups from there. load checks each
 * candidate's name, size and leading bytes, stores it with its digest, then gathers the avatars;
 * find and avatarFor only read, returning pointers into the map.
 */
#include "server/picture_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "protocol/digest.h"

namespace zubrel::server {
namespace {

// Exactly one dot, and not in front: "cup_1.png" passes, ".png" and "a.b.png" do not.
bool isPlainName(const std::string& name) {
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos || name.find('.', dot + 1) != std::string::npos)
        return false;
    return name.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
           std::string::npos;
}

// The comparison is case-sensitive, so load skips "a.PNG".
std::string contentTypeOf(const std::string& name) {
    const std::string extension = std::filesystem::path(name).extension().string();
    if (extension == ".png")
        return "image/png";
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    return {};
}

// Compares only the leading bytes; nothing is decoded. Any type other than PNG is tested as JPEG.
bool hasSignature(const std::string& bytes, const std::string& contentType) {
    if (contentType == "image/png")
        return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
    return bytes.rfind("\xFF\xD8\xFF", 0) == 0;
}

}  // namespace

bool PictureFolder::load(const std::string& folder, std::string& error) {
    std::error_code code;
    std::filesystem::directory_iterator entries(folder, code);
    if (code) {
        error = "cannot read the pictures folder " + folder + ": " + code.message();
        return false;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::string contentType = contentTypeOf(name);
        // Unsuitable entries are skipped, while an unsuitable picture below fails the whole load.
        if (!entry.is_regular_file(code) || contentType.empty() || !isPlainName(name))
            continue;
        if (entry.file_size(code) > kMaxPictureBytes) {
            error = "the picture " + name + " is larger than 2 MiB";
            return false;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        Picture picture{contentType, "", content.str()};
        if (!file || !hasSignature(picture.bytes, contentType)) {
            error = "the picture " + name + " cannot be read or is not the format its name says";
            return false;
        }
        picture.etag = "\"" + protocol::md5Hex(picture.bytes) + "\"";
        pictures_.emplace(name, std::move(picture));
    }
    // Runs after the map is filled, so its sorted keys give the avatars their name order. Map
    // nodes do not move, so the pointers hold.
    for (const auto& [name, picture] : pictures_) {
        if (name.rfind("avatar_", 0) == 0)
            avatars_.push_back(&picture);
    }
    return true;
}

const Picture* PictureFolder::find(std::string_view name) const {
    const auto found = pictures_.find(name);
    return found == pictures_.end() ? nullptr : &found->second;
}

const Picture* PictureFolder::avatarFor(std::string_view socialId) const {
    // The empty test also protects the remainder below from division by zero.
    if (avatars_.empty() || socialId.empty() || socialId.size() > 32 ||
        socialId.find_first_not_of("0123456789") != std::string_view::npos) {
        return nullptr;
    }
    // The id's remainder, digit by digit: ids longer than any integer type still choose.
    std::size_t remainder = 0;
    // With three avatars, "125" gives 1, then 12 % 3 = 0, then 5 % 3 = 2, the same as 125 % 3. A
    // different number of avatars can change an id's picture.
    for (const char digit : socialId)
        remainder = (remainder * 10 + static_cast<std::size_t>(digit - '0')) % avatars_.size();
    return avatars_[remainder];
}

}  // namespace zubrel::server
