/*
 * Opens an SDL window with an OpenGL ES 2 context and drives the Director from it. open() builds
 * the window, the context and the renderer, and run() then loops over runFrame() and paceFrame()
 * until something sets quitting_. In each round handle() turns SDL events into touches, keys, text
 * and background changes before the Director draws and the buffers are swapped. Mouse positions
 * pass through toDesign(), which depends on the frame size given to the Director. The backend owns
 * the renderer and lends the Director a plain pointer to it.
 */
#include "engine/backends/sdl/sdl_backend.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/app/application.h"
#include "engine/app/installation_notice.h"
#include "engine/backends/gl/gl_renderer.h"
#include "engine/base/clock.h"
#include "engine/base/installation.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/text_input.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"

namespace engine::sdl {

namespace {

// Monotonic seconds for paceFrame(); only differences between two readings mean anything.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SdlBackend::SdlBackend(Options options) : options_(std::move(options)) {}

// Teardown runs against the order of open(). The Director drops its pointer before the renderer
// goes, and the renderer goes while the context still exists because its destructor calls GL. The
// flags and null checks let this run after an open() that failed halfway.
SdlBackend::~SdlBackend() {
    TextInput::getInstance()->setKeyboardHandler({});
    Director* director = Director::getInstance();
    director->setRenderer(nullptr);
    renderer_.reset();
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        SDL_Quit();
    }
}

// Returns false at the first step that fails and leaves what was already made to the destructor.
// The app may be null.
bool SdlBackend::open(Application* app) {
    if (app) {
        // The app has to state its wishes before they are read through getGLContextAttrs() below.
        app->initGLContextAttrs();
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("SdlBackend: SDL_Init failed: %s", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    const GLContextAttrs attrs = Application::getGLContextAttrs();
    // SDL uses these attributes when it creates the window and the context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) {
        log("SdlBackend: no window: %s", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log("SdlBackend: no GL ES 2 context: %s", SDL_GetError());
        return false;
    }
    // Asks for swaps in step with the display; paceFrame() copes whether or not the swap really
    // waits.
    SDL_GL_SetSwapInterval(1);
    // The display's refresh rate sets the frame interval (60 Hz when it is not known).
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool knownRate =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    // A 120 Hz display gives an interval of 1/120 s, about 8.3 ms.
    Director::getInstance()->setAnimationInterval(1.0 / (knownRate ? mode.refresh_rate : 60));
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->init()) {
        return false;
    }
    Director* director = Director::getInstance();
    director->setRenderer(renderer_.get());
    updateFrameSize();
    // Typed text goes to the attached text field only while one holds the keyboard.
    SDL_StopTextInput();
    TextInput::getInstance()->setKeyboardHandler([](bool shown) {
        if (shown) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
    director->startAnimation();
    return true;
}

// In pixels, which can be more than the window's own units on a high-density display.
Size SdlBackend::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::updateFrameSize() {
    Director::getInstance()->setFrameSize(drawableSize());
}

// Window units become pixels first: in a window 360 wide with a 720-pixel drawable, x = 100
// becomes 200. The Director then maps pixels to design units. The lower bound of 1 avoids dividing
// by a zero size.
Vec2 SdlBackend::toDesign(int windowX, int windowY) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Size pixels = drawableSize();
    const float px =
        static_cast<float>(windowX) * pixels.width / static_cast<float>(std::max(1, w));
    const float py =
        static_cast<float>(windowY) * pixels.height / static_cast<float>(std::max(1, h));
    return Director::getInstance()->frameToDesign({px, py});
}

// Returns the exit code: 1 when the app does not launch or the installation is found broken,
// otherwise 0.
int SdlBackend::run(Application& app) {
    if (!app.applicationDidFinishLaunching()) {
        return 1;
    }
    // Start-up work (database keying, atlases) is not frame time.
    Director::getInstance()->startAnimation();
    // quitAfterSeconds is measured from here, so launch time does not count towards it.
    startedAt_ = clock().monotonicSeconds();
    nextFrameAt_ = steadySeconds();
    bool broken = false;
    for (;;) {
        // Checked before each frame because the reason may appear while running. The flag shows
        // the notice once, and the loop goes on so that it stays on screen until the user quits.
        if (!broken && !installation::brokenReason().empty()) {
            broken = true;
            showInstallationNotice();
        }
        if (!runFrame(&app)) {
            break;
        }
        paceFrame();
    }
    return broken ? 1 : 0;
}

void SdlBackend::showInstallationNotice() {
    const std::string& reason = installation::brokenReason();
    std::fprintf(stderr, "%s: %s\n", options_.title.c_str(),
                 installationNoticeText(reason).c_str());
    Director* director = Director::getInstance();
    Scene* notice = createInstallationNoticeScene(reason);
    // A failure found during launch may come before any scene runs, and then the notice becomes
    // the first one.
    if (director->getRunningScene()) {
        director->replaceScene(notice);
    } else {
        director->runWithScene(notice);
    }
}

void SdlBackend::present() {
    SDL_GL_SwapWindow(window_);
}

Clock& SdlBackend::clock() {
    return engine::clock();
}

// Sleeps until the next frame is due. With a 16.7 ms interval and the last frame due at 0, a frame
// done at 10 ms sleeps 6.7 ms; one done at 30 ms does not sleep, and the next is due at 46.7 ms.
void SdlBackend::paceFrame() {
    const double now = steadySeconds();
    nextFrameAt_ += Director::getInstance()->getAnimationInterval();
    if (nextFrameAt_ <= now) {
        // Behind, or the swap already waited for the display: no wait, and no debt kept.
        nextFrameAt_ = now;
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

// One round of the loop: events, then drawing, then the time limit. Returns false once the loop
// should end.
bool SdlBackend::runFrame(Application* app) {
    SDL_Event event;
    Director* director = Director::getInstance();
    // While stopped in the background, wait for events instead of spinning.
    if (!director->isAnimating() && SDL_WaitEventTimeout(&event, 100)) {
        handle(event, app);
    }
    while (SDL_PollEvent(&event)) {
        handle(event, app);
    }
    if (quitting_) {
        return false;
    }
    const bool timeUp = options_.quitAfterSeconds > 0 &&
                        clock().monotonicSeconds() - startedAt_ >= options_.quitAfterSeconds;
    if (director->isAnimating()) {
        director->mainLoop();
        // Taken after drawing but before the swap, since the back buffer's content is undefined
        // afterwards. When time is up a last picture is taken unasked, if a directory is set.
        if ((screenshotRequested_ || timeUp) && !options_.screenshotDirectory.empty()) {
            char name[32];
            // The counter goes up first, so the first picture is numbered 0001.
            std::snprintf(name, sizeof(name), "zubrel-%04d.png", ++screenshotsTaken_);
            writeScreenshot(options_.screenshotDirectory + "/" + name);
        }
        // The request is dropped even without a directory, so it cannot linger.
        screenshotRequested_ = false;
        present();
    }
    if (timeUp) {
        log("SdlBackend: %.1f s are up after %llu frames", options_.quitAfterSeconds,
            static_cast<unsigned long long>(director->getTotalFrames()));
        quitting_ = true;
        SettingsStore::getInstance()->flush();
    }
    return !quitting_;
}

// Saves what the framebuffer holds now, so it belongs between drawing and present(). readPixels()
// already gives the top row first, as PNG wants it; width * 4 is the bytes per row.
bool SdlBackend::writeScreenshot(const std::string& path) {
    const Size size = drawableSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const std::vector<uint8_t> rgba = renderer_->readPixels(width, height);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        log("SdlBackend: cannot write the screenshot %s", path.c_str());
        return false;
    }
    log("SdlBackend: screenshot %s", path.c_str());
    return true;
}

void SdlBackend::handle(const SDL_Event& event, Application* app) {
    Director* director = Director::getInstance();
    switch (event.type) {
        case SDL_QUIT:
            quitting_ = true;
            SettingsStore::getInstance()->flush();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The left button acts as a single finger with id 1. mouseDown_ makes sure that moves
            // and an end are sent only after a beginning.
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                director->queueTouchBegan(1, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                director->queueTouchMoved(1, toDesign(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                director->queueTouchEnded(1, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_TEXTEDITING:
            // An empty text means the input method has ended its composition.
            composing_ = event.edit.text[0] != '\0';
            TextInput::getInstance()->setComposition(event.edit.text);
            break;
        case SDL_TEXTINPUT:
            // The typed text replaces whatever was being composed.
            composing_ = false;
            TextInput::getInstance()->setComposition("");
            TextInput::getInstance()->insertText(event.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            // Acting on release gives one screenshot per press, because a held key repeats only
            // its key-down.
            if (key == SDLK_F12 && event.type == SDL_KEYUP) {
                screenshotRequested_ = true;
                break;
            }
            // While a text field holds the keyboard, Backspace edits instead of going back
            // (the input method's own text, while it composes).
            if (key == SDLK_BACKSPACE && TextInput::getInstance()->attached()) {
                // The release is swallowed as well, so the Director does not get a Back release
                // without its press.
                if (event.type == SDL_KEYDOWN && !composing_) {
                    TextInput::getInstance()->deleteBackward();
                }
                break;
            }
            // Escape, Backspace and the Back key all act as Back. Repeats are ignored, so holding
            // the key sends one press and one release.
            if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) &&
                !event.key.repeat) {
                if (event.type == SDL_KEYDOWN) {
                    director->queueKeyPressed(KeyCode::Back);
                } else {
                    director->queueKeyReleased(KeyCode::Back);
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Minimising can bring both events; inBackground_ lets only the first one
                    // through. The settings are flushed after the callback so that what the app
                    // stores there is written too.
                    if (app && !inBackground_) {
                        inBackground_ = true;
                        app->applicationDidEnterBackground();
                        // A phone may end a backgrounded process without warning.
                        SettingsStore::getInstance()->flush();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // Runs only after a matching move to the background, so the focus event at
                    // start-up does not count as a return.
                    if (app && inBackground_) {
                        inBackground_ = false;
                        app->applicationWillEnterForeground();
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::sdl
