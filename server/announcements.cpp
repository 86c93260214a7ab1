/*
 * Loads announcements per language from a JSON file and deals them out in rotation. load() parses
 * the file and passes each entry through checkAnnouncement(), which copies the members out and
 * applies the rules that depend on the two type numbers. next() relies on what load() enforces: no
 * list is empty, and "en" is there as the fallback. Stored addresses keep the form they have in
 * the file; resolved() puts the server's base in front on a copy when an answer is built.
 */
#include "server/announcements.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace zubrel::server {
namespace {

const std::set<std::string, std::less<>> kMembers{"title",      "msg",   "btn_title", "type",
                                                  "close_type", "image", "url",       "close_url"};

// An optional minus and one to nine digits, so std::stoi on a checked text can neither throw nor
// overflow: 999999999 still fits a 32-bit int. A missing member reads as empty text and therefore
// fails here too.
bool isDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return !text.empty() && text.size() <= 9 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Two to eight lower-case letters or hyphens: "en" and "pt-br" pass, "EN" and "e" do not.
bool isLanguageCode(std::string_view code) {
    return code.size() >= 2 && code.size() <= 8 &&
           code.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string_view::npos;
}

// https with a host, or a picture of our own folder.
bool isAcceptedAddress(std::string_view address, const PictureFolder& pictures) {
    if (address.rfind(kOwnPicturePrefix, 0) == 0)
        return pictures.contains(address.substr(kOwnPicturePrefix.size()));
    constexpr std::string_view https = "https://";
    if (address.rfind(https, 0) != 0 || address.size() == https.size() || address.size() > 1024)
        return false;
    // Refuses spaces, control characters and non-ASCII bytes. A byte from 0x80 up fails either
    // way: it is negative where char is signed and above 0x7F where it is not.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return c <= 0x20 || c >= 0x7F; });
}

// The first value under that name. A missing member and an empty one both give empty text; has()
// tells them apart.
std::string member(const Announcement& announcement, std::string_view name) {
    for (const auto& [key, value] : announcement) {
        if (key == name)
            return value;
    }
    return {};
}

bool has(const Announcement& announcement, std::string_view name) {
    return std::any_of(announcement.begin(), announcement.end(),
                       [&](const auto& entry) { return entry.first == name; });
}

// Returns empty text for a good entry, otherwise the end of a sentence that load() begins with the
// file, position and language. `out` is filled before the rules are checked, so it is only of use
// on success.
std::string checkAnnouncement(const rapidjson::Value& value, const PictureFolder& pictures,
                              Announcement& out) {
    if (!value.IsObject())
        return "is not an object";
    for (const auto& entry : value.GetObject()) {
        const std::string name(entry.name.GetString(), entry.name.GetStringLength());
        if (!kMembers.contains(name))
            return "has the unknown member \"" + name + "\"";
        if (!entry.value.IsString())
            return "\"" + name + "\" must be a string";
        out.emplace_back(name, std::string(entry.value.GetString(), entry.value.GetStringLength()));
    }
    if (member(out, "title").empty())
        return "needs a \"title\"";
    for (const char* decimal : {"type", "close_type"}) {
        if (!isDecimal(member(out, decimal)))
            return std::string("\"") + decimal + "\" must be a decimal number";
    }
    // Type "0" makes "url" the required member; any other number, such as "3", makes it "image".
    const bool webPage = std::stoi(member(out, "type")) == 0;
    const int closeType = std::stoi(member(out, "close_type"));
    const char* required = webPage ? "url" : "image";
    if (!has(out, required))
        return std::string("needs \"") + required + "\" for its type";
    if ((closeType == 1 || closeType == 2) && member(out, "close_url").empty()) {
        return "needs \"close_url\" for its close type";
    }
    for (const char* address : {"image", "url", "close_url"}) {
        // Only an unused "close_url" may be empty.
        const bool unused =
            std::string_view(address) == "close_url" && member(out, address).empty();
        // An address that is present is checked even when its type does not require it, so an
        // empty "image" is refused beside a valid "url".
        if (has(out, address) && !unused && !isAcceptedAddress(member(out, address), pictures)) {
            return std::string("\"") + address +
                   "\" must be an https address or \"/pictures/<name>\" of a file in the pictures "
                   "folder";
        }
    }
    return {};
}

}  // namespace

bool AnnouncementBook::load(const std::string& path, const PictureFolder& pictures,
                            std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the announcements file " + path;
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    rapidjson::Document document;
    document.Parse(content.str().c_str());
    const std::string where = "the announcements file " + path;
    if (document.HasParseError() || !document.IsObject()) {
        error = where + " is not a JSON object";
        return false;
    }
    for (const auto& language : document.GetObject()) {
        const std::string code(language.name.GetString(), language.name.GetStringLength());
        if (!isLanguageCode(code) || !language.value.IsArray() || language.value.Empty()) {
            error = where + ": \"" + code +
                    "\" must be a lower-case language code with a list of announcements";
            return false;
        }
        // A language code repeated in the file adds to the same list, and the position in an error
        // message counts on from there.
        Language& entries = languages_[code];
        for (const auto& value : language.value.GetArray()) {
            Announcement announcement;
            const std::string problem = checkAnnouncement(value, pictures, announcement);
            if (!problem.empty()) {
                error = where + ": announcement " +
                        std::to_string(entries.announcements.size() + 1) + " of \"" + code + "\" " +
                        problem;
                // Drops the entries accepted so far, so next() cannot serve part of a refused
                // file. The message is built first because clearing destroys `entries`.
                languages_.clear();
                return false;
            }
            entries.announcements.push_back(std::move(announcement));
        }
    }
    if (!languages_.contains("en")) {
        error = where + " has no English (\"en\") announcements to fall back to";
        languages_.clear();
        return false;
    }
    return true;
}

const Announcement* AnnouncementBook::next(std::string_view language) {
    auto found = languages_.find(language);
    if (found == languages_.end())
        found = languages_.find("en");
    if (found == languages_.end())
        return nullptr;
    Language& entries = found->second;
    // The counter is atomic, so concurrent callers each draw a different number without a lock.
    // With three announcements the indexes run 0, 1, 2, 0. The pointer leads into the book and
    // lasts only while its lists stay unchanged.
    return &entries.announcements[entries.turn->fetch_add(1) % entries.announcements.size()];
}

Announcement AnnouncementBook::resolved(const Announcement& announcement,
                                        const std::string& ownBase) {
    Announcement out = announcement;
    for (auto& [name, value] : out) {
        // With the base "B", "/pictures/a.png" becomes "B/pictures/a.png"; https addresses pass
        // through as they are.
        if ((name == "image" || name == "url" || name == "close_url") &&
            value.rfind(kOwnPicturePrefix, 0) == 0) {
            value = ownBase + value;
        }
    }
    return out;
}

}  // namespace zubrel::server
