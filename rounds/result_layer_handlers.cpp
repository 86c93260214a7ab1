// What the result panel's buttons and the back key do.
#include <utility>

#include "app/audio_manager.h"
#include "app/loading_layer.h"
#include "app/screen_layout.h"
#include "content/game_state/game_state.h"
#include "content/strings/string_manager.h"
#include "engine/base/log.h"
#include "engine/config/configuration.h"
#include "engine/director/director.h"
#include "platform/ad_controller.h"
#include "platform/android_helper.h"
#include "platform/facebook_controller.h"
#include "platform/record_manager.h"
#include "platform/twitter_controller.h"
#include "platform/vq_platform.h"
#include "rounds/energy.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"
#include "rounds/screen_hooks.h"

namespace zubrel {

namespace {

constexpr int kResultZOrder = 2;

ResultLayer::SceneFactory& drinkShopScene() {
    return ScreenHooks::getInstance()->drinkShop;
}

}  // namespace

void ResultLayer::setDrinkShopSceneFactory(SceneFactory factory) {
    drinkShopScene() = std::move(factory);
}

// The panel gets its figures and its round before it is added, so both are in place once it is the
// round's child. `mainLayer` must not be null; if create() fails, nullptr comes back and no panel
// is attached.
ResultLayer* ResultLayer::open(MainLayer* mainLayer, int score, int best, bool newRecord,
                               int earned, int coins) {
    ResultLayer* panel = create(mainLayer->getGameType());
    if (!panel) {
        return nullptr;
    }
    panel->setData(score, best, newRecord, earned, coins);
    panel->setMainLayer(mainLayer);
    mainLayer->addChild(panel, kResultZOrder);
    return panel;
}

// A normal round restarts at once without spending energy, a duel goes back to matchmaking, and
// the other modes restart only from the callback given to spendEnergy.
void ResultLayer::btnRetryClicked() {
    MainLayer* mainLayer = mainLayer_.get();
    if (!mainLayer) {
        engine::log("ResultLayer: no round to retry");
        return;
    }
    if (mode_ == NormalMode) {
        mainLayer->resetCup();
        mainLayer->restart();
        removeFromParent();
        return;
    }
    if (mode_ == PvpMode) {
        backToMatchmaking();
        return;
    }
    // Read before spendEnergy, which may change the count; the test for the sound below needs the
    // old value.
    const int energyBefore = GameState::getInstance()->getEnergyCount();
    // The callback may run after this click has ended, so it holds weak pointers and checks the
    // round and the panel separately; a raw `this` could dangle by then.
    const engine::WeakPtr<ResultLayer> self(this);
    const engine::WeakPtr<MainLayer> round(mainLayer);
    const bool spent = spendEnergy(mainLayer->getHudLayer(), [self, round] {
        if (MainLayer* controller = round.get()) {
            controller->resetCup();
            controller->restart();
        }
        if (ResultLayer* panel = self.get()) {
            panel->removeFromParent();
        }
    });
    if (!spent) {
        return;
    }
    if (energyBefore == GameState::kMaxEnergy || energyBefore == GameState::kMaxEnergy + 1) {
        AudioManager::getInstance()->playEffect("audio/heartdown.mp3");
    }
    // Keeps a second tap from spending again while the panel waits for the callback to remove it.
    disableButtons();
}

void ResultLayer::btnHomeClicked() {
    restoreMusic();
    engine::Director::getInstance()->replaceScene(MainLayer::createScene());
    if (MainLayer* mainLayer = mainLayer_.get()) {
        mainLayer->setGameType(NormalMode);
    }
}

void ResultLayer::btnBuyClicked() {
    restoreMusic();
    // Both an unset factory and one that returns null end in the log line, and the present scene
    // stays.
    engine::Scene* shop = drinkShopScene() ? drinkShopScene()() : nullptr;
    if (!shop) {
        engine::log("ResultLayer: the drink shop cannot be shown");
        return;
    }
    engine::Director::getInstance()->replaceScene(shop);
}

void ResultLayer::btnRankingClicked() {
    restoreMusic();
    LoadingLayer::showLoadingLayer();
    if (AndroidHelper::getInstance()->isGoogleConnected()) {
        engine::log("google connected");
        RecordManager::getInstance()->showRanking();
    } else {
        engine::log("google not connected");
        AndroidHelper::getInstance()->connectGoogle();
    }
}

void ResultLayer::btnChallengeClicked() {
    restoreMusic();
    // The round opens the selection over itself, so the panel goes only after it.
    const engine::RefPtr<ResultLayer> self(this);
    // `self` keeps the panel alive through this call even if the round lets go of it meanwhile, so
    // the removal below still has a valid object. Without a round the panel just goes.
    if (MainLayer* mainLayer = mainLayer_.get()) {
        mainLayer->showchallengelayer();
    }
    removeFromParent();
}

void ResultLayer::btnIncomeClicked() {
    restoreMusic();
    AdController* ads = AdController::getInstance();
    // The round, not the panel, is made the reward delegate, and this happens before the ad starts
    // so that it is in place for whatever the ad reports. It is null if the round is gone.
    ads->setRewardDelegate(mainLayer_.get());
    ads->playVideoAd();
}

void ResultLayer::btnFacebookClicked() {
    restoreMusic();
    FacebookController::getInstance()->shareToFacebook(
        StringManager::getInstance()->getString("fb_share_title"), shareText(), [] {},
        engine::Configuration::getInstance()->getString("share_picture_url"), this);
}

void ResultLayer::btnTwitterClicked() {
    restoreMusic();
    const std::string drink = GameState::getInstance()->getTheDrink();
    engine::log("share drink %s", drink.c_str());
    TwitterController::getInstance()->shareToTwitter(
        shareText(), drink, [] {}, this);
}

void ResultLayer::btnMoreGameClicked() {
    restoreMusic();
    VQPlatform::Dashboard::launchMoreGames();
}

void ResultLayer::btnFacebookBindClicked() {
    restoreMusic();
    FacebookController* social = FacebookController::getInstance();
    if (!social->isBindFacebook()) {
        social->bindFacebook([](int) {}, this);
    }
}

void ResultLayer::onAndroidBack() {
    BaseLayer::onAndroidBack();
    AudioManager::getInstance()->playEffect(kButtonSound);
    // Back leads home from a normal round and to matchmaking from a duel; the remaining modes take
    // the challenge button's path to the selection.
    if (mode_ == NormalMode) {
        btnHomeClicked();
    } else if (mode_ == PvpMode) {
        backToMatchmaking();
    } else {
        btnChallengeClicked();
    }
}

void ResultLayer::backToMatchmaking() {
    restoreMusic();
    // Retry has already returned when there is no round, but the back key has not, so the check is
    // needed here; the panel is removed either way.
    if (MainLayer* mainLayer = mainLayer_.get()) {
        mainLayer->backToMatchmaking();
    }
    removeFromParent();
}

}  // namespace zubrel
