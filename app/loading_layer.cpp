#include "app/loading_layer.h"

#include "app/back_key.h"
#include "app/swallow_touches.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/draw/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"

namespace zubrel {

namespace {

// Above every screen and dialog of the running scene.
constexpr int kOverlayZOrder = 10000;

// A weak pointer: a replaced scene takes the overlay with it, and the pointer then reads
// null instead of dangling, so the next show builds a new overlay.
engine::WeakPtr<LoadingLayer>& current() {
    static engine::WeakPtr<LoadingLayer> overlay;
    return overlay;
}

}  // namespace

LoadingLayer* LoadingLayer::getInstance() {
    if (!current()) {
        current() = create();
    }
    return current().get();
}

void LoadingLayer::showLoadingLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("LoadingLayer::showLoadingLayer: no running scene");
        return;
    }
    if (LoadingLayer* old = current().get(); old && old->getParent() && old->getParent() != scene) {
        // Left on a scene that is no longer running (kept alive elsewhere): that scene has
        // cleaned it up, so a fresh overlay takes its place.
        current() = nullptr;
        old->removeFromParent();
    }
    LoadingLayer* overlay = getInstance();
    if (overlay && !overlay->getParent()) {
        scene->addChild(overlay, kOverlayZOrder);
    }
}

void LoadingLayer::hideLoadingLayer() {
    if (LoadingLayer* overlay = current().get()) {
        current() = nullptr;
        overlay->removeAndUncoverLater();
    } else {
        clearHighLevelCoverStateLater();
    }
}

bool LoadingLayer::init() {
    if (!SceneLayer::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create({0, 0, 0, 128}, visible.width, visible.height));
    if (engine::Sprite* spinner = engine::Sprite::create("texture/loading.png")) {
        spinner->setPosition(visible.width / 2, visible.height / 2);
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5F, 360)));
        addChild(spinner);
    }
    setCascadeOpacityEnabled(true);
    prepareTouch();
    return true;
}

void LoadingLayer::prepareTouch() {
    touchListener_ = claimAllTouches(this);
}

void LoadingLayer::onAndroidBack() {}

}  // namespace zubrel
