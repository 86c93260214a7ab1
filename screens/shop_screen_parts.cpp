/*
 * Gives the drink shop and the storehouse their common pieces. The add functions each create a
 * node, attach it to the parent and return it, or return null with nothing attached.
 * switchDrinkOfPlay() later works on the background and tray obtained that way, so it accepts null
 * for both.
 */
#include "screens/shop_screen_parts.h"

#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "content/game_state/settings_keys.h"
#include "content/strings/string_manager.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image_view.h"
#include "rounds/hud_layer.h"

namespace zubrel {

std::string localized(const std::string& key) {
    return StringManager::getInstance()->getString(key);
}

void noteVideoReward() {
    engine::log("coin get");
    settings::write(settings::kRewardTime, static_cast<int>(engine::clock().unixSeconds()));
    const int early = settings::read(settings::kFirstRewardCount);
    // The count stops at zero: 2 becomes 1, but 0 stays 0.
    if (early > 0) {
        settings::write(settings::kFirstRewardCount, early - 1);
    }
}

HUDLayer* addCoinHud(engine::Node* parent) {
    HUDLayer* hud = HUDLayer::create();
    if (!hud) {
        return nullptr;
    }
    hud->setGameType(NormalMode);
    // The balance is passed once; a caller that changes the coins later gives the new sum to the
    // HUD itself.
    hud->setCoin(GameState::getInstance()->getCoin());
    parent->addChild(hud, 1);
    return hud;
}

engine::ui::ImageView* addDrinkBackground(engine::Node* parent, const Drink& drink) {
    engine::ui::ImageView* background = engine::ui::ImageView::create(drink.getBGName());
    if (!background) {
        return nullptr;
    }
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    background->setPosition({window.width / 2, window.height / 2});
    parent->addChild(background);
    return background;
}

engine::ui::ImageView* addDrinkTray(engine::Node* parent, const Drink& drink, float top) {
    engine::ui::ImageView* tray =
        engine::ui::ImageView::create(drink.getTrayName(), engine::ui::TextureResType::PLIST);
    if (!tray) {
        engine::log("no tray picture %s", drink.getTrayName().c_str());
        return nullptr;
    }
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    // With the anchor at the top centre, y is the tray's upper edge, and the picture hangs down
    // from there.
    tray->setAnchorPoint({0.5F, 1});
    tray->setPosition({window.width / 2, top});
    parent->addChild(tray);
    return tray;
}

void switchDrinkOfPlay(engine::ui::ImageView* background, engine::ui::ImageView* tray,
                       const Drink& previous, const Drink& next) {
    const std::string oldPicture = previous.getBGName();
    GameState::getInstance()->saveTheDrink(next.getNameKey());
    if (tray) {
        tray->loadTexture(next.getTrayName(), engine::ui::TextureResType::PLIST);
    }
    // Drinks may share a background. Removing the old key would then drop the texture that is
    // still on display.
    if (next.getBGName() == oldPicture || !background) {
        return;
    }
    background->loadTexture(next.getBGName());
    engine::TextureCache::getInstance()->removeTextureForKey(oldPicture);
}

}  // namespace zubrel
