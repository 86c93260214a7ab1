#include "server/picture_routes.h"

#include "server/announcements.h"

namespace zubrel::server {
namespace {

// A day: the pictures of a running server do not change.
constexpr const char* kCacheControl = "public, max-age=86400, immutable";

Reply pictureReply(const Picture* picture) {
    if (!picture)
        return Reply::empty(404);
    return Reply{200,
                 picture->bytes,
                 picture->contentType,
                 {{"Cache-Control", kCacheControl}, {"ETag", picture->etag}}};
}

}  // namespace

std::optional<Reply> answerPictureRequest(std::string_view target,
                                          const std::shared_ptr<const PictureFolder>& pictures) {
    const bool ownPicture = target.starts_with(kOwnPicturePrefix);
    const bool graphPicture = target.starts_with(kGraphPrefix);
    if (!ownPicture && !graphPicture)
        return std::nullopt;
    if (!pictures)
        return Reply::empty(404);
    if (ownPicture) {
        // The name is only looked up among the folder's file names, never opened.
        return pictureReply(pictures->find(target.substr(kOwnPicturePrefix.size())));
    }
    std::string_view path = target.substr(kGraphPrefix.size());
    path = path.substr(0, path.find('?'));
    constexpr std::string_view suffix = "/picture";
    if (!path.ends_with(suffix))
        return Reply::empty(404);
    return pictureReply(pictures->avatarFor(path.substr(0, path.size() - suffix.size())));
}

}  // namespace zubrel::server
