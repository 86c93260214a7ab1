// The phone's backend: the host activity's GL thread calls in (surface, frames, touches, keys,
// lifecycle) and the engine draws with GL ES 2 into the surface the activity made current.
#pragma once

#include <memory>

#include "engine/app/backend.h"
#include "engine/base/clock.h"
#include "engine/base/geometry.h"

namespace engine {
class Application;
}

namespace engine::gl {
class GlRenderer;
}

namespace engine::android {

// Every call comes from the GL thread with the activity's context current. Touches come in
// screen pixels (origin top-left, y down), with the pointer ids the platform gives.
class AndroidBackend final : public Backend {
  public:
    explicit AndroidBackend(Application& app);
    ~AndroidBackend() override;
    AndroidBackend(const AndroidBackend&) = delete;
    AndroidBackend& operator=(const AndroidBackend&) = delete;

    // A new GL context is current. The first call launches the application; a later one means
    // the old context and every GL object in it are gone, so the renderer is made again and
    // textures upload again when next drawn. False (logged) when GL refuses or the design
    // height is not the engine's.
    bool surfaceCreated(Size designSize, Size screenPixels);

    // The contract, over the host's surface: open() adopts the context current now at the
    // screen size last given, runFrame() draws one frame, present() is the host's own (the view
    // swaps after its draw callback), and the clock is the system's.
    bool open(Application* app = nullptr) override;
    bool runFrame(Application* app = nullptr) override;
    void present() override {}
    Clock& clock() override { return clock_; }

    void surfaceChanged(Size screenPixels);
    // Runs one frame with the delta from the engine's clock; once the installation turns out
    // broken, its notice is shown instead of the game.
    void drawFrame();

    void touchBegan(int id, Vec2 screenPoint);
    void touchMoved(int id, Vec2 screenPoint);
    void touchEnded(int id, Vec2 screenPoint);
    void touchCancelled(int id, Vec2 screenPoint);
    // The back button, pressed and released.
    void backKey();

    // The activity was paused or resumed: frames and music stop and start; the settings are
    // written on pause because a paused process may be ended without warning.
    void pause();
    void resume();
    // The system is short of memory: pictures not on screen are dropped.
    void lowMemory();

    bool launched() const { return launched_; }
    // The renderer of the current context, or null before the first surface.
    gl::GlRenderer* renderer() { return renderer_.get(); }

  private:
    Vec2 toDesign(Vec2 screenPoint) const;
    void showInstallationNotice();

    Application& app_;
    SystemClock clock_;
    Size screenPixels_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    bool launched_ = false;
    bool paused_ = false;
    bool noticeShown_ = false;
};

// The backend the native entries drive; null until the activity's first surface.
AndroidBackend* activeBackend();
// Makes the backend for `app` the one the entries drive (null drops it).
void setActiveBackend(std::unique_ptr<AndroidBackend> backend);

}  // namespace engine::android
