/*
 * Supplies a stand-alone SocialKit that needs no publisher kit: requests are only logged, and the
 * login query has a fixed answer.
 */
#include "platform/social_kit.h"

#include "engine/base/log.h"

namespace zubrel {
namespace {

class UnconnectedSocialKit final : public SocialKit {
  public:
    // Neither handler is stored or run, so callers must not wait for one to finish their work.
    void publishFacebookFeed(const LinkShare&, std::function<void()>,
                             std::function<void()>) override {
        engine::log("SocialKit: publisher kit not connected, feed share dropped");
    }
    void bindFacebook(std::function<void()>, std::function<void()>) override {
        engine::log("SocialKit: publisher kit not connected, account binding dropped");
    }
    bool isFacebookLogined() override { return false; }
};

}  // namespace

std::unique_ptr<SocialKit> makeUnconnectedSocialKit() {
    return std::make_unique<UnconnectedSocialKit>();
}

}  // namespace zubrel
