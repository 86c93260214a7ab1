// What every platform backend does for the engine, headless and windowed alike.
#pragma once

namespace engine {

class Application;
class Clock;

// A backend opens the platform's surface, feeds its input and time into the director one frame
// at a time, presents what the director drew and reports the clock those frames are timed by.
// The director is told the frame size and the renderer by open(); the backend's destructor
// takes them back.
class Backend {
  public:
    virtual ~Backend() = default;

    // Makes the surface with the attributes `app` asks for (when given) and hands the director
    // its frame size and renderer; false (logged) when the platform refuses.
    virtual bool open(Application* app = nullptr) = 0;
    // Delivers pending input (touches, keys, background and foreground) and runs one frame of
    // the director on the backend's clock, presenting it; false once the platform quits.
    virtual bool runFrame(Application* app = nullptr) = 0;
    // Shows the frame the director drew last.
    virtual void present() = 0;
    // The clock frames are timed by; the process clock while the backend is open.
    virtual Clock& clock() = 0;
};

}  // namespace engine
