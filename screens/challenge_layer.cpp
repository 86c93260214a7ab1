/*
 * Builds the challenge selection over a round and carries the player's choice back to it.
 * Everything is laid out one screen width to the right and then slid in, so init must build the
 * title and cards before it starts the entrance. A card's index ties together its row in the mode
 * table, its node, its play picture and its button tag. A released card spends energy and restarts
 * the round in its mode, while home or the back key slides the cards out and replaces the scene.
 * Both routes share one lock, so only the first accepted choice counts.
 */
#include "screens/challenge_layer.h"

#include <string>

#include "app/audio_manager.h"
#include "app/screen_layout.h"
#include "app/type_scale.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "platform/record_manager.h"
#include "platform/vq_platform.h"
#include "rounds/energy.h"
#include "rounds/hud_layer.h"
#include "rounds/main_layer.h"
#include "screens/localized_text.h"

namespace zubrel {

namespace {

constexpr const char* kStartSound = "audio/btn_start.mp3";
constexpr const char* kNumberFont = "font/Oswald.ttf";

// What sets one card apart from the others. The row's position in the table is the card's index,
// so reordering rows also reorders the cards on screen.
struct Mode {
    const char* titleKey;
    const char* icon;
    // A pointer to the getter rather than a score, so the best is read when the card is filled.
    int (GameState::*ownBest)() const;
    GameType type;
    // The analytics event of starting the mode.
    const char* event;
    // The card's y in the holder, below a third of the height.
    float belowThird;
};

constexpr Mode kModes[ChallengeLayer::kCards] = {
    {"skilled_challenge", "common/icon_skilled.png", &GameState::getSkilledBestScore, SkilledMode,
     "play_challenge", 120},
    {"master_challenge", "common/icon_master.png", &GameState::getMasterBestScore, MasterMode,
     "play_barrier", 420},
    {"perfect_challenge", "common/icon_perfect.png", &GameState::getPerfectBestScore, PerfectMode,
     "play_perfect", 720},
};

// Interface languages whose card texts need smaller sizes to fit.
bool hasLongCardTexts(const std::string& language) {
    return language == "ru" || language == "ge" || language == "po";
}

// The move is bound to its own node, which lets one sequence run on the layer while it drives the
// title and each card in turn. Coming in, the node starts fast and settles; going out, it starts
// slowly and speeds up.
engine::FiniteTimeAction* slide(engine::Node* node, float dx, bool in) {
    engine::ActionInterval* move = engine::MoveBy::create(0.2F, {dx, 0});
    engine::ActionInterval* eased =
        in ? static_cast<engine::ActionInterval*>(engine::EaseExponentialOut::create(move))
           : engine::EaseExponentialIn::create(move);
    return engine::TargetedAction::create(node, eased);
}

}  // namespace

ChallengeLayer::~ChallengeLayer() = default;

bool ChallengeLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    size_ = engine::Director::getInstance()->getVisibleSize();
    strings_ = StringManager::getInstance();
    initBG();
    initmovelayer();
    // initmovelayer stops at the first card whose layout cannot be loaded and leaves the rest
    // null. Failing here lets the slides and lockChoices use the cards without null checks. A
    // missing title or home button is tolerated instead.
    for (engine::Node* card : cards_) {
        if (!card) {
            return false;
        }
    }
    runenteraction();
    return true;
}

void ChallengeLayer::installOnRounds() {
    MainLayer::setChallengeBuilder([](MainLayer& round) -> engine::Node* {
        ChallengeLayer* screen = create();
        if (!screen) {
            return nullptr;
        }
        // The round is set before the screen is added to it, so the screen already knows its round
        // when it enters the scene.
        screen->setMainLayer(&round);
        round.addChild(screen);
        return screen;
    });
}

// The round is held weakly, so it may go away while this screen lives. The energy panel shown here
// is hidden again once a mode has been paid for.
void ChallengeLayer::setMainLayer(MainLayer* layer) {
    mainLayer_ = layer;
    if (mainLayer_ && mainLayer_->getHudLayer()) {
        mainLayer_->getHudLayer()->showEnergyPanel();
    }
}

void ChallengeLayer::initBG() {
    const Drink* drink = Drink::getDrinkByNameKey(GameState::getInstance()->getTheDrink());
    // An unknown drink costs only the background and the tray; the home button below is still
    // made, so the player can leave.
    if (drink) {
        if (auto* background = engine::ui::ImageView::create(drink->getBGName())) {
            background->setPosition(size_.width / 2, size_.height / 2);
            addChild(background);
        }
        if (auto* tray = engine::ui::ImageView::create(drink->getTrayName(),
                                                       engine::ui::TextureResType::PLIST)) {
            tray->setScale9Enabled(true);
            // Anchored at the middle of its bottom edge, the tray stands on the lower screen edge.
            // At 180 high its middle is at 90, the height where the home button sits.
            tray->setAnchorPoint({0.5F, 0});
            tray->setPosition(size_.width / 2, 0);
            tray->setContentSize({960, 180});
            addChild(tray);
        }
    } else {
        engine::log("ChallengeLayer: no drink \"%s\" for the background",
                    GameState::getInstance()->getTheDrink().c_str());
    }
    const char* home = "btn_home.png";
    homeButton_ = engine::ui::Button::create(home, home, home, engine::ui::TextureResType::PLIST);
    if (homeButton_) {
        homeButton_->setPosition(size_.width / 2, 90);
        // Starts transparent because the entrance fades it in.
        homeButton_->setOpacity(0);
        homeButton_->addClickEventListener(
            [this](engine::Ref* sender) { backbuttoncallback(sender); });
        addChild(homeButton_);
    }
}

void ChallengeLayer::initmovelayer() {
    cardHolder_ = engine::Node::create();
    // The holder itself stays here, and each card moves inside it. With a width of 1080 the holder
    // is at 1645, so a card slid by -1080 ends at 565 on the screen, and the title goes from 1620
    // to 540.
    cardHolder_->setPosition(1.5F * size_.width + 25, size_.height / 2);
    addChild(cardHolder_);
    const std::string font = FontManager::getInstance()->getFontName();
    title_ = engine::ui::Text::create("CHALLENGE", font, 66);
    if (title_) {
        title_->setTextColor(kInk);
        title_->setPosition(1.5F * size_.width, size_.height - 150);
        title_->setString(strings_->getString("challenge"));
        addChild(title_);
    }
    for (int index = 0; index < kCards; ++index) {
        cards_[index] = engine::LayoutLoader::createNode("cs/challengeitem.csb");
        if (!cards_[index]) {
            return;
        }
        // Positions count from the holder at half the height. With a height of 1920, a third is
        // 640, so the cards sit at 520, 220 and -80 in the holder, which is 1480, 1180 and 880 on
        // the screen.
        cards_[index]->setPosition(0, size_.height / 3 - kModes[index].belowThird);
        cardHolder_->addChild(cards_[index]);
        fillCard(index);
    }
}

void ChallengeLayer::fillCard(int index) {
    engine::Node* card = cards_[index];
    const Mode& mode = kModes[index];
    const bool small = hasLongCardTexts(strings_->getLanguage());
    setLocalizedText(layoutNode<engine::ui::Text>(card, "Text_title"), mode.titleKey,
                     small ? 24 : 0);
    setLocalizedText(layoutNode<engine::ui::Text>(card, "Text_world"), "world_s_best",
                     small ? 18 : 0);
    setLocalizedText(layoutNode<engine::ui::Text>(card, "Text_your"), "your_best", small ? 18 : 0);
    setLocalizedText(layoutNode<engine::ui::Text>(card, "Image/Text_play"), "play", small ? 30 : 0);
    // Calls the getter named in the card's row on the game state, so a new mode needs a row and no
    // new branch here.
    const int ownBest = (GameState::getInstance()->*mode.ownBest)();
    // The world's best and the energy cost are the same on the three cards; only the player's own
    // best depends on the mode.
    const std::pair<const char*, int> numbers[] = {
        {"Text_numworld", RecordManager::getInstance()->getWorldBestScore()},
        {"Text_numyour", ownBest},
        {"Image/Text_heartnum", kEnergyCost}};
    for (const auto& [path, value] : numbers) {
        if (auto* number = layoutNode<engine::ui::Text>(card, path)) {
            number->setFontName(kNumberFont);
            number->setString(std::to_string(value));
        }
    }
    if (auto* background = layoutNode<engine::ui::Button>(card, "Button_bg")) {
        background->loadTextures("bg_clg.png", "bg_clg.png", "bg_clg.png");
        // buttoncallback subtracts the 1 again to find the card, so the two must change together.
        background->setTag(index + 1);
        // Raw touch events are used instead of clicks because the play picture grows on press and
        // shrinks on move, release or cancel.
        background->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) {
                buttoncallback(sender, type);
            });
    }
    if (auto* icon = layoutNode<engine::ui::ImageView>(card, "Image_show")) {
        icon->loadTexture(mode.icon);
    }
    playImages_[index] = layoutNode<engine::ui::ImageView>(card, "Image");
}

void ChallengeLayer::runenteraction() {
    if (homeButton_) {
        homeButton_->runAction(engine::FadeIn::create(0.5F));
    }
    // Four slides of 0.2 s and two gaps of 0.05 s make an entrance of 0.9 s.
    runAction(slideAll(-size_.width, true, 0.05F));
}

void ChallengeLayer::runoutaction() {
    if (homeButton_) {
        homeButton_->runAction(engine::FadeOut::create(1.0F));
    }
    // The same distance with the opposite sign takes everything back to its starting place. With
    // gaps of 0.1 s it lasts 1.0 s, as long as the home button's fade; backbuttoncallback has to
    // wait at least that long.
    runAction(slideAll(size_.width, false, 0.1F));
}

engine::FiniteTimeAction* ChallengeLayer::slideAll(float dx, bool in, float gap) {
    // The title, then the cards one after another, with a short gap between cards.
    std::vector<engine::FiniteTimeAction*> steps;
    if (title_) {
        steps.push_back(slide(title_, dx, in));
    }
    for (int index = 0; index < kCards; ++index) {
        if (index > 0) {
            steps.push_back(engine::DelayTime::create(gap));
        }
        steps.push_back(slide(cards_[index], dx, in));
    }
    return engine::Sequence::create(steps);
}

void ChallengeLayer::buttoncallback(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* background = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node gives -1 and is dropped by the range check, as is a tag outside 1
    // to 3.
    const int index = background ? background->getTag() - 1 : -1;
    if (index < 0 || index >= kCards) {
        return;
    }
    // Paying may remove this screen from the round at once; it stays alive to the end.
    const engine::RefPtr<ChallengeLayer> self(this);
    engine::ui::ImageView* play = playImages_[index];
    switch (type) {
        case engine::ui::TouchEventType::BEGAN:
            if (play) {
                play->setScale(1.1F);
            }
            break;
        // A move only returns the picture to its normal size. If the touch then ends as a release,
        // the card is still chosen; a cancel chooses nothing.
        case engine::ui::TouchEventType::MOVED:
        case engine::ui::TouchEventType::CANCELED:
            if (play) {
                play->setScale(1.0F);
            }
            break;
        case engine::ui::TouchEventType::ENDED:
            if (play) {
                play->setScale(1.0F);
            }
            // After a payment or a home press, a late release still resets the picture but cannot
            // spend energy again.
            if (!choiceMade_) {
                payForCard(index);
            }
            break;
    }
    AudioManager::getInstance()->playEffect(kStartSound);
}

void ChallengeLayer::payForCard(int index) {
    if (!mainLayer_) {
        engine::log("ChallengeLayer: no round to start");
        return;
    }
    // The callback holds both objects weakly because it may run after either has gone. It uses its
    // captures and not this, so it can go on to restart the round after removing the screen.
    const engine::WeakPtr<ChallengeLayer> self(this);
    const engine::WeakPtr<MainLayer> round(mainLayer_);
    const GameType mode = kModes[index].type;
    const bool paid = spendEnergy(mainLayer_->getHudLayer(), [self, round, mode] {
        MainLayer* controller = round.get();
        if (!controller) {
            return;
        }
        // The mode is set before the restart below, so the new round begins in it.
        controller->setGameType(mode);
        if (ChallengeLayer* screen = self.get()) {
            screen->removeFromParent();
        }
        if (controller->getHudLayer()) {
            controller->getHudLayer()->hideEnergyPanel();
        }
        controller->restart();
    });
    // When nothing was paid, the cards stay open for another try. The callback may already have
    // removed this screen by now, and the reference held in buttoncallback keeps the members valid
    // for lockChoices.
    if (paid) {
        VQPlatform::AdTrack::trackEvent("play");
        // Each paid start is tracked twice, once as "play" and once under the mode's own event,
        // such as "play_barrier" for the master card.
        VQPlatform::AdTrack::trackEvent(kModes[index].event);
        lockChoices();
    }
}

void ChallengeLayer::lockChoices() {
    // Disabling the buttons is not enough, since the back key calls backbuttoncallback directly;
    // the flag stops that route too.
    choiceMade_ = true;
    for (engine::Node* card : cards_) {
        if (auto* background = layoutNode<engine::ui::Button>(card, "Button_bg")) {
            background->setTouchEnabled(false);
        }
    }
    if (homeButton_) {
        homeButton_->setEnabled(false);
    }
}

void ChallengeLayer::backbuttoncallback(engine::Ref* /*sender*/) {
    if (choiceMade_) {
        return;
    }
    // Locked before the animation starts, so no card can be paid for during the slide-out and a
    // second back press cannot queue another scene change.
    lockChoices();
    AudioManager::getInstance()->playEffect(kButtonSound);
    const engine::WeakPtr<MainLayer> round(mainLayer_);
    // The wait counts from the start of the slide-out, which takes 1.0 s, so the scene changes
    // about half a second after the last card has left.
    runAction(engine::Sequence::create(
        {engine::CallFunc::create([this] { runoutaction(); }), engine::DelayTime::create(1.5F),
         engine::CallFunc::create([round] {
             // If the round has gone meanwhile, only the mode change is skipped; the new scene
             // still opens.
             if (MainLayer* controller = round.get()) {
                 controller->setGameType(NormalMode);
             }
             engine::Director::getInstance()->replaceScene(MainLayer::createScene());
         })}));
}

void ChallengeLayer::onAndroidBack() {
    BaseLayer::onAndroidBack();
    // The sender is ignored there, so passing the screen itself is enough.
    backbuttoncallback(this);
}

}  // namespace zubrel
