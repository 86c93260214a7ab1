/*
 * Puts the right avatar on sprites that are reused for different players. showNetAvatar sends a
 * URL through a loader kept as a child of the holder, and for other icons calls forgetNetAvatar
 * before it picks a placeholder.
 */
#include "online/net_avatar.h"

#include "engine/sprites/sprite.h"
#include "online/duel_opponent.h"
#include "online/net_image.h"

namespace zubrel {
namespace {

// The child NetImage gives its target for a downloaded picture.
constexpr const char* kDownloadedPicture = "NetImage";

// "1" to "12" exactly: the placeholder of that number.
int placeholderNumber(const std::string& icon) {
    for (int number = 1; number <= kPlaceholderAvatars; ++number) {
        if (icon == std::to_string(number)) {
            return number;
        }
    }
    return 0;
}

}  // namespace

NetImage* showNetAvatar(engine::Node* holder, engine::Sprite* sprite, const std::string& icon,
                        int otherNumber) {
    if (!holder || !sprite) {
        return nullptr;
    }
    auto* loader = dynamic_cast<NetImage*>(holder->getChildByName(kNetAvatarLoader));
    const AvatarPicture picture = avatarPicture(icon);
    if (picture.kind == AvatarPicture::Kind::Download) {
        if (!loader) {
            loader = NetImage::create();
            if (!loader) {
                return nullptr;
            }
            holder->addChild(loader, 0, kNetAvatarLoader);
        }
        // The same URL keeps the picture already shown. This test must come before setNetImageUrl,
        // which overwrites the URL compared here.
        if (loader->getUrl() != icon) {
            sprite->removeChildByName(kDownloadedPicture);
        }
        // The sprite has to be set before the URL, because a cached picture is shown inside
        // setNetImageUrl itself.
        loader->setNetImageSprite(sprite);
        loader->setNetImageUrl(icon);
        return loader;
    }
    forgetNetAvatar(holder, sprite);
    if (const int number = placeholderNumber(icon); number > 0) {
        sprite->setTexture(placeholderAvatarFile(number));
    } else if (otherNumber >= 1 && otherNumber <= kPlaceholderAvatars) {
        sprite->setTexture(placeholderAvatarFile(otherNumber));
    }
    return nullptr;
}

void forgetNetAvatar(engine::Node* holder, engine::Sprite* sprite) {
    if (holder) {
        // The loader stays on the holder, ready for the next URL.
        if (auto* loader = dynamic_cast<NetImage*>(holder->getChildByName(kNetAvatarLoader))) {
            loader->clearUrl();
        }
    }
    if (sprite) {
        sprite->removeChildByName(kDownloadedPicture);
    }
}

}  // namespace zubrel
