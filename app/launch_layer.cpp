/*
 * Builds the white start page and, once it is on screen, hands control on to the shell's second
 * start-up stage. The hand-over waits for the end of the entering transition plus a short delay,
 * so the page is up before that work begins.
 */
#include "app/launch_layer.h"

#include "app/app_shell.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"

namespace zubrel {

engine::Scene* LaunchLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (LaunchLayer* layer = LaunchLayer::create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool LaunchLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Added before the logo, with the same default order, so the logo is drawn over it. If the
    // picture cannot be created, the plain white page remains.
    addChild(engine::LayerColor::create({255, 255, 255, 255}, visible.width, visible.height));
    if (engine::Sprite* logo = engine::Sprite::create("texture/logo_brolvik.png")) {
        logo->setPosition(visible.width / 2, visible.height / 2);
        addChild(logo);
    }
    return true;
}

void LaunchLayer::onEnterTransitionDidFinish() {
    SceneLayer::onEnterTransitionDidFinish();
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.2F), engine::CallFunc::create([] {
                                      // The shell is looked up when the delay ends, not captured
                                      // beforehand; with no shell at that moment, nothing runs.
                                      if (AppShell* shell = AppShell::getInstance()) {
                                          shell->runSecondStage();
                                      }
                                  })}));
}

}  // namespace zubrel
