/*
 * Asks for a rating through a modal prompt and records the reply. The button handlers and the back
 * key all go through answer, which marks the running app as asked, stores that permanently only
 * for a final reply, re-enables the result panel if there is one, and takes the prompt off the
 * screen. setResultLayer has to be called before the reply, or the panel's buttons are not given
 * back.
 */
#include "rounds/rate_layer.h"

#include "app/app_shell.h"
#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/draw/layer_color.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/host_wrappers.h"
#include "rounds/result_layer.h"

namespace zubrel {

namespace {

constexpr const char* kLayout = "cs/rate.csb";
// Russian's longer title needs a smaller size to fit the panel.
constexpr float kRussianTitleSize = 30;

}  // namespace

bool RateLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    // Added ahead of the layout so that it lies behind it; alpha 128 of 255 darkens the screen
    // underneath by about half.
    addChild(engine::LayerColor::create({0, 0, 0, 128}));
    root_ = addScreenLayout(this, kLayout);
    if (!root_) {
        return false;
    }
    auto* title = layoutNode<engine::ui::Text>(root_, "txt_title");
    auto* message = layoutNode<engine::ui::Text>(root_, "txt_message");
    auto* rate = layoutNode<engine::ui::Button>(root_, "btn_0");
    auto* later = layoutNode<engine::ui::Button>(root_, "btn_1");
    auto* noThanks = layoutNode<engine::ui::Button>(root_, "btn_2");
    if (!title || !message || !rate || !later || !noThanks) {
        return false;
    }
    const StringManager* strings = StringManager::getInstance();
    const std::string& font = FontManager::getInstance()->getFontName();
    title->setFontName(font);
    title->setString(strings->getString("rate_ourapp"));
    if (strings->getLanguage() == "ru") {
        title->setFontSize(kRussianTitleSize);
    }
    message->setFontName(font);
    message->setString(strings->getString("love_our_game"));
    const std::pair<engine::ui::Button*, const char*> buttons[] = {
        {rate, "rate_it"}, {later, "maybe_later"}, {noThanks, "no_thanks"}};
    for (const auto& [button, key] : buttons) {
        button->setTitleText(strings->getString(key));
        button->setTitleFontName(font);
    }
    wireButton(rate, [this] { btnRateClicked(); });
    wireButton(later, [this] { btnLaterClicked(); });
    wireButton(noThanks, [this] { btnNoThanksClicked(); });
    return true;
}

void RateLayer::setResultLayer(ResultLayer* resultLayer) {
    resultLayer_ = resultLayer;
}

void RateLayer::btnRateClicked() {
    answer(true);
    // answer has already taken the prompt off its parent, which may free it, so this line uses no
    // member.
    MiscHelper::getInstance()->review();
}

void RateLayer::btnLaterClicked() {
    answer(false);
}

void RateLayer::btnNoThanksClicked() {
    answer(true);
}

void RateLayer::onAndroidBack() {
    BaseTouchLayer::onAndroidBack();
    // No wired button is involved here, so the click sound has to be played by hand.
    AudioManager::getInstance()->playEffect(kButtonSound);
    answer(false);
}

void RateLayer::answer(bool forGood) {
    if (AppShell* shell = AppShell::getInstance()) {
        // Set for "maybe later" too: the result panel asks only while this status is 0.
        shell->setRateStatus(1);
    }
    if (forGood) {
        settings::write(settings::kRateStatus, 1);
        settings::flush();
    }
    // Opened from the settings there is no panel to give the buttons back to.
    if (ResultLayer* panel = resultLayer_.get()) {
        panel->enableButtons();
    }
    // Comes last, because losing its parent may destroy the prompt and resultLayer_ with it.
    removeFromParent();
}

}  // namespace zubrel
