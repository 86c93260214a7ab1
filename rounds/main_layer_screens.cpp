/*
 * Opens the help, the challenge selection and the unlock announcement through builders kept in the
 * ScreenHooks singleton, so that the round controller does not depend on the screens' classes. The
 * setters store a builder there, and the show methods call it with this layer. A builder that is
 * unset or reports failure leads to a log line only.
 */
#include "engine/base/log.h"
#include "platform/vq_platform.h"
#include "rounds/main_layer.h"
#include "rounds/screen_hooks.h"

namespace zubrel {

namespace {

MainLayer::ScreenBuilder& challengeBuilder() {
    return ScreenHooks::getInstance()->challenge;
}

MainLayer::ScreenBuilder& welcomeBackBuilder() {
    return ScreenHooks::getInstance()->welcomeBack;
}

MainLayer::ScreenBuilder& helpBuilder() {
    return ScreenHooks::getInstance()->help;
}

}  // namespace

void MainLayer::setChallengeBuilder(ScreenBuilder builder) {
    challengeBuilder() = std::move(builder);
}

void MainLayer::setWelcomeBackBuilder(ScreenBuilder builder) {
    welcomeBackBuilder() = std::move(builder);
}

void MainLayer::setHelpBuilder(ScreenBuilder builder) {
    helpBuilder() = std::move(builder);
}

void MainLayer::showHelp() {
    // The empty test comes first, so an unset builder is not called.
    if (!helpBuilder() || !helpBuilder()(*this)) {
        engine::log("MainLayer: the help cannot be shown");
    }
}

void MainLayer::showchallengelayer() {
    setLeftTouch(false);
    if (!challengeBuilder() || !challengeBuilder()(*this)) {
        engine::log("MainLayer: the challenge selection cannot be shown");
    }
}

void MainLayer::showwelcomebacklayer() {
    VQPlatform::AdTrack::trackEvent("unlock_challenge");
    if (!welcomeBackBuilder() || !welcomeBackBuilder()(*this)) {
        engine::log("MainLayer: the unlock announcement cannot be shown");
    }
}

}  // namespace zubrel
