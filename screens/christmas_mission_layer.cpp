/*
 * Builds a dialog that compares a stored win count with three milestones. init loads the layout,
 * wires its button, has localise fill and place the texts, and then passes the count from the
 * settings to showWins. Both methods reach their nodes through root_, so init gives up before
 * calling them when the layout fails. The button and the back key both remove the dialog, but by
 * different calls.
 */
#include "screens/christmas_mission_layer.h"

#include <cstdio>
#include <string>

#include "app/audio_manager.h"
#include "app/back_key.h"
#include "app/screen_layout.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/string_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/localized_text.h"

namespace zubrel {

namespace {

// The localised format with one "%s" filled in, cut to the game's 99-character buffer.
std::string formatWins(const std::string& format, int wins) {
    const std::string count = std::to_string(wins);
    // Puts the number where "%s" stands: "Won %s times" with 12 gives "Won 12 times", as at + 2
    // skips both characters. A format without "%s" is kept unchanged, so the number is not shown.
    const std::size_t at = format.find("%s");
    std::string text =
        at == std::string::npos ? format : format.substr(0, at) + count + format.substr(at + 2);
    return text.substr(0, 99);
}

}  // namespace

ChristmasMissionLayer::~ChristmasMissionLayer() = default;

bool ChristmasMissionLayer::init() {
    if (!BaseTouchLayer::init()) {
        return false;
    }
    margin_ = layoutMargin();
    root_ = addScreenLayout(this, "cs/christmas_mission.csb");
    if (!root_) {
        return false;
    }
    panel_ = layoutNode<engine::ui::ImageView>(root_, "panel");
    okButton_ = layoutNode<engine::ui::Button>(root_, "panel/btn_ok");
    if (okButton_) {
        okButton_->setPressedActionEnabled(true);
        okButton_->addClickEventListener([this](engine::Ref*) { btnOKClicked(); });
    }
    localise();
    showWins(settings::read(settings::kMonthlyWinCount201701));
    return true;
}

void ChristmasMissionLayer::localise() {
    auto* title = layoutNode<engine::ui::Text>(root_, "panel/title");
    auto* mission = layoutNode<engine::ui::Text>(root_, "panel/txt_bg/mission_txt");
    auto* missionDate = layoutNode<engine::ui::Text>(root_, "panel/txt_bg/mission_date");
    auto* date = layoutNode<engine::ui::Text>(root_, "panel/txt_bg/date");
    setLocalizedText(title, "monthly_mission");
    setLocalizedText(mission, "get_christmas_drinks");
    if (mission) {
        // The text node must stop sizing itself to its content first, or the fixed 400 by 100 area
        // would not hold.
        mission->ignoreContentAdaptWithSize(false);
        mission->setContentSize({400, 100});
    }
    setLocalizedText(missionDate, "date");
    if (missionDate && date) {
        // Needs the width of the label just translated: a label at x 100 that is 80 wide puts the
        // date at 190.
        date->setPositionX(missionDate->getPositionX() + missionDate->getContentSize().width + 10);
    }
    const std::string language = StringManager::getInstance()->getLanguage();
    // These shifts add to the current positions, so a second run on the same nodes would move them
    // again.
    if ((language == "ru" || language == "ge") && title && mission) {
        title->setFontSize(25);
        title->setPositionX(title->getPositionX() + 10);
        mission->setPositionY(mission->getPositionY() + 10);
    }
    if ((language == "zh" || language == "tzh") && mission) {
        mission->setPositionY(mission->getPositionY() - 10);
    }
    if (language == "ru" && missionDate && date) {
        missionDate->setPositionY(missionDate->getPositionY() - 5);
        date->setPositionY(date->getPositionY() - 5);
    }
}

void ChristmasMissionLayer::showWins(int wins) {
    if (auto* message = layoutNode<engine::ui::Text>(root_, "panel/win_message")) {
        setLocalizedText(message, "win_times");
        message->setString(formatWins(message->getString(), wins));
    }
    const int milestones[] = {10, 50, 100};
    for (int i = 0; i < 3; ++i) {
        const std::string path = "panel/win_" + std::to_string(i + 1);
        auto* mark = layoutNode<engine::ui::Text>(root_, path);
        // Each mark is judged alone: 50 wins turn win_1 and win_2 red and leave win_3 in its
        // layout colour.
        if (mark && wins >= milestones[i]) {
            mark->setTextColor({255, 0, 0, 255});
        }
    }
    if (auto* slider = layoutNode<engine::ui::Slider>(root_, "panel/mission_slider")) {
        // The last milestone is 100, so the count serves directly as the percentage; touch is off
        // because the slider only displays it.
        slider->setPercent(wins);
        slider->setTouchEnabled(false);
    }
}

void ChristmasMissionLayer::btnOKClicked() {
    removeAndUncoverNow();
}

void ChristmasMissionLayer::onAndroidBack() {
    BaseTouchLayer::onAndroidBack();
    AudioManager::getInstance()->playEffect(kButtonSound);
    removeAndUncoverLater();
}

}  // namespace zubrel
