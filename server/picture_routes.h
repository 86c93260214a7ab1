// The picture paths beside the game methods: the pictures folder and the social graph's
// avatars, for tests and local play.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "server/http_server.h"
#include "server/picture_folder.h"

namespace zubrel::server {

// The social graph's picture path below this server: <own base>/graph/<id>/picture?...
inline constexpr std::string_view kGraphPrefix = "/graph/";

// The answer to "/pictures/<name>" (the file of that name, or 404) and to
// "/graph/<digits>/picture" with any query (an avatar chosen by the id, or 404); nothing for
// every other target. Pictures go out with caching headers; no name is ever used as a path.
std::optional<Reply> answerPictureRequest(std::string_view target,
                                          const std::shared_ptr<const PictureFolder>& pictures);

}  // namespace zubrel::server
