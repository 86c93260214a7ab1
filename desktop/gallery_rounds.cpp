// The gallery's round pictures: glasses through a turn, verdicts, hearts, HUD, results.
#include <cmath>

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/strings/string_manager.h"
#include "cups/cup_circle.h"
#include "cups/cup_rectangle.h"
#include "cups/cup_trapezoid.h"
#include "cups/cup_triangle_goblet.h"
#include "cups/fill_cup_delegate.h"
#include "cups/swap_controller.h"
#include "cups/touch_fill.h"
#include "desktop/gallery.h"
#include "desktop/gallery_parts.h"
#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "rounds/coin_get_layer.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "rounds/table_layout.h"
#include "screens/welcome_layer.h"

namespace desktop::gallery {

namespace {

// The share picture's score, and when its finger taps the share button.
constexpr int kSharedScore = 8;
constexpr float kShareTapSeconds = 1.0F;

// When the finger goes down in a turn picture, and how long it takes the menu to hand over.
constexpr float kTouchDelay = 0.05F;
constexpr float kMenuHandOver = 1.0F;

// The left glass and one target on the table of the drink of play; a held touch fills the
// left glass and its release pours it into the target, as in a round.
class TurnTable : public engine::Layer, public FillCupDelegate {
  public:
    static TurnTable* create(int shape) { return engine::create<TurnTable>(shape); }
    using engine::Layer::init;
    bool init(int shape);
    void onFillCupFinished(float /*area*/, float seconds, Cup* /*cup*/) override {
        pour_->startSwap(left_, target_, seconds);
    }

  private:
    Cup* left_ = nullptr;
    Cup* target_ = nullptr;
    SwapController* pour_ = nullptr;
};

// A target of `shape` at a size the round draws often.
Cup* buildTarget(int shape, zubrel::Drink* drink) {
    switch (shape) {
        case 1:
            return CupRectangle::create(160, 300, drink, true, false, false, 0);
        case 2:
            return CupTrapezoid::create(160, 270, drink, true, false, false, 0);
        case 3:
            return CupTriangleGoblet::create(210, 300, 60, drink, true, false, false);
        default:
            return CupCircle::create(240, 260, 100, drink, true, false, false);
    }
}

bool TurnTable::init(int shape) {
    if (!engine::Layer::init()) {
        return false;
    }
    zubrel::Drink* drink =
        zubrel::Drink::getDrinkOrDefault(zubrel::GameState::getInstance()->getTheDrink());
    const float width = zubrel::table::windowSize().width;
    const float height = zubrel::table::windowSize().height;
    if (engine::Sprite* background = engine::Sprite::create(drink->getBGName())) {
        background->setPosition(width / 2, height / 2);
        addChild(background, -1);
    }
    if (engine::Sprite* tray = engine::Sprite::createWithSpriteFrameName(drink->getTrayName())) {
        tray->setPosition(width / 2, 90);
        addChild(tray, -1);
    }
    left_ = CupRectangle::create(static_cast<int>(zubrel::table::kLeftCupWidth),
                                 static_cast<int>(zubrel::table::kLeftCupHeight), drink, false,
                                 false, true, 0);
    target_ = buildTarget(shape, drink);
    pour_ = SwapController::create();
    if (!left_ || !target_ || !pour_) {
        return false;
    }
    const engine::Vec2 rest{zubrel::table::kLeftCupWidth / 2 + width / 4, zubrel::table::kCupBaseY};
    left_->setInitPosition(rest);
    left_->setSwapPosShift({0.75F * width - rest.x, target_->getHeight() + 45});
    left_->setDelegate(this);
    left_->startTouch();
    addChild(left_);
    target_->setInitPosition({target_->getWidth() / 2 + 0.75F * width, zubrel::table::kCupBaseY});
    target_->showSuccessHint();
    addChild(target_);
    addChild(pour_);
    return true;
}

// How long a touch fills the left glass with `area` (hold delay included), in whole frames.
float holdForArea(float area) {
    const float speed = cups::fillSpeedBySuccessCount(zubrel::table::kLeftCupWidth,
                                                      zubrel::table::kLeftCupHeight, 0);
    const double seconds = static_cast<double>(cups::kFillDelayMs) / 1000 + area / speed / 1000;
    return static_cast<float>(std::round(seconds / kGalleryFrame) * kGalleryFrame);
}

// The level a rectangle target ends at for each verdict: over the rim within its tolerance,
// just under it, between the red line and the rim, under the red line.
float levelFor(int verdict, const Cup& target) {
    const float rim = target.getHeight();
    const float red = target.getRedLine();
    switch (verdict) {
        case 0:
            return rim + 5;
        case 1:
            return rim - 5;
        case 2:
            return (red + rim - 10) / 2;
        default:
            return red / 2;
    }
}

// A new main scene whose normal-mode button has been pressed.
engine::Scene* playedFromMenu() {
    engine::Scene* scene = menuScene();
    if (zubrel::WelcomeLayer* menu = menuOf(scene)) {
        menu->btnNormalClicked();
    }
    return scene;
}

}  // namespace

engine::Scene* cupScene(int shape, TurnStage stage) {
    engine::Scene* scene = engine::Scene::create();
    TurnTable* table = TurnTable::create(shape);
    if (!table) {
        return scene;
    }
    scene->addChild(table);
    switch (stage) {
        case TurnStage::Empty:
            break;
        case TurnStage::Filling:
            touchLater(table, kTouchDelay, 0);
            break;
        case TurnStage::Pouring:
            touchLater(table, kTouchDelay, 1.2F);
            break;
        case TurnStage::Spilled:
            // Held past full: the whole left glass goes into the target.
            touchLater(table, kTouchDelay, 3.0F);
            break;
    }
    return scene;
}

engine::Scene* verdictScene(int verdict) {
    engine::Scene* scene = playedFromMenu();
    zubrel::MainLayer* round = roundOf(scene);
    // The first glass of a round is always a rectangle, its level the area over its width.
    if (round && round->getRightCup()) {
        const Cup& target = *round->getRightCup();
        const float area = levelFor(verdict, target) * target.getWidth();
        touchLater(round, kMenuHandOver, holdForArea(area));
    }
    return scene;
}

engine::Scene* roundPourScene() {
    engine::Scene* scene = playedFromMenu();
    if (zubrel::MainLayer* round = roundOf(scene)) {
        touchLater(round, kMenuHandOver, 1.2F);
    }
    return scene;
}

engine::Scene* heartsScene() {
    engine::Scene* scene = roundScene(zubrel::PerfectMode);
    if (zubrel::MainLayer* round = roundOf(scene)) {
        round->restart();
        const Cup* target = round->getRightCup();
        if (target) {
            touchLater(round, kTouchDelay, holdForArea(levelFor(3, *target) * target->getWidth()));
        }
    }
    return scene;
}

engine::Scene* hudEnergyScene() {
    zubrel::GameState* state = zubrel::GameState::getInstance();
    // Six points short, the next one due in three minutes.
    constexpr int kSpent = 6;
    state->setEnergyCount(zubrel::GameState::kMaxEnergy - kSpent);
    const auto now = static_cast<int>(engine::clock().unixSeconds());
    state->setEnergyFullTime(now + kSpent * zubrel::GameState::kSecondsPerEnergy - 120);
    return challengeScene();
}

engine::Scene* resultScene(zubrel::GameType mode, int score) {
    engine::Scene* scene = roundScene(mode);
    if (zubrel::MainLayer* round = roundOf(scene)) {
        zubrel::ResultLayer::open(round, score, score, true, score / 5,
                                  zubrel::GameState::getInstance()->getCoin());
    }
    return scene;
}

engine::Scene* backgroundScene(const std::string& drinkKey, zubrel::GameType mode) {
    zubrel::GameState::getInstance()->saveTheDrink(drinkKey);
    engine::Scene* scene = roundScene(mode);
    if (zubrel::MainLayer* round = roundOf(scene)) {
        round->restart();
        // The hint blinks in 0.2 s and stays 0.3 s: the picture is shot while it stands.
        round->scheduleOnce(
            [round](float) {
                round->showHintAnim(zubrel::StringManager::getInstance()->getString("hint_hold"));
            },
            kTouchDelay, "gallery_hint");
    }
    return scene;
}

engine::Scene* shareNoticeScene() {
    engine::Scene* scene = roundScene(zubrel::NormalMode);
    zubrel::MainLayer* round = roundOf(scene);
    zubrel::ResultLayer* panel =
        round ? zubrel::ResultLayer::open(round, kSharedScore, kSharedScore, true, 1,
                                          zubrel::GameState::getInstance()->getCoin())
              : nullptr;
    engine::Node* share = panel ? panel->getRoot()->getChildByName("btn_twitter") : nullptr;
    if (!share) {
        return scene;
    }
    // A tap on the short-message share once the panel is up: the longest notice the desktop
    // shows, the whole share text.
    panel->scheduleOnce(
        [share](float) {
            const engine::Vec2 centre = share->convertToWorldSpace(
                {share->getContentSize().width / 2, share->getContentSize().height / 2});
            engine::Director* director = engine::Director::getInstance();
            director->queueTouchBegan(0, centre);
            director->queueTouchEnded(0, centre);
        },
        kShareTapSeconds, "gallery_share_tap");
    return scene;
}

engine::Scene* coinGainScene() {
    engine::Scene* scene = roundScene(zubrel::NormalMode);
    zubrel::MainLayer* round = roundOf(scene);
    if (zubrel::CoinGetLayer* gain = zubrel::CoinGetLayer::create(); round && gain) {
        round->addChild(gain, 100);
    }
    return scene;
}

}  // namespace desktop::gallery
