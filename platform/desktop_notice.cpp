#include "platform/desktop_notice.h"

#include <algorithm>

#include "content/strings/font_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"

namespace zubrel {

namespace {

// Above every layer the game adds.
constexpr int kNoticeZOrder = 100000;
constexpr float kTextSize = 34;
// Room kept clear on each side of the text, and above and below it on the strip.
constexpr float kSideRoom = 40;
constexpr float kStripPadding = 30;
constexpr float kStripHeight = 120;
constexpr float kStripY = 140;

}  // namespace

void showDesktopNotice(const std::string& text, float seconds, bool covering) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        return;
    }
    const engine::Size visible = director->getVisibleSize();
    // A long text wraps inside the screen; the strip grows to hold its lines.
    // In the interface font, so a share in Thai or Japanese shows its own script.
    engine::Label* label = engine::Label::createWithSystemFont(
        text, zubrel::FontManager::getInstance()->getFontName(), kTextSize);
    if (label) {
        label->setDimensions(visible.width - 2 * kSideRoom, 0);
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
    }
    const float textHeight = label ? label->getContentSize().height : 0;
    const float height =
        covering ? visible.height : std::max(kStripHeight, textHeight + 2 * kStripPadding);
    engine::LayerColor* notice = engine::LayerColor::create(
        {0, 0, 0, static_cast<uint8_t>(covering ? 200 : 160)}, visible.width, height);
    if (!notice) {
        return;
    }
    notice->setPosition(0, covering ? 0 : kStripY);
    if (label) {
        label->setPosition(visible.width / 2, height / 2);
        notice->addChild(label);
    }
    scene->addChild(notice, kNoticeZOrder);
    notice->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::RemoveSelf::create()}));
}

}  // namespace zubrel
