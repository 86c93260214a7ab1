/*
 * Drives the engine through a headless backend: input goes to the backend, and frames run when
 * step() is called, so a test decides what happens in which frame. Scenes are reached through the
 * Director, which the backend's frames share.
 */
#include "tests/support/harness.h"

#include "engine/app/process_state.h"
#include "engine/director/director.h"

namespace testing_support {

using engine::Director;

Harness::Harness(engine::Size framePixels, int64_t unixSeconds)
    : backend_(std::make_unique<engine::headless::HeadlessBackend>(framePixels, unixSeconds)) {}

Harness::~Harness() {
    // The backend goes before the services are reset. log_ is destroyed after this body, so lines
    // logged during both steps still reach the capture.
    backend_.reset();
    engine::ProcessState::getInstance()->reset();
}

void Harness::runScene(engine::Scene* scene) {
    Director::getInstance()->runWithScene(scene);
}

engine::Scene* Harness::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    return scene;
}

engine::Scene* Harness::scene() const {
    return Director::getInstance()->getRunningScene();
}

void Harness::step(double seconds, double frame) {
    backend_->step(seconds, frame);
}

void Harness::tap(engine::Vec2 point) {
    backend_->touchDown(point);
    step();
    backend_->touchUp(point);
    step();
}

void Harness::hold(engine::Vec2 point, double seconds) {
    backend_->touchDown(point);
    step(seconds);
    backend_->touchUp(point);
    step();
}

void Harness::pressBack() {
    // Down and up arrive with no frame between them, unlike in tap().
    backend_->keyDown(engine::KeyCode::Back);
    backend_->keyUp(engine::KeyCode::Back);
    step();
}

engine::Node* Harness::node(std::string_view path) const {
    engine::Scene* running = scene();
    return running ? running->getChildByPath(path) : nullptr;
}

}  // namespace testing_support
