/*
 * Builds the announcement that challenges are open and sends the player onward from it.
 * installOnRounds gives the round controller a builder that creates the layer, links it to the
 * round and adds it on top. From there the two exits differ: the button has the same round show
 * the challenge selection, while the back key replaces the whole scene with a new main scene. Each
 * exit first takes a reference to the layer, because the layer is removed while its own method is
 * still running.
 */
#include "screens/welcome_back_layer.h"

#include "app/back_key.h"
#include "app/screen_layout.h"
#include "content/game_state/game_state.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "rounds/greeting_character.h"
#include "rounds/main_layer.h"

namespace zubrel {

namespace {

// The announcement shrinks long translations into its area, but not below this size.
constexpr float kSmallestTextSize = 28;

}  // namespace

WelcomeBackLayer::~WelcomeBackLayer() = default;

bool WelcomeBackLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    fonts_ = FontManager::getInstance();
    strings_ = StringManager::getInstance();
    engine::Director* director = engine::Director::getInstance();
    size_ = director->getWinSize();
    if (auto* background = engine::Sprite::create("texture/bg/bg_spring.png")) {
        background->setPosition(size_.width / 2, size_.height / 2);
        addChild(background);
    }
    const engine::Size visible = director->getVisibleSize();
    // The x offset centres a width of 720: it is 0 on a visible width of 720, 40 on 800 and -40 on
    // 640. A missing mascot is only logged and does not stop the announcement.
    if (!addGreetingCharacter(this, {(visible.width - 720) * 0.5F, visible.height + 110})) {
        engine::log("WelcomeBackLayer: the mascot cannot be shown");
    }
    initUI();
    // initUI leaves root_ null when the panel's layout cannot be loaded. That fails the whole
    // layer, as the button leading onward is part of the panel.
    return root_ != nullptr;
}

void WelcomeBackLayer::installOnRounds() {
    MainLayer::setWelcomeBackBuilder([](MainLayer& round) -> engine::Node* {
        WelcomeBackLayer* announcement = create();
        if (!announcement) {
            // A layer that could not be created is reported to the round controller as null, and
            // nothing is added to the round.
            return nullptr;
        }
        announcement->setMainLayer(&round);
        round.addChild(announcement, 100);
        return announcement;
    });
}

void WelcomeBackLayer::initUI() {
    root_ = engine::LayoutLoader::createNode("cs/Layer.csb");
    if (!root_) {
        return;
    }
    root_->setAnchorPoint({0.5F, 0.5F});
    root_->setPosition(size_.width / 2, size_.height / 2);
    addChild(root_, 3);
    if (auto* button = layoutNode<engine::ui::Button>(root_, "Button_1")) {
        button->addClickEventListener([this](engine::Ref* sender) { buttoncallback(sender); });
    }
    if (auto* text = layoutNode<engine::ui::Text>(root_, "Text_1")) {
        text->setString(strings_->getString("unlocked_new_challenge"));
        text->setFontName(fonts_->getFontName());
        text->setFontSize(40);
        // Keeps the text at the fixed 400 by 100 area set next instead of letting it grow with its
        // content; shrinkToFit then works against that same area.
        text->ignoreContentAdaptWithSize(false);
        text->setContentSize({400, 100});
        // Longer translations take two lines, which at 40 overrun the area's height.
        text->shrinkToFit({400, 100}, kSmallestTextSize);
    }
    // Emptied so that whatever text the layout carries for them does not show beside the
    // announcement.
    for (const char* empty : {"Text_2", "Text_3"}) {
        if (auto* text = layoutNode<engine::ui::Text>(root_, empty)) {
            text->setString("");
        }
    }
}

void WelcomeBackLayer::buttoncallback(engine::Ref* /*sender*/) {
    engine::log("WelcomeBackLayer::buttoncallback");
    // Leaving the round drops this layer, so nothing of it is used after the removal.
    const engine::RefPtr<WelcomeBackLayer> self(this);
    // The round is held weakly and may be gone; the announcement still removes itself then.
    if (mainLayer_) {
        mainLayer_->showchallengelayer();
    }
    removeAndUncoverNow();
}

void WelcomeBackLayer::onAndroidBack() {
    // The removal below may drop the last other reference, and the scene is replaced only after
    // it.
    const engine::RefPtr<WelcomeBackLayer> self(this);
    BaseLayer::onAndroidBack();
    // Cleared a moment later, so the release that went home is not acted on again below.
    removeAndUncoverLater();
    engine::Director::getInstance()->replaceScene(MainLayer::createScene());
}

void WelcomeBackLayer::setMainLayer(MainLayer* layer) {
    mainLayer_ = layer;
}

}  // namespace zubrel
