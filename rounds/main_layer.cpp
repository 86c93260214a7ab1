/*
 * Sets up the round's table and keeps it consistent between turns: backdrop, pour column and pot,
 * both glasses, the layout's texts and hearts, the coin strip and finally the menu on top. init
 * fixes that order, because the builders read the drink and margin it stores first. Adverts come
 * back through onGetReward and interstitialDidDismissScreen, which both end in one rebuild of the
 * left glass; fillOrSwap_ and the swap controller decide whether it happens at once or is left
 * pending. The menu and the result panel are held weakly, so they are reached through getters that
 * check they are still attached.
 */
#include "rounds/main_layer.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "app/audio_manager.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "cups/column.h"
#include "cups/cup_rectangle.h"
#include "cups/pot.h"
#include "cups/swap_controller.h"
#include "engine/actions/composite_actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/particles/particle_snow.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/sprites/animate.h"
#include "engine/sprites/animation.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "rounds/coin_get_layer.h"
#include "rounds/cup_data.h"
#include "rounds/hud_layer.h"
#include "rounds/result_layer.h"
#include "rounds/screen_hooks.h"
#include "rounds/table_layout.h"

namespace zubrel {
namespace {

constexpr const char* kCupDataFile = "texture/sorvela2.json";
constexpr const char* kLayoutFile = "cs/main.csb";
// Over the result panel (2) and beside the HUD.
constexpr int kCoinGetZOrder = 3;

// The five flame frames of the fireplace, 0.2 s each, forever.
void addFireplace(engine::Node* background) {
    // Without its first frame there is nothing to place, and the background stays as it is.
    engine::Sprite* fire = engine::Sprite::createWithSpriteFrameName("fireplace_1.png");
    if (!fire) {
        return;
    }
    // The fire is a child of the background, so its place is a fraction of the picture's own size,
    // not of the window: a 720 by 1280 picture puts it at about (519, 873).
    const engine::Size size = background->getContentSize();
    fire->setPosition(0.721F * size.width, 0.682F * size.height);
    background->addChild(fire);
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 5; ++i) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            engine::formatString("fireplace_%d.png", i));
        // The sprite is already on the background here, so a missing frame leaves a still fire
        // showing frame 1.
        if (!frame) {
            return;
        }
        frames.push_back(frame);
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.2F);
    if (!animation) {
        return;
    }
    animation->setRestoreOriginalFrame(true);
    fire->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

}  // namespace

// A controller that fails to build leaves an empty scene, not null, so a non-null result does not
// prove that a round exists.
engine::Scene* MainLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MainLayer* layer = MainLayer::create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool MainLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    finishedRounds_ = GameState::getInstance()->getPlayCount();
    drink_ = Drink::getDrinkOrDefault(GameState::getInstance()->getTheDrink());
    // Half the width beyond the 720 design, used to centre the layout: a 960 wide window gives
    // 120, a 640 wide one gives -40.
    layoutMargin_ = (table::windowSize().width - 720) * 0.5F;
    buildBackground();
    buildColumnAndPot();
    buildLeftCup();
    chooseRightCup(true);
    swapController_ = SwapController::create();
    // buildLayout stands last in the condition, so it runs only when both glasses and the swap
    // controller exist.
    if (!leftCup_ || !rightCup_ || !swapController_ || !buildLayout()) {
        engine::log("MainLayer::init failed to build the round scene");
        return false;
    }
    swapController_->setDelegate(this);
    addChild(swapController_);
    // The strip is optional: without it the round still starts, which is why setGameType tests
    // hud_ before using it.
    if (HUDLayer* hud = HUDLayer::create()) {
        hud->setGameType(NormalMode);
        addChild(hud, 3);
        hud_ = hud;
    }
    AdController::getInstance()->setRewardDelegate(this);
    // Last, because the menu builder is handed this round and may use anything built above.
    initWelcome();
    return true;
}

namespace {

// The builder lives in the shared ScreenHooks, so one installation serves every round, and it can
// be set before the first round exists. It is returned by reference so that setMenuBuilder can
// assign through it.
MainLayer::MenuBuilder& menuBuilder() {
    return ScreenHooks::getInstance()->menu;
}

}  // namespace

void MainLayer::setMenuBuilder(MenuBuilder builder) {
    menuBuilder() = std::move(builder);
}

bool MainLayer::hasMenuBuilder() {
    return static_cast<bool>(menuBuilder());
}

void MainLayer::initWelcome() {
    AudioManager::getInstance()->playBackgroundMusic(drink_->getBgmName(), true);
    if (menuBuilder()) {
        welcome_ = menuBuilder()(*this);
    }
}

// The weak pointer turns null once the menu is destroyed; the parent test also rules out a menu
// that was taken off this round but is still kept alive elsewhere.
engine::Node* MainLayer::getWelcomeLayer() const {
    engine::Node* menu = welcome_.get();
    return menu && menu->getParent() == this ? menu : nullptr;
}

ResultLayer* MainLayer::getResultLayer() const {
    ResultLayer* panel = result_.get();
    return panel && panel->getParent() == this ? panel : nullptr;
}

void MainLayer::onGetReward(int coins) {
    engine::log("coin get");
    settings::write(settings::kRewardTime, static_cast<int>(engine::clock().unixSeconds()));
    // Counts down one per reward and stops at 0: a stored 2 becomes 1, then 0, and later rewards
    // leave it alone.
    const int early = settings::read(settings::kFirstRewardCount);
    if (early > 0) {
        settings::write(settings::kFirstRewardCount, early - 1);
    }
    GameState* state = GameState::getInstance();
    // Stored before the panel is touched, since adjustButtonsState below is given the total read
    // back from the game state.
    state->saveCoin(state->getCoin() + coins);
    ResultLayer* panel = getResultLayer();
    if (panel) {
        panel->adjustButtonsState(state->getCoin());
    }
    if (CoinGetLayer* gain = CoinGetLayer::create()) {
        addChild(gain, kCoinGetZOrder);
    }
    if (panel) {
        panel->runAddCoinAction();
    }
    rebuildLeftCupAfterAdvert();
}

void MainLayer::interstitialDidDismissScreen() {
    rebuildLeftCupAfterAdvert();
}

void MainLayer::rebuildLeftCupAfterAdvert() {
    // A running fill or pour still works with the current glass, so removing it now would pull it
    // out from under them. The flag remembers the request, and several adverts during one turn
    // lead to a single rebuild.
    if (fillOrSwap_ || swapController_->isSwapping()) {
        rebuildPending_ = true;
        return;
    }
    rebuildPending_ = false;
    // The new glass takes the finger exactly when the old one did, and tilts where it would.
    const bool touch = leftTouch_;
    if (leftCup_) {
        leftCup_->removeFromParent(true);
        // The layer's child list owned the glass; the raw pointer must not outlive the removal,
        // even if the build below fails.
        leftCup_ = nullptr;
    }
    buildLeftCup();
    if (!leftCup_) {
        return;
    }
    // buildLeftCup switches the touch on and sets leftTouch_ to true, so the state saved before it
    // has to be put back.
    setLeftTouch(touch);
    applyFillSpeed();
    resetLeftCupSwapShift();
    for (Cup* cup : {leftCup_, rightCup_}) {
        if (cup) {
            cup->resetCupColor();
        }
    }
}

void MainLayer::rebuildLeftCupIfPending() {
    if (rebuildPending_) {
        rebuildLeftCupAfterAdvert();
    }
}

void MainLayer::buildBackground() {
    const engine::Size window = table::windowSize();
    background_ = engine::ui::ImageView::create(drink_->getBGName());
    if (!background_) {
        // An empty image stands in for a missing picture, so background_ is never null for the
        // fireplace or resetBG.
        background_ = engine::ui::ImageView::create();
    }
    background_->setPosition(window.width / 2, window.height / 2);
    addChild(background_);
    if (drink_->getNameKey() == "hot_chocolate") {
        addFireplace(background_);
    } else if (drink_->getNameKey() == "snow_man") {
        if (engine::ParticleSnow* snow = engine::ParticleSnow::createWithTotalParticles(1200)) {
            snow->setTextureFile("texture/snow.png");
            snow->setPosition(400, 1280);
            // Z-order 10 lets the snow fall in front of the callouts (2) and the HUD (3).
            addChild(snow, 10);
        }
    }
}

void MainLayer::buildColumnAndPot() {
    const engine::Vec2 place{table::windowSize().width / 4, table::kColumnY};
    column_ = Column::create(drink_->getColor());
    pot_ = Pot::create(drink_);
    if (pot_) {
        pot_->setPosition(place);
        pot_->setVisible(false);
    }
    if (column_) {
        column_->setPosition(place);
        column_->standBy();
    }
    // The snowman's pot goes behind its stream, every other pot in front of it.
    const bool potFirst = drink_->getNameKey() == "snow_man";
    // Both nodes are added at the same z-order, so the order of adding decides which is drawn in
    // front.
    engine::Node* first = potFirst ? static_cast<engine::Node*>(pot_) : column_;
    engine::Node* second = potFirst ? static_cast<engine::Node*>(column_) : pot_;
    for (engine::Node* node : {first, second}) {
        if (node) {
            addChild(node);
        }
    }
}

bool MainLayer::buildLayout() {
    layoutRoot_ = engine::LayoutLoader::createNode(kLayoutFile);
    if (!layoutRoot_) {
        return false;
    }
    layoutRoot_->setPositionX(layoutRoot_->getPositionX() + layoutMargin_);
    addChild(layoutRoot_);
    scorePanel_ = dynamic_cast<engine::ui::ImageView*>(layoutRoot_->findDescendant("panel"));
    scoreText_ = dynamic_cast<engine::ui::Text*>(layoutRoot_->findDescendant("txt_score"));
    hintText_ = dynamic_cast<engine::ui::Text*>(layoutRoot_->findDescendant("txt_hint"));
    resultText_ = dynamic_cast<engine::ui::Text*>(layoutRoot_->findDescendant("txt_result"));
    promptText_ = dynamic_cast<engine::ui::Text*>(layoutRoot_->findDescendant("txt_promot"));
    coinSprite_ = dynamic_cast<engine::Sprite*>(layoutRoot_->findDescendant("sp_coin"));
    auto* tray = dynamic_cast<engine::ui::ImageView*>(layoutRoot_->findDescendant("tray"));
    for (int i = 0; i < 4; ++i) {
        hearts_[i] = dynamic_cast<engine::Sprite*>(
            layoutRoot_->findDescendant(engine::formatString("heart%d", i + 1)));
    }
    // The casts above give null for a node of the wrong type as well as for a missing one, so this
    // one test covers both.
    if (!scorePanel_ || !scoreText_ || !hintText_ || !resultText_ || !promptText_ || !coinSprite_ ||
        !tray || !hearts_[0] || !hearts_[1] || !hearts_[2] || !hearts_[3]) {
        engine::log("MainLayer: %s lacks a node the round needs", kLayoutFile);
        return false;
    }
    raiseCallouts();
    scorePanel_->setVisible(false);
    scoreText_->setFontName("font/Oswald.ttf");
    scoreText_->setVisible(false);
    // The verdict and prompt show localised words, so they take the interface font too.
    const std::string& font = FontManager::getInstance()->getFontName();
    for (engine::ui::Text* text : {hintText_, resultText_, promptText_}) {
        if (!font.empty()) {
            text->setFontName(font);
        }
    }
    // Read before any text is shown, so these remain the layout's full sizes.
    resultTextSize_ = resultText_->getFontSize();
    promptTextSize_ = promptText_->getFontSize();
    hintText_->setVisible(false);
    resultText_->setOpacity(0);
    promptText_->setOpacity(0);
    // The coin's parent is already shifted by the margin, so subtracting it puts the coin at three
    // quarters of the window: at 960 wide, 720 - 120 = 600 locally.
    coinSprite_->setPositionX(0.75F * table::windowSize().width - layoutMargin_);
    coinSprite_->setOpacity(0);
    tray->loadTexture(drink_->getTrayName(), engine::ui::TextureResType::PLIST);
    setHeartsVisible(false);
    return true;
}

void MainLayer::raiseCallouts() {
    // The verdict, prompt, hint, coin and hearts stand over both glasses, the one swinging
    // back too; the tray and the score panel stay under them.
    engine::Node* callouts = engine::Node::create();
    // Sharing the layout root's position lets the moved nodes keep their local coordinates.
    callouts->setPosition(layoutRoot_->getPosition());
    addChild(callouts, kCalloutsZ);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{resultText_, promptText_, hintText_, coinSprite_,
                                              hearts_[0], hearts_[1], hearts_[2], hearts_[3]}) {
        // Removal drops the parent's reference, possibly the last one; this one keeps the node
        // alive until addChild takes its own.
        const engine::RefPtr<engine::Node> keep(node);
        node->removeFromParent(false);
        callouts->addChild(node);
    }
}

void MainLayer::buildLeftCup() {
    const float width = table::windowSize().width;
    CupRectangle* cup = CupRectangle::create(static_cast<int>(table::kLeftCupWidth),
                                             static_cast<int>(table::kLeftCupHeight), drink_, false,
                                             false, true, 0);
    if (!cup) {
        leftCup_ = nullptr;
        return;
    }
    cup->startTouch();
    leftTouch_ = true;
    const engine::Vec2 rest{table::kLeftCupWidth / 2 + width / 4, table::kCupBaseY};
    cup->setInitPosition(rest);
    // The shift is relative to the resting place, so x ends at three quarters of the window
    // whatever the glass width: at 720 wide, 540.
    cup->setSwapPosShift({0.75F * width - rest.x, 350});
    cup->setDelegate(this);
    addChild(cup);
    leftCup_ = cup;
}

// Only the picture changes here; the column and pot keep the drink they were built with, while the
// next left glass built takes the new one.
void MainLayer::resetBG() {
    drink_ = Drink::getDrinkOrDefault(GameState::getInstance()->getTheDrink());
    background_->loadTexture(drink_->getBGName());
}

void MainLayer::setGameType(GameType mode) {
    mode_ = mode;
    if (hud_) {
        hud_->setGameType(mode);
    }
    if (mode_ == MasterMode) {
        for (Cup* cup : {leftCup_, rightCup_}) {
            if (cup) {
                // 204 of 255 is 80 percent opacity.
                cup->setCupOpacity(204);
            }
        }
    }
}

// Both glasses must exist. They are made visible first, since a fade on a hidden glass would not
// be seen.
void MainLayer::hideCupAnimation() {
    for (Cup* cup : {leftCup_, rightCup_}) {
        cup->setVisible(true);
        cup->cupFadeOut(0.5F);
    }
}

void MainLayer::createData() {
    if (cupListLoaded()) {
        return;
    }
    // Set before reading, so a missing or malformed file is logged once and not tried again in
    // this process.
    cupListLoaded() = true;
    const std::string json = engine::FileUtils::getInstance()->getStringFromFile(kCupDataFile);
    if (!parseCupData(json, cupList())) {
        engine::log("UserManage::LoadUsers parse json error!");
    }
}

// Clamps against the list as loaded so far, so createData has to run first.
void MainLayer::setPVPCupSeq(int sequence) {
    pvpSequence_ = clampSequence(cupList(), sequence);
}

int MainLayer::calculateScore(const std::vector<int>& verdicts) const {
    // The namespace must be spelled out: the bare name would find this method and call itself
    // forever.
    return zubrel::calculateScore(verdicts);
}

}  // namespace zubrel
