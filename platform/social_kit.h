// The publisher kit's social services as the share and bind facades use them.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zubrel {

// A link share: the page it points to and how it is presented.
struct LinkShare {
    std::string contentUrl;
    std::string contentTitle;
    std::string contentDescription;
    std::string imageUrl;
};

// The kit's social calls; answers arrive later, on the main thread.
class SocialKit {
  public:
    virtual ~SocialKit() = default;

    // Publishes a link share to the social network's feed.
    virtual void publishFacebookFeed(const LinkShare& share, std::function<void()> onComplete,
                                     std::function<void()> onError) = 0;
    // Binds the player's social account to the kit account.
    virtual void bindFacebook(std::function<void()> onComplete, std::function<void()> onError) = 0;
    // Whether the social account is logged in.
    virtual bool isFacebookLogined() = 0;
};

// The kit before its bridge is connected: logs each request and never answers.
std::unique_ptr<SocialKit> makeUnconnectedSocialKit();

}  // namespace zubrel
