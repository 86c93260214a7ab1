/*
 * Builds the panel shown when a round ends, fills in its numbers and runs the effects that go with
 * it. init picks a layout by mode, wires its buttons and starts fading the music; the destructor
 * puts the saved volume back. setData has to come after init and before
 * onEnterTransitionDidFinish, which uses the stored score, record flag and coins to play the
 * record sound, set the buttons and perhaps ask for a rating. The duel form binds none of the
 * score texts, so code that touches them must check the mode first.
 */
#include "rounds/result_layer.h"

#include <functional>
#include <string>
#include <utility>

#include "app/app_shell.h"
#include "app/audio_manager.h"
#include "app/base_touch_layer.h"
#include "app/screen_layout.h"
#include "app/swallow_touches.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/font_manager.h"
#include "content/strings/string_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/notification_center.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/sprites/sprite.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "platform/android_helper.h"
#include "platform/record_manager.h"
#include "platform/vq_platform.h"
#include "rounds/main_layer.h"
#include "rounds/rate_layer.h"

namespace zubrel {

namespace {

constexpr const char* kFadeKey = "fadeMusic";
constexpr const char* kRetryPauseKey = "retryPause";
constexpr const char* kNumberFont = "font/Oswald.ttf";
constexpr const char* kRankImg = "showRankImg";
constexpr const char* kGameImg = "showGameImg";
constexpr const char* kRankPicture = "texture/vic.png";
constexpr const char* kGamePicture = "texture/gam.png";
constexpr int kRateZOrder = 10;
// A tenth of full volume goes every tenth of a second, so full volume fades in about one second
// and half volume in about half a second.
constexpr float kFadeInterval = 0.1F;
constexpr float kFadeStep = 0.1F;
constexpr std::size_t kShareTextLimit = 99;

// Whatever is neither a normal round nor a duel gets the challenge layout, a mode added later
// included.
const char* layoutFor(GameType mode) {
    switch (mode) {
        case NormalMode:
            return "cs/result.csb";
        case PvpMode:
            return "cs/result_pvp.csb";
        default:
            return "cs/result_ch.csb";
    }
}

float windowWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

// The share and bind buttons press without the button sound.
void wireSilentButton(engine::ui::Button* button, std::function<void()> onClick) {
    // Callers pass layout lookups unchecked, so an absent button is simply left out.
    if (!button) {
        return;
    }
    button->setPressedActionEnabled(true);
    button->addClickEventListener([onClick = std::move(onClick)](engine::Ref*) { onClick(); });
}

// The new-record ribbon's words fit between its tails, and no smaller than this.
constexpr float kRibbonWordsWidth = 200;
constexpr float kSmallestWordSize = 16;

// A title in the interface font with its localised text.
void localise(engine::ui::Text* text, const char* key) {
    text->setFontName(FontManager::getInstance()->getFontName());
    text->setString(StringManager::getInstance()->getString(key));
}

}  // namespace

ResultLayer* ResultLayer::create(GameType mode) {
    // Tracked before the build, so an attempt that then returns null is counted too.
    VQPlatform::AdTrack::trackEvent("display_result");
    return engine::create<ResultLayer>(mode);
}

ResultLayer::~ResultLayer() {
    // Both observers captured `this`, so they must be gone before the panel is.
    engine::NotificationCenter::getInstance()->removeObserver(this, kRankImg);
    engine::NotificationCenter::getInstance()->removeObserver(this, kGameImg);
    restoreMusic();
}

bool ResultLayer::init() {
    return init(NormalMode);
}

bool ResultLayer::init(GameType mode) {
    // Taken first: a panel that fails to build still gives back this volume when it goes.
    savedMusicVolume_ = engine::audio().getBackgroundMusicVolume();
    if (!BaseLayer::init()) {
        return false;
    }
    mode_ = mode;
    margin_ = layoutMargin();
    addChild(engine::LayerColor::create({0, 0, 0, 128}));
    root_ = addScreenLayout(this, layoutFor(mode));
    if (!root_) {
        return false;
    }
    retryButton_ = layoutNode<engine::ui::Button>(root_, "btn_retry");
    // Retry is required, since pauseRetryForAdvert uses it unchecked; the share and bottom-row
    // buttons may be missing without failing the build.
    if (!retryButton_ || !buildTexts()) {
        return false;
    }
    wireButton(retryButton_, [this] { btnRetryClicked(); });
    pauseRetryForAdvert();
    buildShareButtons();
    if (!buildFreeCoinButton() || !buildMoreGamesButton()) {
        engine::log("content error: the result panel's pictures are missing");
        return false;
    }
    buildBottomRow();
    observeRankingPictures();
    prepareTouch();
    schedule([this](float dt) { fadeMusic(dt); }, kFadeKey, kFadeInterval);
    return true;
}

bool ResultLayer::buildTexts() {
    // A duel leaves the text pointers null, and setData returns early for the same mode to match.
    if (mode_ == PvpMode) {
        return true;
    }
    auto* scoreTitle = layoutNode<engine::ui::Text>(root_, "txt_score_title");
    scoreText_ = layoutNode<engine::ui::Text>(root_, "txt_score");
    auto* bestTitle = layoutNode<engine::ui::Text>(root_, "txt_best_score_title");
    bestText_ = layoutNode<engine::ui::Text>(root_, "txt_best_score");
    newText_ = layoutNode<engine::ui::Text>(root_, "txt_new");
    newRecordImage_ = layoutNode<engine::ui::ImageView>(root_, "new_record");
    auto* panel = layoutNode(root_, "panel");
    if (!scoreTitle || !scoreText_ || !bestTitle || !bestText_ || !newText_ || !newRecordImage_ ||
        !panel) {
        return false;
    }
    localise(scoreTitle, "score");
    scoreText_->setFontName(kNumberFont);
    localise(bestTitle, "best_score");
    bestTitle->setTextHorizontalAlignment(engine::TextHAlignment::Right);
    bestText_->setFontName(kNumberFont);
    localise(newText_, "new");
    // The ribbon's words are a label, so every language reads its own.
    if (auto* ribbonWords = layoutNode<engine::ui::Text>(newRecordImage_, "txt_new_record")) {
        localise(ribbonWords, "new_record");
        ribbonWords->shrinkToFit({kRibbonWordsWidth, 0}, kSmallestWordSize);
    }
    // An anchor is a fraction of the width, so the right edge lies (1 - anchor) widths past the
    // position: x 200, width 120 and anchor 0.5 give 260. The left edge of newText_ is then put
    // there; anchored at 0.5 and 40 wide, it gets position 280. Both texts must already be
    // localised, as their widths depend on the words.
    const float titleRight = bestTitle->getPositionX() + (1 - bestTitle->getAnchorPoint().x) *
                                                             bestTitle->getContentSize().width;
    newText_->setPositionX(titleRight +
                           newText_->getAnchorPoint().x * newText_->getContentSize().width);
    newText_->setVisible(false);

    // Normal rounds show coins and the other modes the world best in their place, so the bonus and
    // total-coin pointers stay null outside NormalMode.
    if (mode_ == NormalMode) {
        auto* bonusTitle = layoutNode<engine::ui::Text>(root_, "txt_bonus_title");
        bonusText_ = layoutNode<engine::ui::Text>(root_, "txt_bonus");
        bonusCoin_ = layoutNode<engine::Sprite>(root_, "sp_coin");
        plusText_ = layoutNode<engine::ui::Text>(root_, "txt_plus");
        totalCoinText_ = layoutNode<engine::ui::Text>(root_, "txt_total_coin");
        if (!bonusTitle || !bonusText_ || !bonusCoin_ || !plusText_ || !totalCoinText_) {
            return false;
        }
        localise(bonusTitle, "bonus");
        bonusText_->setFontName(kNumberFont);
        totalCoinText_->setFontName(kNumberFont);
        totalCoinText_->setString(std::to_string(GameState::getInstance()->getCoin()));
    } else {
        auto* worldTitle = layoutNode<engine::ui::Text>(root_, "txt_world_title");
        auto* worldScore = layoutNode<engine::ui::Text>(root_, "txt_world_score");
        auto* line = layoutNode(root_, "line_black_1");
        if (!worldTitle || !worldScore || !line) {
            return false;
        }
        localise(worldTitle, "world_s_best");
        worldScore->setFontName(kNumberFont);
        worldScore->setString(std::to_string(RecordManager::getInstance()->getWorldBestScore()));
        line->setVisible(true);
        line->setScaleY(2);
    }

    panelCoin_ = engine::Sprite::createWithSpriteFrameName("coin.png");
    if (!panelCoin_) {
        return false;
    }
    const engine::Size panelSize = panel->getContentSize();
    // In the panel's own coordinates: a panel of 400 by 300 and a coin 40 wide give (160, 30).
    panelCoin_->setPosition(
        {0.5F * panelSize.width - panelCoin_->getContentSize().width, 0.1F * panelSize.height});
    panel->addChild(panelCoin_);
    newRecordImage_->setVisible(false);
    return true;
}

void ResultLayer::buildShareButtons() {
    // The duel layout nests the share buttons under its panel node; the others keep them at the
    // root.
    const std::string parent = mode_ == PvpMode ? "panel/" : "";
    shareButton_ = layoutNode<engine::ui::Button>(root_, parent + "btn_facebook");
    tweetButton_ = layoutNode<engine::ui::Button>(root_, parent + "btn_twitter");
    wireSilentButton(shareButton_, [this] { btnFacebookClicked(); });
    wireSilentButton(tweetButton_, [this] { btnTwitterClicked(); });
    if (shareButton_ && settings::read(settings::kFacebookShared)) {
        shareButton_->loadTextures("btn_facebook_share.png", "btn_facebook_share.png",
                                   "btn_facebook_share.png", engine::ui::TextureResType::PLIST);
    }
    if (tweetButton_ && settings::read(settings::kTwitterShared)) {
        tweetButton_->loadTextures("btn_twitter_share.png", "btn_twitter_share.png",
                                   "btn_twitter_share.png", engine::ui::TextureResType::PLIST);
    }
}

void ResultLayer::buildBottomRow() {
    bottomRow_ = layoutNode(root_, "buttons_0");
    // The row is optional: without it the five button pointers stay null, which setRankingPicture
    // allows for.
    if (!bottomRow_) {
        return;
    }
    homeButton_ = layoutNode<engine::ui::Button>(bottomRow_, "btn_home");
    buyButton_ = layoutNode<engine::ui::Button>(bottomRow_, "btn_buy");
    rankingButton_ = layoutNode<engine::ui::Button>(bottomRow_, "btn_ranking");
    challengeButton_ = layoutNode<engine::ui::Button>(bottomRow_, "btn_ch");
    bindButton_ = layoutNode<engine::ui::Button>(bottomRow_, "btn_facebook");
    // Six equal parts leave five inner dividing points, one per button. With a width of 600 and a
    // margin of 10 the buttons stand at 90, 190, 290, 390 and 490.
    const float sixth = windowWidth() / 6;
    int slot = 1;
    for (engine::ui::Button* button :
         {homeButton_, buyButton_, rankingButton_, challengeButton_, bindButton_}) {
        if (button) {
            button->setPositionX(static_cast<float>(slot) * sixth - margin_);
        }
        // Counted for a missing button too, so the others keep their places and a gap remains.
        ++slot;
    }
    wireButton(homeButton_, [this] { btnHomeClicked(); });
    wireButton(buyButton_, [this] { btnBuyClicked(); });
    wireButton(rankingButton_, [this] { btnRankingClicked(); });
    wireButton(challengeButton_, [this] { btnChallengeClicked(); });
    wireSilentButton(bindButton_, [this] { btnFacebookBindClicked(); });
    // The starting picture follows the present connection; the observers that init adds next
    // handle later changes.
    setRankingPicture(AndroidHelper::getInstance()->isGoogleConnected() ? kRankPicture
                                                                        : kGamePicture);
    if (challengeButton_) {
        challengeButton_->setColor({255, 255, 255});
        // A locked challenge button is both switched off and tinted to about three quarters
        // brightness (191 of 255).
        if (!settings::read(settings::kIsChallengeOpen)) {
            challengeButton_->setEnabled(false);
            challengeButton_->setColor({191, 191, 191});
        }
    }
}

void ResultLayer::observeRankingPictures() {
    auto& centre = *engine::NotificationCenter::getInstance();
    // The destructor removes these observers by name, so a name added here needs its removal
    // there.
    centre.addObserver(this, kRankImg, [this](engine::Ref*) { setRankingPicture(kRankPicture); });
    centre.addObserver(this, kGameImg, [this](engine::Ref*) { setRankingPicture(kGamePicture); });
}

void ResultLayer::setRankingPicture(const char* file) {
    if (!rankingButton_) {
        return;
    }
    rankingButton_->loadTextures(file, file, file);
    // Greyed like its neighbours while the panel's buttons are off (under the rating prompt).
    std::string disabled(file);
    // Searching from the end finds the extension's dot, so "texture/vic.png" becomes
    // "texture/vic_disabled.png". The name must contain a dot, or insert throws.
    disabled.insert(disabled.rfind('.'), "_disabled");
    rankingButton_->loadTextureDisabled(disabled);
}

void ResultLayer::pauseRetryForAdvert() {
    if (!settings::read(settings::kIsAdTime)) {
        return;
    }
    retryButton_->setTouchEnabled(false);
    scheduleOnce(
        [this](float) {
            retryButton_->setTouchEnabled(true);
            // Cleared together with the re-enabling, so the next panel starts with retry active
            // unless the flag is set again.
            settings::write(settings::kIsAdTime, false);
        },
        0.5F, kRetryPauseKey);
}

void ResultLayer::prepareTouch() {
    touchListener_ = swallowTouches(this, this);
}

bool ResultLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Claiming the touch is what lets the listener swallow it; an unclaimed one would travel on to
    // the layers below.
    return true;
}
void ResultLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void ResultLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void ResultLayer::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void ResultLayer::fadeMusic(float /*dt*/) {
    // Each step starts from the volume the engine reports, not from a counter, so the fade carries
    // on from any value set in between.
    const float volume = engine::audio().getBackgroundMusicVolume() - kFadeStep;
    engine::audio().setBackgroundMusicVolume(volume);
    if (volume <= 0) {
        unschedule(kFadeKey);
    }
}

void ResultLayer::restoreMusic() {
    engine::audio().setBackgroundMusicVolume(savedMusicVolume_);
}

void ResultLayer::setMainLayer(MainLayer* mainLayer) {
    mainLayer_ = mainLayer;
}

void ResultLayer::setData(int score, int best, bool newRecord, int earned, int coins) {
    // Stored before the duel's early return, since onEnterTransitionDidFinish reads the score,
    // record flag and purse in that mode too.
    score_ = score;
    newRecord_ = newRecord;
    earnedCoins_ = earned;
    coins_ = coins;
    if (mode_ == PvpMode) {
        return;
    }
    scoreText_->setString(std::to_string(score));
    bestText_->setString(std::to_string(best));
    newRecordImage_->setVisible(newRecord);
    if (mode_ == NormalMode) {
        bonusText_->setString(std::to_string(earned));
        // Laid out leftwards from the bonus number, whose x is taken as its right edge, so its
        // text has to be set first. With x 300 and a number 40 wide the coin goes to 240, and a
        // coin 50 wide puts the plus at 200.
        const float coinX = bonusText_->getPositionX() - bonusText_->getContentSize().width - 20;
        bonusCoin_->setPositionX(coinX);
        plusText_->setPositionX(coinX - 0.8F * bonusCoin_->getContentSize().width);
    }
}

void ResultLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    if (newRecord_) {
        AudioManager::getInstance()->playEffect("audio/new_record.mp3");
    }
    // Comes before the rating check, so that disableButtons has the last word when a prompt goes
    // up.
    adjustButtonsState(coins_);
    const AppShell* shell = AppShell::getInstance();
    // The comparison is strict, so 11 is the lowest score that asks. RateLayer sets the status to
    // 1 on any answer, which stops further prompts in this run.
    if (score_ > 10 && shell && shell->getRateStatus() == 0) {
        disableButtons();
        showRate();
    }
    slideMoreGamesIn();
}

void ResultLayer::showRate() {
    // The pointer is weak and reads null once an answered prompt has been destroyed; a new one is
    // then built.
    if (RateLayer* shown = rateLayer_.get()) {
        shown->setVisible(true);
        return;
    }
    RateLayer* prompt = RateLayer::create();
    if (!prompt) {
        return;
    }
    // Linked before it is shown, so that any answer can give the buttons back through
    // enableButtons.
    prompt->setResultLayer(this);
    addChild(prompt, kRateZOrder);
    rateLayer_ = prompt;
}

// The score goes in before the cut, so the limit covers its digits too: a two-digit score leaves
// 97 of the 99 for the words.
std::string ResultLayer::shareText() const {
    // The localised text is a format with one number: the score.
    // The string check keeps every language's placeholders those of English: one %d.
    return engine::utf8::truncate(
        engine::formatString(StringManager::getInstance()->getString("share_text").c_str(), score_),
        kShareTextLimit);
}

}  // namespace zubrel
