#include "online/picture_address.h"

#include "content/game_state/server_endpoint.h"
#include "protocol/base_url.h"

namespace zubrel {

bool isAvatarNumber(std::string_view icon) {
    if (icon.empty() || icon.size() > 2 || icon.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const int number = std::stoi(std::string(icon));
    return number <= 12 && (icon.size() == 1 || icon.front() != '0');
}

bool isUploadableIcon(std::string_view icon) {
    return isAvatarNumber(icon) || protocol::isAcceptedPictureUrl(icon);
}

std::string socialPictureUrl(std::string_view socialId) {
    if (socialId.empty() || socialId.size() > 32 ||
        socialId.find_first_not_of("0123456789") != std::string_view::npos) {
        return {};
    }
    return socialGraphBaseUrl() + "/" + std::string(socialId) + "/picture?width=250&height=250";
}

}  // namespace zubrel
