// The announcements get_announce answers: a JSON file of announcements per language, checked
// whole when it is loaded.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/picture_folder.h"

namespace zubrel::server {

// One announcement: its members as the game reads them, all texts.
using Announcement = std::vector<std::pair<std::string, std::string>>;

// The prefix of a picture this server serves itself; answered as a full loopback URL.
inline constexpr std::string_view kOwnPicturePrefix = "/pictures/";

class AnnouncementBook {
  public:
    // Reads the file: an object from language code to a non-empty list of announcements, "en"
    // among them. Each announcement has only the members "title" (required), "msg",
    // "btn_title", "type" and "close_type" (decimal, required), "image" (required unless type
    // is 0), "url" (required when type is 0) and "close_url" (required for close types 1 and
    // 2), all strings; every address is https or one of `pictures` as "/pictures/<name>".
    // False, with a reason naming the language, the entry and the member, otherwise.
    bool load(const std::string& path, const PictureFolder& pictures, std::string& error);

    // The next announcement of the language, the languages' own in turn; English when the
    // language has none. "/pictures/" addresses are given `ownBase` in front. Null when no
    // file was loaded.
    const Announcement* next(std::string_view language);
    // An announcement with its own pictures' addresses made absolute.
    static Announcement resolved(const Announcement& announcement, const std::string& ownBase);

  private:
    struct Language {
        std::vector<Announcement> announcements;
        std::unique_ptr<std::atomic<std::size_t>> turn =
            std::make_unique<std::atomic<std::size_t>>(0);
    };
    std::map<std::string, Language, std::less<>> languages_;
};

}  // namespace zubrel::server
