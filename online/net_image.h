// A picture given by URL (an avatar, an announcement picture), downloaded once, kept in the
// file cache and shown in a sprite.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/net/http_response.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite.h"

namespace zubrel {

// Never added to a scene: a node only so that a download can keep it alive.
class NetImage : public engine::Node {
  public:
    // The largest picture body taken.
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;

    static NetImage* create() { return engine::create<NetImage>(); }

    // Where the picture goes. Held weakly: a sprite gone before its picture arrives is skipped.
    void setNetImageSprite(engine::Sprite* sprite) { target_ = sprite; }
    // true: the picture at its own size in the sprite's centre; false: a round avatar filling a
    // 250 x 250 sprite.
    void setOriginalImageState(bool ownSize) { ownSize_ = ownSize; }
    // Shows the URL's picture from the cache, or downloads it. Only https URLs (http on
    // loopback) are fetched; anything else is refused, logged, without a request.
    void setNetImageUrl(const std::string& url);
    // Downloads the URL; the answer is applied only if the URL is still this loader's.
    void loadNetImage(const std::string& url);
    void onLoadNetImageComplete(engine::HttpResponse& response);

    const std::string& getUrl() const { return url_; }

  private:
    // Replaces the sprite's "NetImage" child by the decoded picture; false when the bytes are
    // not a PNG or JPEG picture.
    bool show(const char* bytes, std::size_t size);

    engine::WeakPtr<engine::Sprite> target_;
    std::string url_;
    bool ownSize_ = false;
};

}  // namespace zubrel
