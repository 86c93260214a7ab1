/*
 * Gets a picture by URL, decodes it and hangs it on the target sprite as a child. setNetImageUrl
 * tries the cache first and otherwise has loadNetImage send a request, whose answer is shown and
 * then cached. The target and the size mode must be set before the URL, since a cached picture is
 * shown during that call.
 */
#include "online/net_image.h"

#include <span>
#include <vector>

#include "cups/cir_cular_node.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/render/texture.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/image.h"
#include "online/picture_cache.h"
#include "protocol/base_url.h"

namespace zubrel {
namespace {

constexpr const char* kChildName = "NetImage";
// A round avatar fills a target of this size.
constexpr float kAvatarSide = 250.0F;

PictureCache cache() {
    return PictureCache(engine::FileUtils::getInstance()->getWritablePath());
}

}  // namespace

void NetImage::setNetImageUrl(const std::string& url) {
    // Recorded before the address check, so even a refused address makes the answer for an
    // earlier, different URL stale.
    url_ = url;
    if (!protocol::isAcceptedPictureUrl(url)) {
        engine::log("NetImage: a picture address that is not https is not fetched");
        return;
    }
    if (const auto cached = cache().read(url)) {
        show(cached->data(), cached->size());
        return;
    }
    loadNetImage(url);
}

void NetImage::loadNetImage(const std::string& url) {
    if (!protocol::isAcceptedPictureUrl(url)) {
        engine::log("NetImage: a picture address that is not https is not fetched");
        return;
    }
    engine::HttpRequest* request = engine::create<engine::HttpRequest>();
    // url_ is not set here, so the answer to a direct call is dropped unless the loader already
    // holds this URL.
    request->setUrl(url);
    // The answer says which URL it is for; a loader given another URL since drops it.
    request->setTag(url);
    request->setSecureRedirectsOnly(url.starts_with("https://"));
    request->setMaxBodyBytes(kMaxPictureBytes);
    request->setCallback(this, &NetImage::onLoadNetImageComplete);
    engine::HttpClient::getInstance()->send(request);
}

void NetImage::onLoadNetImageComplete(engine::HttpResponse& response) {
    if (!response.succeeded || !response.request || response.request->tag() != url_) {
        return;
    }
    // Only bytes that decode reach the cache. A sprite that has gone still counts as success, so
    // its picture is stored for next time.
    if (!show(response.body.data(), response.body.size())) {
        return;
    }
    cache().store(url_, response.body);
}

bool NetImage::show(const char* bytes, std::size_t size) {
    engine::Image image;
    // Decoding comes before the target check, so false means bad bytes only; true does not promise
    // that a picture was shown.
    if (size == 0 ||
        !image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes), size)) {
        return false;
    }
    engine::Sprite* target = target_.get();
    if (target == nullptr) {
        return true;
    }
    const float width = static_cast<float>(image.getWidth());
    const float height = static_cast<float>(image.getHeight());
    const std::span<const uint8_t> pixels = image.getData();
    engine::Texture* texture = engine::Texture::create(
        image.getWidth(), image.getHeight(), std::vector<uint8_t>(pixels.begin(), pixels.end()));
    engine::Sprite* picture = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (picture == nullptr) {
        return true;
    }
    // The old picture goes only once the new one is ready, so a failed decode leaves it in place.
    target->removeChildByName(kChildName);
    const engine::Size targetSize = target->getContentSize();
    if (ownSize_) {
        picture->setPosition(targetSize.width * 0.5F, targetSize.height * 0.5F);
        target->addChild(picture, 0, kChildName);
        return true;
    }
    CirCularNode* round = CirCularNode::create(width * 0.5F);
    if (round == nullptr) {
        return true;
    }
    round->setClipNode(picture);
    round->setPosition(kAvatarSide * 0.5F, kAvatarSide * 0.5F);
    // The scale goes by height: a 500 x 500 picture gets 0.5 and comes out 250 on each side.
    round->setScale(kAvatarSide / height);
    target->addChild(round, 0, kChildName);
    return true;
}

}  // namespace zubrel
