/*
 * Turns the host's calls into work for the director: a surface brings a new renderer, each frame
 * runs the main loop, and touches and keys are queued there. surfaceCreated() stores the screen
 * size and goes through open(), which launches the application on the first surface and afterwards
 * just swaps the renderer under it. The launched flag also gates pause() and resume(). One
 * process-wide slot owns the backend that the native entries reach.
 */
#include "engine/backends/android/android_backend.h"

#include "engine/app/application.h"
#include "engine/app/installation_notice.h"
#include "engine/backends/gl/gl_renderer.h"
#include "engine/base/installation.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/key_code.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"

namespace engine::android {

namespace {

// The design rule the director applies: 1280 units high, as wide as the screen's aspect.
constexpr float kDesignHeight = 1280;

std::unique_ptr<AndroidBackend>& backendSlot() {
    static std::unique_ptr<AndroidBackend> backend;
    return backend;
}

}  // namespace

AndroidBackend* activeBackend() {
    return backendSlot().get();
}

void setActiveBackend(std::unique_ptr<AndroidBackend> backend) {
    // Replacing a backend runs the old one's destructor, which clears the engine's clock; the new
    // one must therefore be put here before it gets its surface.
    backendSlot() = std::move(backend);
}

AndroidBackend::AndroidBackend(Application& app) : app_(app) {}

AndroidBackend::~AndroidBackend() {
    Director* director = Director::getInstance();
    // The director holds a plain pointer, so it has to let go before the renderer dies with this
    // object; a renderer set by someone else stays.
    if (director->getRenderer() == renderer_.get()) {
        director->setRenderer(nullptr);
    }
    // The clock open() installed is a member of this object and ends with it.
    setClock(nullptr);
}

bool AndroidBackend::surfaceCreated(Size designSize, Size screenPixels) {
    // Both heights are whole numbers, which a float holds exactly, so plain comparison works: 1280
    // passes, 1279 is refused before anything has changed.
    if (designSize.height != kDesignHeight) {
        log("AndroidBackend: design height %.0f is not the engine's %.0f", designSize.height,
            kDesignHeight);
        return false;
    }
    // open() reads the size from here, so it is stored first.
    screenPixels_ = screenPixels;
    return open(&app_);
}

bool AndroidBackend::open(Application* app) {
    Director* director = Director::getInstance();
    director->setRenderer(nullptr);
    // A fresh context holds none of the old renderer's objects, so deleting their names in it
    // deletes nothing; what is drawn next is uploaded again by the new renderer.
    renderer_.reset();
    // Kept local until init() succeeds: on failure renderer_ stays null and drawFrame() does
    // nothing.
    auto renderer = std::make_unique<gl::GlRenderer>();
    if (!renderer->init()) {
        log("AndroidBackend: the GL ES 2 renderer cannot start");
        return false;
    }
    renderer_ = std::move(renderer);
    setClock(&clock_);
    director->setRenderer(renderer_.get());
    director->setFrameSize(screenPixels_);
    if (app && !launched_) {
        // Set before the launch call, so a launch that fails is not tried again on the next
        // surface.
        launched_ = true;
        director->startAnimation();
        if (!app->applicationDidFinishLaunching()) {
            log("AndroidBackend: the application did not finish launching");
            return false;
        }
        // Start-up work (database keying, atlases) is not frame time.
        director->startAnimation();
    }
    return true;
}

bool AndroidBackend::runFrame(Application*) {
    drawFrame();
    return true;
}

void AndroidBackend::surfaceChanged(Size screenPixels) {
    Director::getInstance()->setFrameSize(screenPixels);
}

void AndroidBackend::drawFrame() {
    if (!renderer_) {
        return;
    }
    // Asked on every frame because the reason may turn up late; the flag keeps the notice from
    // being created again.
    if (!noticeShown_ && !installation::brokenReason().empty()) {
        noticeShown_ = true;
        showInstallationNotice();
    }
    Director::getInstance()->mainLoop();
}

void AndroidBackend::showInstallationNotice() {
    const std::string& reason = installation::brokenReason();
    log("AndroidBackend: %s", installationNoticeText(reason).c_str());
    Director* director = Director::getInstance();
    Scene* notice = createInstallationNoticeScene(reason);
    // Replacing needs a running scene; a failure found before the first one starts the director
    // with the notice.
    if (director->getRunningScene()) {
        director->replaceScene(notice);
    } else {
        director->runWithScene(notice);
    }
}

Vec2 AndroidBackend::toDesign(Vec2 screenPoint) const {
    return Director::getInstance()->frameToDesign(screenPoint);
}

void AndroidBackend::touchBegan(int id, Vec2 screenPoint) {
    Director::getInstance()->queueTouchBegan(id, toDesign(screenPoint));
}

void AndroidBackend::touchMoved(int id, Vec2 screenPoint) {
    Director::getInstance()->queueTouchMoved(id, toDesign(screenPoint));
}

void AndroidBackend::touchEnded(int id, Vec2 screenPoint) {
    Director::getInstance()->queueTouchEnded(id, toDesign(screenPoint));
}

void AndroidBackend::touchCancelled(int id, Vec2 screenPoint) {
    Director::getInstance()->queueTouchCancelled(id, toDesign(screenPoint));
}

void AndroidBackend::backKey() {
    Director* director = Director::getInstance();
    director->queueKeyPressed(KeyCode::Back);
    director->queueKeyReleased(KeyCode::Back);
}

void AndroidBackend::pause() {
    // Repeated pauses, and those before launch, are dropped, so the application sees background
    // and foreground calls in pairs.
    if (!launched_ || paused_) {
        return;
    }
    paused_ = true;
    // The application goes first, so settings it changes while leaving are part of the flush.
    app_.applicationDidEnterBackground();
    SettingsStore::getInstance()->flush();
}

void AndroidBackend::resume() {
    if (!launched_ || !paused_) {
        return;
    }
    paused_ = false;
    app_.applicationWillEnterForeground();
}

void AndroidBackend::lowMemory() {
    const std::size_t dropped = TextureCache::getInstance()->removeUnusedTextures();
    log("AndroidBackend: low memory, %zu unused textures dropped", dropped);
}

}  // namespace engine::android
