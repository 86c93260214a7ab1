/*
 * Keeps the state that glasses share, and gives neutral results for the steps that depend on a
 * glass's shape. One initialiser leaves both lines at 0 for computeLinesPos to fill in; the other
 * takes a known red line and uses the height as the rim. Neither builds pictures or sets the
 * capacity, so a shape has to run those steps itself. The success hint is built hidden, shown on
 * request and hidden again when the drawn level meets the red line.
 */
#include "cups/cup.h"

#include <algorithm>

#include "app/type_scale.h"
#include "content/drink/drink.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "cups/placement.h"
#include "cups/verdict.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/text/label.h"

namespace {

// The hint stays inside the glass's walls, and no smaller than this.
constexpr float kHintWallMargin = 7;
constexpr float kHintSmallestSize = 16;

}  // namespace

Cup::Cup() = default;

Cup::~Cup() = default;

bool Cup::init(int width, int height, zubrel::Drink* drink, bool hasLines, bool /*easyLines*/,
               bool /*skipHint*/) {
    // The fields are set only after the sprite itself has initialised, so a failed cup keeps its
    // defaults.
    if (!engine::Sprite::init()) {
        return false;
    }
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    drink_ = drink;
    hasLines_ = hasLines;
    rimLine_ = 0;
    redLine_ = 0;
    delegate_ = nullptr;
    // Touches are refused until startTouch or setTouchStateEnabled(true) is called.
    touchFill_.setEnabled(false);
    return true;
}

bool Cup::init(int width, int height, zubrel::Drink* drink, int redLine, bool /*skipHint*/) {
    if (!engine::Sprite::init()) {
        return false;
    }
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    drink_ = drink;
    // The rim is copied from the height here, so a later change to height_ does not move it.
    rimLine_ = height_;
    redLine_ = static_cast<float>(redLine);
    delegate_ = nullptr;
    touchFill_.setEnabled(false);
    return true;
}

void Cup::computeLinesPos(bool /*easyLines*/) {}

bool Cup::addSuccessHint(bool skipHint) {
    if (skipHint) {
        // Leaving the hint out counts as success; successHint_ stays null, and the methods that
        // show or retire it then do nothing.
        return true;
    }
    engine::Node* hint = buildSuccessHint(redLine_);
    if (!hint) {
        return false;
    }
    // hideLinesByName finds the hint by this name, so the two strings must stay the same.
    addChild(hint, 1, "SuccessText");
    successHint_ = hint;
    return true;
}

engine::Node* Cup::buildSuccessHint(float baseY) {
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("arrow_up.png");
    engine::Label* label =
        engine::Label::createWithTTF(zubrel::StringManager::getInstance()->getString("success"),
                                     zubrel::FontManager::getInstance()->getFontName(), 24);
    if (!arrow || !label) {
        engine::log("Cup: the success hint cannot be built");
        return nullptr;
    }
    const engine::Size arrowSize = arrow->getContentSize();
    // Both parts are anchored at the middle of their left edge, so they share a centre line and
    // the word starts where the arrow ends.
    arrow->setAnchorPoint({0, 0.5F});
    arrow->setPosition(0, 0);
    label->setAnchorPoint({0, 0.5F});
    label->setPosition(arrowSize.width, 0);
    // White on a pale sky or a white glass reads only with an edge.
    label->enableOutline(zubrel::kInk, 2);
    // A narrow glass gets a smaller word, on two lines if need be, never one past its walls.
    const float room = width_ - 2 * kHintWallMargin - arrowSize.width;
    // With a width of 200 and an arrow 30 wide, room is 200 - 14 - 30 = 156. The word is first
    // shrunk on one line; if that fails it goes back to size 24, wraps at room and is shrunk
    // again. The second result is not checked, so the hint is still built. With no room at all the
    // word stays at 24.
    if (room > 0 && !label->shrinkToFit({room, 0}, kHintSmallestSize)) {
        label->setFontSize(24);
        label->setDimensions(room, 0);
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
        label->shrinkToFit({room, 0}, kHintSmallestSize);
    }

    engine::Node* hint = engine::Node::create();
    hint->addChild(arrow);
    hint->addChild(label);
    // The label is measured here, so this has to follow the fitting above. A label 60 tall beside
    // an arrow 40 tall is then raised by 10, and a shorter label by nothing.
    engine::Vec2 place =
        cups::successHintPosition(width_, baseY, arrowSize, label->getContentSize().width);
    // A word on several lines stands on the line as the arrow does.
    place.y += std::max(0.0F, (label->getContentSize().height - arrowSize.height) / 2);
    hint->setPosition(place);
    // The two moves are relative and cancel out, so the hint returns to its place every 0.6 s and
    // does not drift.
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.3F, {0, 5}), engine::MoveBy::create(0.3F, {0, -5})})));
    hint->setVisible(false);
    return hint;
}

bool Cup::initOutline() {
    // Success by default, so a shape without an outline of its own does not fail to build.
    return true;
}

bool Cup::initDrink() {
    return true;
}

float Cup::getWidth() const {
    return width_;
}

float Cup::getHeight() const {
    return height_;
}

float Cup::getRedLine() const {
    return redLine_;
}

float Cup::getCupHeight() const {
    return 0;
}

void Cup::setInitPosition(engine::Vec2 position) {
    initPosition_ = position;
    setPosition(position);
}

void Cup::setSwapPosShift(engine::Vec2 offset) {
    swapPosShift_ = offset;
}

engine::Vec2 Cup::getSwapPosShift() const {
    return swapPosShift_;
}

void Cup::initOverflow(float /*sourceArea*/, float /*duration*/) {}

void Cup::reset() {}

void Cup::retireSuccessHintAt(float level) {
    // Reaching the line exactly is enough: with a red line of 150, a level of 149.9 keeps the hint
    // and 150 hides it. Only visibility changes, so showSuccessHint can bring it back.
    if (successHint_ && successHint_->isVisible() && level >= redLine_) {
        successHint_->setVisible(false);
    }
}

void Cup::showSuccessHint() {
    if (successHint_) {
        successHint_->setVisible(true);
    }
}

void Cup::initBarrier() {}

void Cup::logdata() {
    engine::log("%.2f,%.2f,%.2f", static_cast<double>(width_), static_cast<double>(height_),
                static_cast<double>(redLine_));
}

void Cup::prepareTouch() {}

bool Cup::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}

void Cup::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void Cup::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void Cup::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void Cup::fillByTouch(float /*dt*/) {}

void Cup::setFillSpeedBySuccessCount(int /*successCount*/) {}

void Cup::startTouch() {
    touchFill_.setEnabled(true);
}

void Cup::stopTouch() {}

void Cup::setTouchStateEnabled(bool enabled) {
    touchFill_.setEnabled(enabled);
}

void Cup::endTouch() {}

void Cup::endFillByTouch() {}

float Cup::computeThresholdAngle() {
    return 0;
}

float Cup::drainBySwap(float /*angle*/) {
    return 0;
}

void Cup::fillBySwap(float /*area*/, float /*time*/) {}

SwapResult Cup::computeResult(float /*area*/) {
    // A shape that does not override this cannot win a round.
    return SwapResult::Bad;
}

void Cup::hideRedLine() {}

void Cup::setCupOpacity(uint8_t /*opacity*/) {}

void Cup::cupFadeOut(float /*duration*/) {}

void Cup::showCup(bool /*visible*/) {}

void Cup::resetCupColor() {}

SwapResult Cup::computeResultByHeight(float level) const {
    // Both lines must be set by now; after the first initialiser they are 0 until computeLinesPos
    // has run.
    return cups::computeResultByHeight(level, rimLine_, redLine_);
}

void Cup::setAreaTotalMax(float areaTotalMax) {
    areaTotalMax_ = areaTotalMax;
    // The touch fill has to work with the same capacity, so change it through this setter and not
    // by assigning the field.
    touchFill_.setAreaTotalMax(areaTotalMax);
}

engine::Color4B Cup::drinkColor() const {
    return (drink_ ? drink_ : zubrel::Drink::getDrinkOrDefault(""))->getColor();
}

void Cup::hideLinesByName() {
    // Absent children are skipped, as a cup may have neither. They are hidden, not removed, so
    // successHint_ still points to a child.
    for (const char* name : {"SuccessText", "RedLine"}) {
        if (engine::Node* child = getChildByName(name)) {
            child->setVisible(false);
        }
    }
}
