/*
 * Gives the shop and storehouse tests their shared tools: it stores drink counts, puts scenes on
 * the stage, taps nodes and tells which picture a widget draws. Pictures are recognised by
 * comparing what the sprite holds with what the frame or texture cache returns for a name, not by
 * looking at pixels. One helper makes the drink table refuse updates, for tests of failed saves.
 */
#include "tests/screens/shop_screen_fixture.h"

#include "content/db/db_manager.h"
#include "content/db/sqlite.h"
#include "content/drink/drink.h"
#include "engine/render/texture_cache.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace shop_testing {

// A failed ASSERT leaves only this helper, and the calling test runs on. Call it before the screen
// opens, so that the pots are built with these values.
void ShopScreenTest::setOwned(const std::string& nameKey, int count, int isNew) {
    zubrel::Drink* drink = zubrel::Drink::getDrinkByNameKey(nameKey);
    ASSERT_NE(drink, nullptr) << nameKey;
    drink->setCount(count);
    drink->setNew(isNew);
    ASSERT_TRUE(drink->save());
}

void ShopScreenTest::show(engine::Scene* scene) {
    harness().runScene(scene);
    harness().step();
}

// Half the content size is the middle in the node's own space, so a node of 100 by 60 is hit at
// (50, 30) before the conversion to world space. Neither visibility nor the enabled state is
// checked here, so tests can also tap disabled buttons.
void ShopScreenTest::tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    harness().tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    harness().step();
}

bool ShopScreenTest::showsFrame(const engine::ui::Button* button, const std::string& frame) {
    const auto* drawn =
        dynamic_cast<const engine::Sprite*>(button->getRendererNormal()->getDrawnNode());
    return drawn && drawn->getSpriteFrame() ==
                        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

bool ShopScreenTest::showsPicture(const engine::ui::ImageView* view, const std::string& file) {
    const auto* drawn =
        dynamic_cast<const engine::Sprite*>(view->getVirtualRenderer()->getDrawnNode());
    return drawn &&
           drawn->getTexture() == engine::TextureCache::getInstance()->getTextureForKey(file);
}

bool ShopScreenTest::showsFrame(const engine::ui::ImageView* view, const std::string& frame) {
    const auto* drawn =
        dynamic_cast<const engine::Sprite*>(view->getVirtualRenderer()->getDrawnNode());
    return drawn && drawn->getSpriteFrame() ==
                        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

bool ShopScreenTest::hasChildFrame(const engine::Node* node, const std::string& frame) {
    const engine::SpriteFrame* wanted =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    for (const engine::Node* child : node->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        // The check of wanted keeps an unknown frame name from matching a sprite that has no
        // frame.
        if (sprite && wanted && sprite->getSpriteFrame() == wanted) {
            return true;
        }
    }
    return false;
}

// The trigger aborts an UPDATE on the first row it touches, and SQLite undoes that statement.
// Reads and inserts still work. Nothing here drops the trigger, so any setOwned() must come before
// this call.
void ShopScreenTest::breakDrinkTable() {
    sqlite3* db = zubrel::DBManager::getInstance()->getWritableDatabase();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no_drink_updates BEFORE UPDATE ON drink "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
}

}  // namespace shop_testing
