#include "desktop/gallery.h"

#include "app/launch_layer.h"
#include "content/drink/drink.h"
#include "content/game_state/game_state.h"
#include "cups/cup_circle.h"
#include "cups/cup_rectangle.h"
#include "cups/cup_trapezoid.h"
#include "cups/cup_triangle_goblet.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "rounds/main_layer.h"
#include "rounds/result_layer.h"

namespace desktop {

namespace {

// The four target shapes side by side on the current drink's background, each part filled.
engine::Scene* cupsScene() {
    engine::Scene* scene = engine::Scene::create();
    zubrel::Drink* drink =
        zubrel::Drink::getDrinkOrDefault(zubrel::GameState::getInstance()->getTheDrink());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::create(drink->getBGName())) {
        background->setPosition(visible.width / 2, visible.height / 2);
        scene->addChild(background, -1);
    }
    Cup* cups[] = {
        CupRectangle::create(150, 260, drink, 200, true),
        CupTrapezoid::create(150, 260, drink, 200, true),
        CupCircle::create(220, 200, 90, drink, 180.0F, true),
        CupTriangleGoblet::create(200, 260, 70, drink, 200, true),
    };
    const engine::Vec2 places[] = {{330, 700}, {630, 700}, {300, 160}, {640, 160}};
    for (int i = 0; i < 4; ++i) {
        if (!cups[i]) {
            continue;
        }
        cups[i]->setPosition(places[i]);
        scene->addChild(cups[i]);
        cups[i]->fillBySwap(cups[i]->getAreaTotalMax() * 0.6F, 1.0F);
    }
    return scene;
}

// The round controller of a new main scene, with the menu taken away; null if it failed.
zubrel::MainLayer* roundWithoutMenu(engine::Scene* scene) {
    auto* round = dynamic_cast<zubrel::MainLayer*>(scene->getChildren().front());
    if (round) {
        if (engine::Node* menu = round->getWelcomeLayer()) {
            menu->removeFromParent();
            round->setWelcomeLayerNull();
        }
    }
    return round;
}

// A round's end in `mode` on its result panel (the menu left), with a new best.
engine::Scene* resultScene(zubrel::GameType mode, int score) {
    engine::Scene* scene = zubrel::MainLayer::createScene();
    if (zubrel::MainLayer* round = roundWithoutMenu(scene)) {
        round->setGameType(mode);
        zubrel::ResultLayer::open(round, score, score, true, score / 5,
                                  zubrel::GameState::getInstance()->getCoin());
    }
    return scene;
}

// A new round scene with `open` run on its controller once the menu has gone.
engine::Scene* overRound(void (zubrel::MainLayer::*open)()) {
    engine::Scene* scene = zubrel::MainLayer::createScene();
    if (zubrel::MainLayer* round = roundWithoutMenu(scene)) {
        (round->*open)();
    }
    return scene;
}

}  // namespace

std::vector<GalleryEntry> galleryEntries() {
    return {
        {"launch", [] { return zubrel::LaunchLayer::createScene(); }, 0.1},
        {"cups", cupsScene, 0.5},
        {"menu", [] { return zubrel::MainLayer::createScene(); }, 1.0},
        {"result", [] { return resultScene(zubrel::NormalMode, 8); }, 1.0},
        {"result_ch", [] { return resultScene(zubrel::SkilledMode, 6); }, 1.0},
        {"rate", [] { return resultScene(zubrel::NormalMode, 24); }, 1.0},
        {"challenge", [] { return overRound(&zubrel::MainLayer::showchallengelayer); }, 1.5},
        {"welcome_back", [] { return overRound(&zubrel::MainLayer::showwelcomebacklayer); }, 1.0},
    };
}

}  // namespace desktop
