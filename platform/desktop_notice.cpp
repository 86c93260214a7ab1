#include "platform/desktop_notice.h"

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

}  // namespace

void showDesktopNotice(const std::string& text, float seconds, bool covering) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        return;
    }
    const engine::Size visible = director->getVisibleSize();
    const float height = covering ? visible.height : 120;
    engine::LayerColor* notice = engine::LayerColor::create(
        {0, 0, 0, static_cast<uint8_t>(covering ? 200 : 160)}, visible.width, height);
    if (!notice) {
        return;
    }
    notice->setPosition(0, covering ? 0 : 140);
    if (engine::Label* label = engine::Label::createWithSystemFont(text, "", 34)) {
        label->setPosition(visible.width / 2, height / 2);
        notice->addChild(label);
    }
    scene->addChild(notice, kNoticeZOrder);
    notice->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::RemoveSelf::create()}));
}

}  // namespace zubrel
