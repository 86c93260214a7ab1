/*
 * Judges picture addresses and icons by their text and builds the address of a social picture. An
 * icon passes as a small number or, failing that, as a URL the protocol rules accept. A browser
 * address has its length and bytes checked before its scheme and host.
 */
#include "online/picture_address.h"

#include "content/game_state/server_endpoint.h"
#include "protocol/base_url.h"

namespace zubrel {

bool isAvatarNumber(std::string_view icon) {
    if (icon.empty() || icon.size() > 2 ||
        icon.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    // One or two digits are left here, so std::stoi can neither throw nor overflow.
    const int number = std::stoi(std::string(icon));
    // "0", "7" and "12" pass; "13" is too large, and "07" fails for its leading zero.
    return number <= 12 && (icon.size() == 1 || icon.front() != '0');
}

bool isUploadableIcon(std::string_view icon) {
    return isAvatarNumber(icon) || protocol::isAcceptedPictureUrl(icon);
}

bool isOpenableAddress(std::string_view url) {
    if (url.size() > 1024) {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F || c == '\\') {
            return false;
        }
    }
    for (const std::string_view scheme :
         {std::string_view("https://"), std::string_view("http://")}) {
        if (url.starts_with(scheme)) {
            const std::string_view rest = url.substr(scheme.size());
            const std::size_t hostEnd = rest.find_first_of("/?#");
            const std::string_view authority = rest.substr(0, hostEnd);
            return !authority.empty() && authority.find('@') == std::string_view::npos;
        }
    }
    return false;
}

std::string socialPictureUrl(std::string_view socialId) {
    if (socialId.empty() || socialId.size() > 32 ||
        socialId.find_first_not_of("0123456789") != std::string_view::npos) {
        return {};
    }
    return socialGraphBaseUrl() + "/" + std::string(socialId) + "/picture?width=250&height=250";
}

}  // namespace zubrel
