/*
 * Sends share and bind requests to the social kit or the host, and runs the stored handler once
 * success is reported. Kit callbacks capture nothing and look the controller up through
 * Slot::existing, so an answer arriving after destroyInstance neither touches a deleted object nor
 * creates a new one.
 */
#include "platform/facebook_controller.h"

#include "content/game_state/settings_keys.h"
#include "engine/app/process_slot.h"
#include "engine/config/configuration.h"
#include "platform/android_helper.h"

namespace zubrel {

// Kit answers reach the controller only while it exists.
using Slot = engine::ProcessSlot<FacebookController>;

FacebookController* FacebookController::getInstance() {
    return Slot::getOrCreate([] { return new FacebookController(); });
}

void FacebookController::destroyInstance() {
    Slot::reset();
}

FacebookController::FacebookController() : kit_(makeUnconnectedSocialKit()) {}

// A null kit is replaced by the unconnected one, so kit_ is never null and the other methods call
// it unchecked.
void FacebookController::setSocialKit(std::unique_ptr<SocialKit> kit) {
    kit_ = kit ? std::move(kit) : makeUnconnectedSocialKit();
}

void FacebookController::shareToFacebook(const std::string& title, const std::string& description,
                                         std::function<void()> callback,
                                         const std::string& imageUrl, engine::Ref* owner) {
    // Stored before publishing: a kit may answer before the call returns.
    shareCallback_ = GuardedCallback<>(std::move(callback), owner);
    const LinkShare share{engine::Configuration::getInstance()->getString("store_url"), title,
                          description, imageUrl};
    // The toasts appear even if the controller has gone; only the handler depends on it. A failure
    // leaves the handler unrun.
    kit_->publishFacebookFeed(
        share,
        [] {
            AndroidHelper::getInstance()->showToast(kShareSuccess);
            if (FacebookController* controller = Slot::existing()) {
                controller->facebookShareSuccess();
            }
        },
        [] { AndroidHelper::getInstance()->showToast(kShareFail); });
}

// Reached from the kit's success callback and from host_answers; does nothing when no handler is
// stored or its owner has gone.
void FacebookController::facebookShareSuccess() {
    shareCallback_.run();
}

void FacebookController::sharedrinkToFacebook(const std::string& title, const std::string& text,
                                              const std::string& image) {
    AndroidHelper::getInstance()->shareToFacebook(title, text, image);
}

// The handler is stored before the kit is called, as for a share. A failed binding is silent: the
// handler does not run.
void FacebookController::bindFacebook(std::function<void(int)> callback, engine::Ref* owner) {
    bindCallback_ = GuardedCallback<int>(std::move(callback), owner);
    kit_->bindFacebook(
        [] {
            if (FacebookController* controller = Slot::existing()) {
                controller->bindCallback_.run(0);
            }
        },
        [] {});
}

// The setting is tested first, so the kit is not asked when no binding is remembered.
bool FacebookController::isBindFacebook() {
    return settings::read(settings::kIsFacebookBound) && kit_->isFacebookLogined();
}

void FacebookController::gotoFacebookFansPage() {
    AndroidHelper::getInstance()->openOutsideAppUrl(
        engine::Configuration::getInstance()->getString("fanpage_url"));
}

}  // namespace zubrel
