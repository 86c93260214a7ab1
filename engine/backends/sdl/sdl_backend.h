// The desktop backend: an SDL2 window with a GL ES 2 context, the mouse as the single touch,
// Escape and Backspace as the back key, minimise and focus as background and foreground.
#pragma once

#include <memory>
#include <string>

#include "engine/app/backend.h"
#include "engine/base/geometry.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Application;
}

namespace engine::gl {
class GlRenderer;
}

namespace engine::sdl {

using gl::GlRenderer;

// Owns the window, the context and the renderer; drives the director with the system clock.
class SdlBackend final : public Backend {
  public:
    struct Options {
        int width = 405;
        int height = 720;
        std::string title = "zubrel";
        // A window that is never shown (pixel tests under SDL_VIDEODRIVER=offscreen).
        bool hidden = false;
        // Where F12 (and the end of a timed run) writes PNG screenshots; empty: nowhere.
        std::string screenshotDirectory;
        // Seconds after which the run ends by itself; 0 runs until the window is closed.
        double quitAfterSeconds = 0;
    };

    explicit SdlBackend(Options options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Creates the window and context with the surface attributes the application asks for in
    // initGLContextAttrs (when given); false (logged) when SDL or GL refuse.
    bool open(Application* app = nullptr) override;
    // Starts the application and runs frames until the window is closed; returns the exit code,
    // 1 when the installation turned out broken (its notice is shown until then).
    int run(Application& app);
    // Handles pending events and runs one frame; false once quitting.
    bool runFrame(Application* app = nullptr) override;
    // Swaps the window's buffers.
    void present() override;
    // The system clock.
    Clock& clock() override;
    // Waits out the rest of the director's frame interval when the frame (its swap included)
    // took less: where swapping does not wait for the display, frames are paced all the same.
    void paceFrame();

    GlRenderer& renderer() { return *renderer_; }
    // The drawable size in pixels.
    Size drawableSize() const;
    // Writes the last drawn frame as a PNG; false (logged) when it cannot.
    bool writeScreenshot(const std::string& path);

  private:
    // Tells standard error what is broken and shows it in the window instead of the program.
    void showInstallationNotice();
    void handle(const SDL_Event& event, Application* app);
    void updateFrameSize();
    Vec2 toDesign(int windowX, int windowY) const;

    Options options_;
    // An input method is composing text (Backspace is its own then).
    bool composing_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    bool sdlStarted_ = false;
    bool quitting_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    bool screenshotRequested_ = false;
    int screenshotsTaken_ = 0;
    double startedAt_ = 0;
    // When the next paced frame is due, in seconds of the steady clock.
    double nextFrameAt_ = 0;
};

}  // namespace engine::sdl
